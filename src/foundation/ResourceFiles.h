// The resource manager: opens every data and picture file at start-up and keeps them to the end.
#pragma once

#include <memory>

class Gameres;
class HullRes;
class ImageFiles;
class Intfres;
class Palres;
class ShipRes;
class Strres;
class Techres;

class ResourceFiles {
public:
    // Builds the holders in a fixed order; when one fails, those already built close again in
    // reverse order and its exception goes on (a missing data file ends start-up). Once built it
    // answers the memory pools' calls for memory with the release of unheld pictures.
    ResourceFiles();
    virtual ~ResourceFiles();
    ResourceFiles(const ResourceFiles&) = delete;
    ResourceFiles& operator=(const ResourceFiles&) = delete;

private:
    // Declared in building order: members are destroyed in reverse, also when building fails.
    std::unique_ptr<Intfres> views_;
    std::unique_ptr<ImageFiles> pictures_;
    std::unique_ptr<Strres> strings_;
    std::unique_ptr<Techres> techs_;
    std::unique_ptr<Gameres> game_;
    std::unique_ptr<HullRes> hulls_;
    std::unique_ptr<ShipRes> ships_;
    std::unique_ptr<Palres> palettes_;
};
