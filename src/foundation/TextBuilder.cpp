// Compiles the string, hull, species, ship design, technology and window layout files from the
// designers' tab-separated text inputs.
#include "foundation/TextBuilder.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <utility>

#include "foundation/BuildException.h"
#include "foundation/ClassRegistry.h"
#include "foundation/FormatException.h"
#include "foundation/HullRes.h"
#include "foundation/HullResource.h"
#include "foundation/ResFile.h"
#include "foundation/ResTag.h"
#include "foundation/Resource.h"
#include "foundation/StringC.h"
#include "foundation/StringListId.h"
#include "foundation/Strlist.h"
#include "foundation/TextInStream.h"
#include "foundation/TextInputFile.h"
#include "platform/HostFile.h"

namespace {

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

// What a record of a class the inputs hold is, to name a class id where another kind's is due.
std::string KindOfClass(int32_t classId) {
    static constexpr struct {
        int32_t classId;
        const char* kind;
    } kKinds[] = {{TextBuilder::kRaceClassId, "a species'"},
                  {TextBuilder::kShipClassId, "a ship design's"},
                  {HullResource::kClassId, "a hull's"},
                  {Strlist::kClassId, "a string list's"}};
    for (const auto& each : kKinds) {
        if (each.classId == classId) return each.kind;
    }
    return {};
}

// A technology record after its name: a class id of another kind is refused on its own line, by
// what it is, before the fields after it are read as that kind's and refused in its words.
std::unique_ptr<Resource> ReadTechnology(TextInStream& text) {
    int32_t classId = 0;
    text.ReadInt(classId);
    if (classId < TextBuilder::kFirstTechClassId || classId > TextBuilder::kLastTechClassId) {
        const std::string kind = KindOfClass(classId);
        throw FormatException::Refused("class id " + std::to_string(classId) + " is " +
                                       (kind.empty() ? "" : kind + ", ") + "no technology's (" +
                                       std::to_string(TextBuilder::kFirstTechClassId) + ".." +
                                       std::to_string(TextBuilder::kLastTechClassId) + ")");
    }
    // The kind's reader refuses a class id that is not the one the record's category asks for,
    // on the class id's line.
    text.MarkClassId();
    struct Forget {
        TextInStream& text;
        ~Forget() { text.ForgetClassId(); }
    } forget{text};
    return ReadKnownClass(text, classId);
}

// The class id of a technology record and the number that follows it, read without moving on.
struct TechHead {
    int32_t classId = 0;
    int32_t number = 0;
};
TechHead PeekTechHead(TextInStream& text) {
    const int32_t start = text.Tell();
    TechHead head;
    text.ReadInt(head.classId).ReadInt(head.number);
    text.Seek(start);
    return head;
}

int32_t PeekTechNumber(TextInStream& text) { return PeekTechHead(text).number; }

// The race id that begins a species record, read without moving on.
int32_t PeekRaceId(TextInStream& text) {
    const int32_t start = text.Tell();
    uint8_t raceId = 0;
    text.ReadUChar(raceId);
    text.Seek(start);
    return raceId;
}

// Whether a field may be meant as a number: a digit first, or a '-' and a digit, after blanks. A
// record of string lists starts with two of them, its id and its count.
bool LooksLikeNumber(const std::string& field) {
    const size_t first = field.find_first_not_of(' ');
    if (first == std::string::npos) return false;
    const size_t digit = field[first] == '-' ? first + 1 : first;
    return digit < field.size() && field[digit] >= '0' && field[digit] <= '9';
}

// Text read from an input, for a message: a byte that is no printable ASCII (a NUL, a line break,
// an 8-bit character) is written as \xNN, so nothing the input holds cuts the message short.
std::string Printable(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string printable;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F) {
            printable.push_back(c);
        } else {
            printable += {'\\', 'x', kHex[byte >> 4], kHex[byte & 0xF]};
        }
    }
    return printable;
}

