// Holder of the technology file; technologies are numbered 1 up in id order.
#pragma once

#include <cstdint>
#include <memory>

class ResFile;
class Resource;

class Techres {
public:
    // Opens "Data\Demo_TechData"; throws the file layer's exception when it cannot be opened.
    Techres();
    virtual ~Techres();
    Techres(const Techres&) = delete;
    Techres& operator=(const Techres&) = delete;

    // The open file, null while no holder exists; the resource builder refills it.
    static ResFile* GetFile();

private:
    std::unique_ptr<ResFile> file_;
};

uint16_t CountTechs();
// Technology n (1 to CountTechs()) is the n-th 'TECH' entry; null for any other number.
Resource* GetTech(int number);
