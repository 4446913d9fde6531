// Holder of the palette file; palette n is 'CPLT' id 1000 + n.
#pragma once

#include <cstdint>
#include <memory>

class ResFile;
class Resource;

class Palres {
public:
    // Opens "Data\PalData"; throws the file layer's exception when it cannot be opened.
    Palres();
    virtual ~Palres();
    Palres(const Palres&) = delete;
    Palres& operator=(const Palres&) = delete;

    // The open file, null while no holder exists; the resource builder refills it.
    static ResFile* GetFile();

private:
    std::unique_ptr<ResFile> file_;
};

// Palette n is 'CPLT' id 1000 + n; a missing one throws ResourceNotFoundException.
Resource* GetPalette(uint8_t number);