// Whether a refusal's words hold a number as a word of its own ("-1" is not in "255" or "1..17").
bool HoldsNumber(const std::string& words, const std::string& number) {
    const auto partOfNumber = [](char c) { return (c >= '0' && c <= '9') || c == '-' || c == '.'; };
    for (size_t at = words.find(number); at != std::string::npos; at = words.find(number, at + 1)) {
        const size_t end = at + number.size();
        const bool startsWord = at == 0 || !partOfNumber(words[at - 1]) || (at >= 2 && words.compare(at - 2, 2, "..") == 0);
        const bool endsWord = end == words.size() || !partOfNumber(words[end]) || words.compare(end, 2, "..") == 0;
        if (startsWord && endsWord) return true;
    }
    return false;
}

std::string Strings(int32_t count) { return std::to_string(count) + (count == 1 ? " string" : " strings"); }

}  // namespace

TextBuilder::TextBuilder(std::string inputFolder, std::vector<const StringListId*> neededLists)
    : folder_(std::move(inputFolder)), neededLists_(std::move(neededLists)) {}

std::string TextBuilder::InputPath(const char* name) const {
    return platform::ResolvePathIn(folder_, name);
}

void TextBuilder::ReadRecords(const char* name, const std::function<void(TextInStream&)>& read) {
    const std::string path = InputPath(name);
    TextInputFile input(path);
    input_ = &input;
    inputPath_ = path;
    struct Done {
        TextInputFile*& input;
        ~Done() { input = nullptr; }
    } done{input_};
    int record = 0;
    while (!input.AtEnd()) {
        ++record;
        const int32_t recordStart = input.Text().Tell();
        try {
            read(input.Text());
        } catch (const BuildException&) {
            throw;
        } catch (const Exception& e) {
            // The designer needs the file, the line, the record and what was wrong with it.
            const int32_t position = input.Text().GetFieldPosition();
            std::string where = path + ", line " + std::to_string(input.LineAt(position)) + ", record " +
                                std::to_string(record);
            // A refused value is named by its detail (field, value, bounds) where the reader gave one.
            // What the input holds is shown whole, whatever bytes it has.
            const auto* format = dynamic_cast<const FormatException*>(&e);
            const std::string what = format != nullptr ? format->GetWholeText() : std::string(e.GetMessage());
            if (!what.empty()) where += ": " + Printable(what);
            // A value is quoted as the designer wrote it: a grouped "10,001" is refused as 10001.
            if (const std::string written = input.NumberAt(position); !written.empty() && !HoldsNumber(what, written)) {
                where += ", written \"" + written + "\"";
            }
            // And the field: its place in the record, and the designer's name for it.
            where += " (field " + std::to_string(input.FieldNumberAt(recordStart, position)) + " of the record";
            if (const std::string note = input.NoteAt(position); !note.empty()) where += ": " + Printable(note);
            where += ")";
            throw BuildException(kBadRecord, where);
        }
    }
}

std::string TextBuilder::PlaceOfLastField() const {
    return inputPath_ + ", line " + std::to_string(input_->LineAt(input_->Text().GetFieldPosition()));
}

void TextBuilder::TakeListId(int32_t listId) {
    if (listId < kFirstListId || listId > kLastListId) {
        throw FormatException::OutOfBounds("string list", "id", listId, kFirstListId, kLastListId);
    }
    RefuseSecondList(listId);
}

void TextBuilder::RefuseSecondList(int32_t listId) const {
    // A second list of an id would hide the first from every lookup.
    if (const auto first = lists_.find(listId); first != lists_.end()) {
        throw FormatException::Refused("string list id " + std::to_string(listId) + " used twice: first at " +
                                       first->second.place);
    }
}

