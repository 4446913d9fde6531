// Holder of the game data file: the species templates offered at set-up.
#pragma once

#include <cstdint>
#include <memory>

class ResFile;
class Resource;

class Gameres {
public:
    // Opens "Data\Demo_GameData"; throws the file layer's exception when it cannot be opened.
    Gameres();
    virtual ~Gameres();
    Gameres(const Gameres&) = delete;
    Gameres& operator=(const Gameres&) = delete;

    // The open file, null while no holder exists; the resource builder refills it.
    static ResFile* GetFile();

private:
    std::unique_ptr<ResFile> file_;
};

uint16_t CountRaces();
// Each of these throws ResourceNotFoundException for a missing one.
Resource* GetRace(int id);
Resource* GetRaceByIndex(uint16_t index);
Resource* GetProduct(int id);
