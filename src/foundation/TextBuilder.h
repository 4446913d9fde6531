// Compiles the string, hull, species, ship design and technology files from the designers'
// tab-separated text inputs. (The window layouts are compiled by the toolkit's LayoutCompiler.)
#pragma once

#include <cstdint>
#include <functional>
#include <string>

class ResFile;
class TextInStream;

// Every record is read with the same Read its object uses for the resource file, through a
// TextInStream, so a text record is the object's stream form written as fields.
class TextBuilder {
public:
    static constexpr const char* kBadRecord = "Can't read this record";

    // The files the game opens, by the name it opens them with.
    static constexpr const char* kStringFile = "Data\\Demo_StrData";
    static constexpr const char* kHullFile = "Data\\HullData";
    static constexpr const char* kGameFile = "Data\\Demo_GameData";
    static constexpr const char* kShipFile = "Data\\Demo_ShipData";
    static constexpr const char* kTechFile = "Data\\Demo_TechData";
    static constexpr const char* kViewFile = "Data\\Demo_ViewData";

    // The inputs, in the folder given to the builder.
    static constexpr const char* kStrings = "Strings.inp";
    static constexpr const char* kStarNames = "StarName.str";
    static constexpr const char* kTalentNames = "TalName.str";
    static constexpr const char* kSpeciesDescriptions = "SpecDsc.str";
    static constexpr const char* kDesignHelp = "PDesHlp.str";
    static constexpr const char* kHulls = "Hulls.inp";
    static constexpr const char* kSpecies = "Demo_Species.inp";
    static constexpr const char* kShips = "Demo_Ships.inp";
    static constexpr const char* kTechList = "Demo_TechList.inp";

    // Lists without an id of their own in their input.
    static constexpr int32_t kStarNameList = 1000;
    static constexpr int32_t kSpeciesDescriptionList = 3000;
    static constexpr int32_t kDesignHelpList = 3500;
    static constexpr int32_t kTechTextListBase = 100000;
    // The ids of "Strings.inp" records.
    static constexpr int32_t kFirstListId = 1;
    static constexpr int32_t kLastListId = 79999;
    static constexpr int32_t kFirstShipId = 1000;

    explicit TextBuilder(std::string inputFolder);

    // Each empties the file, adds what its inputs hold and writes the file in one step. A missing
    // input or a record that cannot be read throws BuildException naming the input (and the
    // record); the file on disk then keeps what it held.
    //
    // The 'STR#' lists of "Strings.inp", the star names, the technologies' names and
    // descriptions, "TalName.str", the species descriptions and the design help.
    void BuildStringData(ResFile& file);
    // 'HULL' records of "Hulls.inp".
    void BuildHullData(ResFile& file);
    // 'RACE' records of "Demo_Species.inp" under their race ids; the old 'PROD' group goes too.
    void BuildGameData(ResFile& file);
    // 'SHIP' records of "Demo_Ships.inp" under 1000, 1001, ... in record order. A design names
    // its hull and technologies, so the hull and technology files must be open (their holders).
    void BuildShipData(ResFile& file);
    // 'TECH' records of "Demo_TechList.inp" under their numbers.
    void BuildTechData(ResFile& file);

private:
    std::string InputPath(const char* name) const;
    // Reads every record of an input: read is called while fields remain (comments and line
    // breaks alone do not count), once per record.
    void ReadRecords(const char* name, const std::function<void(TextInStream&)>& read) const;
    void ReadStringLists(ResFile& file, const char* name) const;
    void ReadOneStringList(ResFile& file, const char* name, int32_t listId) const;
    void ReadTechTexts(ResFile& file) const;

    std::string folder_;
};