int32_t TextBuilder::CountStringsFollowing(TextInStream& text, int32_t count, bool idsFollow) {
    const int32_t from = text.Tell();
    const auto recordStarts = [&] {
        if (input_->AtEnd()) return true;
        if (!idsFollow) return false;
        const int32_t here = text.Tell();
        const bool starts = LooksLikeNumber(text.ReadToken()) && !input_->AtEnd() && LooksLikeNumber(text.ReadToken());
        text.Seek(here);
        return starts;
    };
    int32_t found = 0;
    for (; found < count && !input_->AtEnd(); ++found) text.ReadToken();
    // Strings that look like a record's start never mislead a count that ends where one starts.
    if (found != count || !recordStarts()) {
        text.Seek(from);
        for (found = 0; !recordStarts(); ++found) text.ReadToken();
    }
    text.Seek(from);
    return found;
}

std::unique_ptr<Strlist> TextBuilder::ReadCheckedList(TextInStream& text, int32_t listId, bool idsFollow,
                                                      std::string& countPlace) {
    const int32_t start = text.Tell();
    int32_t count = 0;
    text.ReadLong(count);
    countPlace = PlaceOfLastField();
    // A count out of bounds is refused by the list itself, below.
    if (count >= 1 && count <= Strlist::kMaxTextCount) {
        const int32_t found = CountStringsFollowing(text, count, idsFollow);
        if (found != count) {
            text.Seek(start);
            text.ReadLong(count);  // so the refusal names the count's line
            throw FormatException::Refused("string list " + std::to_string(listId) + " count " + std::to_string(count) +
                                           ", but " + Strings(found) + (found == 1 ? " follows" : " follow") + " it");
        }
    }
    text.Seek(start);
    auto list = std::make_unique<Strlist>();
    list->ReadText(text);
    return list;
}

void TextBuilder::AddList(ResFile& file, std::unique_ptr<Strlist> list, int32_t listId, ListRead read) {
    lists_.emplace(listId, std::move(read));
    file.AddResource(std::move(list), kTagStringList, listId);
}

void TextBuilder::ReadStringLists(ResFile& file, const char* name) {
    ReadRecords(name, [&](TextInStream& text) {
        int32_t listId = 0;
        text.ReadInt(listId);
        TakeListId(listId);
        const std::string place = PlaceOfLastField();
        std::string countPlace;
        std::unique_ptr<Strlist> list = ReadCheckedList(text, listId, true, countPlace);
        const int32_t count = list->GetCount();
        AddList(file, std::move(list), listId, {place, count});
    });
}

void TextBuilder::ReadOneStringList(ResFile& file, const char* name, int32_t listId) {
    // The file holds one list without an id: whatever follows its strings is refused by the count.
    ReadRecords(name, [&](TextInStream& text) {
        TakeListId(listId);
        std::string place;
        std::unique_ptr<Strlist> list = ReadCheckedList(text, listId, false, place);
        const int32_t count = list->GetCount();
        AddList(file, std::move(list), listId, {place, count});
    });
}

void TextBuilder::ReadTechTexts(ResFile& file) {
    ReadRecords(kTechList, [&](TextInStream& text) {
        StringC name;
        StringC description;
        text.ReadString(name);
        const int32_t number = PeekTechNumber(text);
        if (number < 0 || number > INT32_MAX - kTechTextListBase) {
            throw FormatException::OutOfBounds("technology", "number", number, 0, INT32_MAX - kTechTextListBase);
        }
        const std::string place = PlaceOfLastField();
        RefuseSecondList(number + kTechTextListBase);
        // Read whole, so a bad record fails here too, then dropped: only the texts are kept.
        ReadTechnology(text);
        text.ReadString(description);
        auto list = std::make_unique<Strlist>();
        list->AddString(name);
        list->AddString(description);
        AddList(file, std::move(list), number + kTechTextListBase, {place, 2});
    });
}

