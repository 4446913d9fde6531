// Holder of the hull file: structure and space of the six hull kinds.
#pragma once

#include <cstdint>
#include <memory>

class ResFile;
class HullResource;

class HullRes {
public:
    // Opens "Data\HullData"; throws the file layer's exception when it cannot be opened.
    HullRes();
    virtual ~HullRes();
    HullRes(const HullRes&) = delete;
    HullRes& operator=(const HullRes&) = delete;

    // The open file, null while no holder exists; the resource builder refills it.
    static ResFile* GetFile();

private:
    std::unique_ptr<ResFile> file_;
};

// Hull kind k (0 to 5) is id 2000 + k; a missing hull throws ResourceNotFoundException.
HullResource* GetHull(int id);
