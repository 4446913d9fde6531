// Holder of the string list file, the 'STR#' lists most texts of the game come from.
#pragma once

#include <cstdint>
#include <memory>

class ResFile;
class Strlist;

class Strres {
public:
    // Opens "Data\Demo_StrData"; throws the file layer's exception when it cannot be opened.
    Strres();
    virtual ~Strres();
    Strres(const Strres&) = delete;
    Strres& operator=(const Strres&) = delete;

    // The open file, null while no holder exists; the resource builder refills it.
    static ResFile* GetFile();

private:
    std::unique_ptr<ResFile> file_;
};

// A missing list throws ResourceNotFoundException.
Strlist* GetStringList(int listId);