void TextBuilder::CheckNeededLists() const {
    for (const StringListId* use : neededLists_) {
        const std::string list = "string list " + std::to_string(use->GetId());
        const auto read = lists_.find(use->GetId());
        if (read == lists_.end()) {
            throw BuildException(kMissingList, list + ", which the game reads (" + use->GetReader() +
                                                   "), is in none of the inputs in " + folder_);
        }
        if (read->second.count < use->GetEntries()) {
            throw BuildException(kShortList, read->second.place + ": " + list + " holds " +
                                                 Strings(read->second.count) + "; the game reads " +
                                                 std::to_string(use->GetEntries()) + " (" + use->GetReader() + ")");
        }
    }
}

void TextBuilder::BuildStringData(ResFile& file) {
    file.ReleaseAll();
    lists_.clear();
    ReadStringLists(file, kStrings);
    ReadOneStringList(file, kStarNames, kStarNameList);
    ReadTechTexts(file);
    ReadStringLists(file, kTalentNames);
    ReadOneStringList(file, kSpeciesDescriptions, kSpeciesDescriptionList);
    ReadOneStringList(file, kDesignHelp, kDesignHelpList);
    CheckNeededLists();
    file.Write();
}

void TextBuilder::BuildHullData(ResFile& file) {
    file.ReleaseAll();
    // Where each hull id was read: a second record of an id would hide the first from the game.
    std::map<int32_t, std::string> hulls;
    ReadRecords(kHulls, [&](TextInStream& text) {
        int32_t hullId = 0;
        text.ReadInt(hullId);
        const auto [first, taken] = hulls.emplace(hullId, PlaceOfLastField());
        if (!taken) {
            throw FormatException::Refused("hull id " + std::to_string(hullId) + " used twice: first at " +
                                           first->second);
        }
        auto hull = std::make_unique<HullResource>();
        hull->Read(text);
        file.AddResource(std::move(hull), kTagHull, hullId);
    });
    file.Write();
}

void TextBuilder::BuildGameData(ResFile& file) {
    file.ReleaseAll();
    // Where each race id was read: a second species of an id would hide the first from the game.
    std::map<int32_t, std::string> races;
    ReadRecords(kSpecies, [&](TextInStream& text) {
        // Refused while the race id is the field last read, so the refusal names its line.
        const int32_t raceId = PeekRaceId(text);
        const auto [first, taken] = races.emplace(raceId, PlaceOfLastField());
        if (!taken) {
            throw FormatException::Refused("race id " + std::to_string(raceId) + " used twice: first at " +
                                           first->second);
        }
        file.AddResource(ReadKnownClass(text, TextBuilder::kRaceClassId), kTagRace, raceId);
    });
    file.Write();
}

void TextBuilder::BuildShipData(ResFile& file) {
    file.ReleaseAll();
    int32_t nextId = kFirstShipId;
    ReadRecords(kShips, [&](TextInStream& text) {
        // Ids are 16 bits in the game's lookups.
        if (nextId > 0xFFFF) throw FormatException("more designs than ids");
        try {
            file.AddResource(ReadKnownClass(text, TextBuilder::kShipClassId), kTagShip, nextId++);
        } catch (const FormatException& e) {
            // A hull the hull file lacks is mended in the hulls' input: it is named too.
            const std::string detail = e.GetWholeText();
            if (detail.find(HullRes::kFileName) == std::string::npos) throw;
            throw FormatException::Refused(detail + ", compiled from " + InputPath(kHulls));
        }
    });
    file.Write();
}

