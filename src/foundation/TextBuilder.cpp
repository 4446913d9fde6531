// Compiles the string, hull, species, ship design, technology and window layout files from the
// designers' tab-separated text inputs.
#include "foundation/TextBuilder.h"

#include <memory>
#include <utility>

#include "foundation/BufInStream.h"
#include "foundation/BuildException.h"
#include "foundation/ClassRegistry.h"
#include "foundation/FileStream.h"
#include "foundation/FormatException.h"
#include "foundation/HullResource.h"
#include "foundation/ResFile.h"
#include "foundation/ResTag.h"
#include "foundation/Resource.h"
#include "foundation/StringC.h"
#include "foundation/Strlist.h"
#include "foundation/TextInStream.h"
#include "platform/HostFile.h"

namespace {

constexpr int32_t kInputBufferSize = 16466;
// The resources the builder makes by class id rather than reading the id from the text.
constexpr int32_t kRaceClassId = 7105;
constexpr int32_t kShipClassId = 7110;

// An input opened for the typed reads of its records.
class InputText {
public:
    explicit InputText(const std::string& path) : file_(path) {
        if (!file_.Open(true, false)) {
            throw BuildException(BuildException::kMissingFile, path);
        }
        buffer_ = std::make_unique<BufInStream>(&file_, kInputBufferSize);
        text_ = std::make_unique<TextInStream>(buffer_.get());
    }

    TextInStream& Text() { return *text_; }

    // True when only line breaks, blanks, tabs and comments remain: a last comment or an empty
    // line after the last record starts no record.
    bool AtEnd() {
        const int32_t start = text_->Tell();
        char c = 0;
        bool inComment = false;
        while (text_->Read(&c, 1) == 1) {
            if (inComment) {
                inComment = c != '\n';
            } else if (c == '@' || c == '~') {
                inComment = true;
            } else if (c != '\r' && c != '\n' && c != '\t' && c != ' ') {
                text_->Seek(start);
                return false;
            }
        }
        return true;
    }

private:
    FileStream file_;
    std::unique_ptr<BufInStream> buffer_;
    std::unique_ptr<TextInStream> text_;
};

// The file holds the object from here on.
void AddToFile(ResFile& file, std::unique_ptr<Resource> object, int32_t tag, int32_t id) {
    file.AddResource(object.get(), tag, id);
    object.release();
}

// A resource of a class the builder knows by id, read from the text.
std::unique_ptr<Resource> ReadKnownClass(TextInStream& text, int32_t classId) {
    std::unique_ptr<Persistent> object = CreateObject(classId);
    auto* resource = dynamic_cast<Resource*>(object.get());
    if (resource == nullptr) throw FormatException("class of the record not registered");
    object.release();
    std::unique_ptr<Resource> owned(resource);
    owned->Read(text);
    return owned;
}

// A resource whose record begins with its class id.
std::unique_ptr<Resource> ReadAnyClass(TextInStream& text) {
    std::unique_ptr<Persistent> object = ReadObject(text);
    auto* resource = dynamic_cast<Resource*>(object.get());
    if (resource == nullptr) throw FormatException("record that is no resource");
    object.release();
    return std::unique_ptr<Resource>(resource);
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
    return platform::ResolvePath(folder_ + "/" + name);
}

void TextBuilder::ReadRecords(const char* name, const std::function<void(TextInStream&)>& read) const {
    const std::string path = InputPath(name);
    InputText input(path);
    int record = 0;
    while (!input.AtEnd()) {
        ++record;
        try {
            read(input.Text());
        } catch (const BuildException&) {
            throw;
        } catch (const Exception& e) {
            // The designer needs the file, the record and what was wrong with it.
            std::string where = path + ", record " + std::to_string(record);
            if (*e.GetMessage() != '\0') where += ": " + std::string(e.GetMessage());
            throw BuildException(kBadRecord, where);
        }
    }
}

void TextBuilder::ReadStringLists(ResFile& file, const char* name) const {
    ReadRecords(name, [&](TextInStream& text) {
        int32_t listId = 0;
        text.ReadInt(listId);
        if (listId < kFirstListId || listId > kLastListId) throw FormatException("list id outside 1 to 79999");
        AddToFile(file, ReadListText(text), kTagStringList, listId);
    });
}

void TextBuilder::ReadOneStringList(ResFile& file, const char* name, int32_t listId) const {
    // The file holds one list without an id; a second record would shadow nothing and is refused.
    bool read = false;
    ReadRecords(name, [&](TextInStream& text) {
        if (read) throw FormatException("a second list where one is expected");
        AddToFile(file, ReadListText(text), kTagStringList, listId);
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
            throw FormatException("technology number outside its range");
        }
        // Read whole, so a bad record fails here too, then dropped: only the texts are kept.
        ReadAnyClass(text);
        text.ReadString(description);
        auto list = std::make_unique<Strlist>();
        list->AddString(name);
        list->AddString(description);
        AddToFile(file, std::move(list), kTagStringList, number + kTechTextListBase);
    });
}

void TextBuilder::BuildStringData(ResFile& file) {
    file.ReleaseAll();
    ReadStringLists(file, kStrings);
    ReadOneStringList(file, kStarNames, kStarNameList);
    ReadTechTexts(file);
    ReadRecords(kTalentNames, [&](TextInStream& text) {
        uint16_t listId = 0;
        text.ReadUShort(listId);
        if (listId < kFirstListId) throw FormatException("list id outside 1 to 79999");
        AddToFile(file, ReadListText(text), kTagStringList, listId);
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
        AddToFile(file, std::move(hull), kTagHull, hullId);
    });
    file.Write();
}

void TextBuilder::BuildGameData(ResFile& file) {
    file.ReleaseAll();
    ReadRecords(kSpecies, [&](TextInStream& text) {
        const int32_t raceId = PeekRaceId(text);
        AddToFile(file, ReadKnownClass(text, kRaceClassId), kTagRace, raceId);
    });
    file.Write();
}

void TextBuilder::BuildShipData(ResFile& file) {
    file.ReleaseAll();
    int32_t nextId = kFirstShipId;
    ReadRecords(kShips, [&](TextInStream& text) {
        // Ids are 16 bits in the game's lookups.
        if (nextId > 0xFFFF) throw FormatException("more designs than ids");
        AddToFile(file, ReadKnownClass(text, kShipClassId), kTagShip, nextId++);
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
        AddToFile(file, std::move(tech), kTagTech, number);
    });
    file.Write();
}

void TextBuilder::BuildViewData(ResFile& file) {
    file.ReleaseAll();
    file.Write();
}
