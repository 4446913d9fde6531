// Compiles the string, hull, species, ship design, technology and window layout files from the
// designers' tab-separated text inputs.
#include "foundation/TextBuilder.h"

#include <memory>
#include <utility>

#include "foundation/BuildException.h"
#include "foundation/ClassRegistry.h"
#include "foundation/FormatException.h"
#include "foundation/HullResource.h"
#include "foundation/ResFile.h"
#include "foundation/ResTag.h"
#include "foundation/Resource.h"
#include "foundation/StringC.h"
#include "foundation/Strlist.h"
#include "foundation/TextInStream.h"
#include "foundation/TextInputFile.h"
#include "platform/HostFile.h"

namespace {

// The resources the builder makes by class id rather than reading the id from the text.
constexpr int32_t kRaceClassId = 7105;
constexpr int32_t kShipClassId = 7110;

// The object as the resource it must be; failure is the message of the record that is not one.
std::unique_ptr<Resource> AsResource(std::unique_ptr<Persistent> object, const char* failure) {
    auto* resource = dynamic_cast<Resource*>(object.get());
    if (resource == nullptr) throw FormatException(failure);
    object.release();
    return std::unique_ptr<Resource>(resource);
}

// A resource of a class the builder knows by id, read from the text.
std::unique_ptr<Resource> ReadKnownClass(TextInStream& text, int32_t classId) {
    std::unique_ptr<Resource> resource = AsResource(CreateObject(classId), "class of the record not registered");
    resource->Read(text);
    return resource;
}

// A resource whose record begins with its class id.
std::unique_ptr<Resource> ReadAnyClass(TextInStream& text) {
    return AsResource(ReadObject(text), "record that is no resource");
}

// The number that follows the class id of a technology record, read without moving on.
int32_t PeekTechNumber(TextInStream& text) {
    const int32_t start = text.Tell();
    int32_t classId = 0;
    int32_t number = 0;
    text.ReadInt(classId).ReadInt(number);
    text.Seek(start);
    return number;
}

// The race id that begins a species record, read without moving on.
int32_t PeekRaceId(TextInStream& text) {
    const int32_t start = text.Tell();
    uint8_t raceId = 0;
    text.ReadUChar(raceId);
    text.Seek(start);
    return raceId;
}

std::unique_ptr<Strlist> ReadListText(TextInStream& text) {
    auto list = std::make_unique<Strlist>();
    list->ReadText(text);
    return list;
}

}  // namespace

TextBuilder::TextBuilder(std::string inputFolder) : folder_(std::move(inputFolder)) {}

std::string TextBuilder::InputPath(const char* name) const {
    return platform::ResolvePathIn(folder_, name);
}

void TextBuilder::ReadRecords(const char* name, const std::function<void(TextInStream&)>& read) const {
    const std::string path = InputPath(name);
    TextInputFile input(path);
    int record = 0;
    while (!input.AtEnd()) {
        ++record;
        try {
            read(input.Text());
        } catch (const BuildException&) {
            throw;
        } catch (const Exception& e) {
            // The designer needs the file, the line, the record and what was wrong with it.
            const int line = input.LineAt(input.Text().GetFieldPosition());
            std::string where = path + ", line " + std::to_string(line) + ", record " + std::to_string(record);
            // A refused value is named by its detail (field, value, bounds) where the reader gave one.
            const auto* format = dynamic_cast<const FormatException*>(&e);
            const char* what = format != nullptr ? format->GetText() : e.GetMessage();
            if (*what != '\0') where += ": " + std::string(what);
            throw BuildException(kBadRecord, where);
        }
    }
}

void TextBuilder::ReadStringLists(ResFile& file, const char* name) const {
    ReadRecords(name, [&](TextInStream& text) {
        int32_t listId = 0;
        text.ReadInt(listId);
        if (listId < kFirstListId || listId > kLastListId) {
            throw FormatException::OutOfBounds("string list", "id", listId, kFirstListId, kLastListId);
        }
        file.AddResource(ReadListText(text), kTagStringList, listId);
    });
}

void TextBuilder::ReadOneStringList(ResFile& file, const char* name, int32_t listId) const {
    // The file holds one list without an id; a second record would shadow nothing and is refused.
    bool read = false;
    ReadRecords(name, [&](TextInStream& text) {
        if (read) throw FormatException("a second list where one is expected");
        file.AddResource(ReadListText(text), kTagStringList, listId);
        read = true;
    });
}

void TextBuilder::ReadTechTexts(ResFile& file) const {
    ReadRecords(kTechList, [&](TextInStream& text) {
        StringC name;
        StringC description;
        text.ReadString(name);
        const int32_t number = PeekTechNumber(text);
        if (number < 0 || number > INT32_MAX - kTechTextListBase) {
            throw FormatException::OutOfBounds("technology", "number", number, 0, INT32_MAX - kTechTextListBase);
        }
        // Read whole, so a bad record fails here too, then dropped: only the texts are kept.
        ReadAnyClass(text);
        text.ReadString(description);
        auto list = std::make_unique<Strlist>();
        list->AddString(name);
        list->AddString(description);
        file.AddResource(std::move(list), kTagStringList, number + kTechTextListBase);
    });
}

void TextBuilder::BuildStringData(ResFile& file) {
    file.ReleaseAll();
    ReadStringLists(file, kStrings);
    ReadOneStringList(file, kStarNames, kStarNameList);
    ReadTechTexts(file);
    ReadRecords(kTalentNames, [&](TextInStream& text) {
        int32_t listId = 0;
        text.ReadInt(listId);
        if (listId < kFirstListId || listId > kLastListId) {
            throw FormatException::OutOfBounds("string list", "id", listId, kFirstListId, kLastListId);
        }
        file.AddResource(ReadListText(text), kTagStringList, listId);
    });
    ReadOneStringList(file, kSpeciesDescriptions, kSpeciesDescriptionList);
    ReadOneStringList(file, kDesignHelp, kDesignHelpList);
    file.Write();
}

void TextBuilder::BuildHullData(ResFile& file) {
    file.ReleaseAll();
    ReadRecords(kHulls, [&](TextInStream& text) {
        int32_t hullId = 0;
        text.ReadInt(hullId);
        auto hull = std::make_unique<HullResource>();
        hull->Read(text);
        file.AddResource(std::move(hull), kTagHull, hullId);
    });
    file.Write();
}

void TextBuilder::BuildGameData(ResFile& file) {
    file.ReleaseAll();
    ReadRecords(kSpecies, [&](TextInStream& text) {
        const int32_t raceId = PeekRaceId(text);
        file.AddResource(ReadKnownClass(text, kRaceClassId), kTagRace, raceId);
    });
    file.Write();
}

void TextBuilder::BuildShipData(ResFile& file) {
    file.ReleaseAll();
    int32_t nextId = kFirstShipId;
    ReadRecords(kShips, [&](TextInStream& text) {
        // Ids are 16 bits in the game's lookups.
        if (nextId > 0xFFFF) throw FormatException("more designs than ids");
        file.AddResource(ReadKnownClass(text, kShipClassId), kTagShip, nextId++);
    });
    file.Write();
}

void TextBuilder::BuildTechData(ResFile& file) {
    file.ReleaseAll();
    ReadRecords(kTechList, [&](TextInStream& text) {
        StringC skipped;
        text.ReadString(skipped);
        const int32_t number = PeekTechNumber(text);
        auto tech = ReadAnyClass(text);
        text.ReadString(skipped);
        file.AddResource(std::move(tech), kTagTech, number);
    });
    file.Write();
}