void TextBuilder::BuildTechData(ResFile& file) {
    file.ReleaseAll();
    // Technology n is the n-th by number, so the numbers run from 1 without a gap or a second
    // use; and every prerequisite names one of them, or its technology could never be researched.
    // The numbers are taken first: a prerequisite may name a technology further down. Their
    // class ids too: a refinement refines the kind of a component it needs, checked against those
    // read before it, so a refinement given another kind's class id is refused on that line before
    // its fields are read as the other kind's; and against all of them after.
    std::map<int32_t, std::string> numbers;
    std::map<int32_t, int32_t> classes;
    ReadRecords(kTechList, [&](TextInStream& text) {
        text.KnowTechnologyClasses(&classes);
        StringC skipped;
        text.ReadString(skipped);
        const TechHead head = PeekTechHead(text);
        const auto [first, taken] = numbers.emplace(head.number, PlaceOfLastField());
        if (!taken) {
            throw FormatException::Refused("technology number " + std::to_string(head.number) +
                                           " used twice: first at " + first->second);
        }
        classes.emplace(head.number, head.classId);
        ReadTechnology(text);
        text.ReadString(skipped);
    });
    const auto count = static_cast<int32_t>(numbers.size());
    std::set<int32_t> known;
    for (const auto& [number, place] : numbers) known.insert(number);
    // What each technology needs, and where: no one can research technologies that need each other.
    std::map<int32_t, Technology> technologies;
    ReadRecords(kTechList, [&](TextInStream& text) {
        StringC name;
        text.ReadString(name);
        const int32_t number = PeekTechNumber(text);
        if (number < 1 || number > count) {
            throw FormatException::Refused("technology number " + std::to_string(number) + " outside 1.." +
                                           std::to_string(count) + ": the inputs hold " + std::to_string(count) +
                                           " technologies, numbered from 1 without a gap");
        }
        std::vector<TextInStream::NamedTechnology> needed;
        text.KnowTechnologies(&known, &needed);
        text.KnowTechnologyClasses(&classes);
        auto tech = ReadTechnology(text);
        text.KnowTechnologies(nullptr);
        Technology& read = technologies[number];
        read.name = Printable(std::string(name.Chars()));
        for (const auto& need : needed) read.needs.push_back({need.number, input_->LineAt(need.position)});
        StringC description;
        text.ReadString(description);
        file.AddResource(std::move(tech), kTagTech, number);
    });
    RefuseNeedsInARing(technologies);
    file.Write();
}

void TextBuilder::RefuseNeedsInARing(const std::map<int32_t, Technology>& technologies) const {
    // A depth-first walk along the needs: a need of a technology still on the path closes a ring.
    enum class Seen { Not, OnPath, Done };
    std::map<int32_t, Seen> seen;
    struct Step {
        int32_t number;
        const Need* need;
    };
    std::vector<Step> path;
    const std::function<bool(int32_t)> walk = [&](int32_t number) {
        seen[number] = Seen::OnPath;
        const auto read = technologies.find(number);
        if (read != technologies.end()) {
            for (const Need& need : read->second.needs) {
                path.push_back({number, &need});
                const Seen next = seen[need.number];
                if (next == Seen::OnPath || (next == Seen::Not && walk(need.number))) return true;
                path.pop_back();
            }
        }
        seen[number] = Seen::Done;
        return false;
    };
    bool found = false;
    for (const auto& [number, read] : technologies) {
        if (seen[number] == Seen::Not && walk(number)) {
            found = true;
            break;
        }
    }
    if (!found) return;
    // The ring is the path from the technology its last need names; told from its lowest number.
    const int32_t closing = path.back().need->number;
    auto first = path.begin();
    while (first->number != closing) ++first;
    std::vector<Step> ring(first, path.end());
    const auto lowest = [](const Step& a, const Step& b) { return a.number < b.number; };
    std::rotate(ring.begin(), std::min_element(ring.begin(), ring.end(), lowest), ring.end());
    const auto named = [&](int32_t number) {
        const auto read = technologies.find(number);
        const std::string name = read != technologies.end() ? " (" + read->second.name + ")" : "";
        return "technology " + std::to_string(number) + name;
    };
    std::string text = inputPath_;
    const char* before = ", line ";
    for (const Step& step : ring) {
        const std::string needed = ring.size() == 1 ? "itself" : std::to_string(step.need->number);
        text += before + std::to_string(step.need->line) + ": " + named(step.number) + " needs " + needed;
        before = "; line ";
    }
    throw BuildException(kNeverResearched, text);
}
