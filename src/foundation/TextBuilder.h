// Compiles the string, hull, species, ship design and technology files from the designers'
// tab-separated text inputs. (The window layouts are compiled by the toolkit's LayoutCompiler.)
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>


class ResFile;
class StringListId;
class Strlist;
class TextInStream;
class TextInputFile;

// Every record is read with the same Read its object uses for the resource file, through a
// TextInStream, so a text record is the object's stream form written as fields.
class TextBuilder {
public:
    static constexpr const char* kBadRecord = "Can't read this record";
    static constexpr const char* kMissingList = "A string list the game reads is missing";
    static constexpr const char* kShortList = "A string list the game reads is too short";
    static constexpr const char* kNeverResearched = "Technologies that need each other can never be researched";

    // The classes records begin with, by id (the model's floors above define them; buildres,
    // which links them, holds the two equal).
    static constexpr int32_t kFirstTechClassId = 6001;
    static constexpr int32_t kLastTechClassId = 6010;
    static constexpr int32_t kRaceClassId = 7105;
    static constexpr int32_t kShipClassId = 7110;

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

    // The string data must hold each list of neededLists with at least its entries (buildres
    // gives StringListId::All(), every list its code reads).
    explicit TextBuilder(std::string inputFolder, std::vector<const StringListId*> neededLists = {});

    // Each empties the file, adds what its inputs hold and writes the file in one step. A missing
    // input or a record that cannot be read throws BuildException naming the input (and the
    // record, its line and field, and the value refused); the file on disk then keeps what it held.
    //
    // The 'STR#' lists of "Strings.inp", the star names, the technologies' names and
    // descriptions, "TalName.str", the species descriptions and the design help. A list's strings
    // are the fields up to the next record (a list id and a count) or the end of its input, and
    // must be as many as its count; a list id used twice is refused, and so is data without a
    // needed list (kMissingList) or with fewer entries than the game reads (kShortList).
    void BuildStringData(ResFile& file);
    // 'HULL' records of "Hulls.inp".
    void BuildHullData(ResFile& file);
    // 'RACE' records of "Demo_Species.inp" under their race ids; the old 'PROD' group goes too.
    void BuildGameData(ResFile& file);
    // 'SHIP' records of "Demo_Ships.inp" under 1000, 1001, ... in record order. A design names
    // its hull and technologies, so the hull and technology files must be open (their holders);
    // a hull they lack is refused naming the hull id, the hull file and "Hulls.inp".
    void BuildShipData(ResFile& file);
    // 'TECH' records of "Demo_TechList.inp" under their numbers. A record's class id must be a
    // technology's; a technology that needs itself, or technologies that need each other through
    // their prerequisites, are refused (kNeverResearched) naming each and the line of each need.
    void BuildTechData(ResFile& file);

private:
    // Where a string list was read: its input and line, and its count.
    struct ListRead {
        std::string place;
        int32_t count;
    };

    // A technology's name and what it needs: each prerequisite and the line that names it.
    struct Need {
        int32_t number;
        int32_t line;
    };
    struct Technology {
        std::string name;
        std::vector<Need> needs;
    };

    std::string InputPath(const char* name) const;
    // Reads every record of an input: read is called while fields remain (comments and line
    // breaks alone do not count), once per record.
    void ReadRecords(const char* name, const std::function<void(TextInStream&)>& read);
    // The input and line of the field last read.
    std::string PlaceOfLastField() const;
    // A list id read from its record: in bounds and not used before.
    void TakeListId(int32_t listId);
    void RefuseSecondList(int32_t listId) const;
    // A list's count and its strings, which must be as many as the count; idsFollow tells
    // whether the next record begins with a list id (else the input ends after the list).
    // countPlace is set to where the count stands.
    std::unique_ptr<Strlist> ReadCheckedList(TextInStream& text, int32_t listId, bool idsFollow,
                                             std::string& countPlace);
    // How many string fields follow, up to where a record starts (or the text ends); the count
    // is taken when a record starts right after its strings. The reading position stays.
    int32_t CountStringsFollowing(TextInStream& text, int32_t count, bool idsFollow);
    void AddList(ResFile& file, std::unique_ptr<Strlist> list, int32_t listId, ListRead read);
    void ReadStringLists(ResFile& file, const char* name);
    void ReadOneStringList(ResFile& file, const char* name, int32_t listId);
    void ReadTechTexts(ResFile& file);
    void CheckNeededLists() const;
    // Throws kNeverResearched for the first ring of technologies that need each other, if any.
    void RefuseNeedsInARing(const std::map<int32_t, Technology>& technologies) const;

    std::string folder_;
    std::vector<const StringListId*> neededLists_;
    // While an input is read: it, and its path.
    TextInputFile* input_ = nullptr;
    std::string inputPath_;
    // The string lists read so far, by id.
    std::map<int32_t, ListRead> lists_;
};
