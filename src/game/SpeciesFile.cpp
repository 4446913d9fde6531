// Reading and rewriting the species file, checking every record before it is kept.
#include "game/SpeciesFile.h"

#include <string>
#include <vector>

#include "foundation/BufInStream.h"
#include "foundation/ByteOrderReader.h"
#include "foundation/Exception.h"
#include "foundation/FileStream.h"
#include "foundation/FormatException.h"
#include "foundation/Report.h"
#include "foundation/MemoryStream.h"
#include "platform/HostFile.h"
#include "platform/ReplaceFile.h"

namespace {

constexpr int32_t kReadBufferSize = 16466;

void ReportProblem(const std::string& text) { DebugReport(ReportType::Warning, "Species file: " + text); }

// The limit counts bytes, not letters. A text of exactly that size comes back as it is; one byte
// more and the last byte goes.
StringC Cut(const StringC& text, int32_t limit) {
    const std::string_view chars = text.Chars();
    if (static_cast<int32_t>(chars.size()) <= limit) return text;
    StringC cut;
    cut.AssignBytes(chars.data(), limit);
    return cut;
}

}  // namespace

// Brings a species within the bounds Read checks. A picture outside 1 to kMaxPicture becomes 1
// here, while Read refuses the record for it.
void SpeciesFile::Limit(Racetmpl& race) {
    race.SetName(Cut(race.GetName(), kMaxNameLength));
    race.SetDescription(Cut(race.GetDescription(), kMaxDescriptionLength));
    if (race.GetPicture() < 1 || race.GetPicture() > kMaxPicture) race.SetPicture(1);
}

// Records stand back to back with no count, so reading goes on to the stream's end. The first bad
// record ends it, because where the next one would begin is then unknown; the species before it
// are still returned.
SpeciesFile::List SpeciesFile::Read(Stream& stream) {
    List species;
    // Fewer than two bytes: not even the mark, so no species.
    if (stream.IsEof()) return species;
    try {
        ByteOrderReader order(&stream);
        Stream& records = *order.GetStream();
        while (!records.IsEof()) {
            // Tested only while bytes remain: a file with exactly kMaxSpecies records ends the
            // loop without this report.
            if (static_cast<int>(species.size()) >= kMaxSpecies) {
                ReportProblem("more than 100 species; the rest are left out");
                break;
            }
            auto race = std::make_unique<Racetmpl>();
            ReadRacetmpl(records, *race);
            if (race->GetPicture() < 1 || race->GetPicture() > kMaxPicture) {
                throw FormatException::OutOfBounds("species", "picture", race->GetPicture(), 1, kMaxPicture);
            }
            // Overlong text is no reason to drop the record. The picture has passed its check by
            // now, so Limit changes only the texts.
            if (race->GetName().Chars().size() > static_cast<size_t>(kMaxNameLength) ||
                race->GetDescription().Chars().size() > static_cast<size_t>(kMaxDescriptionLength)) {
                ReportProblem("a name or description was cut to its limit");
                Limit(*race);
            }
            species.push_back(std::move(race));
        }
    } catch (const Exception& error) {
        ReportProblem(std::string("a bad or truncated record was dropped (") + error.GetMessage() + ")");
    }
    return species;
}

// A file that does not open gives the same empty list as one without species, and no report.
SpeciesFile::List SpeciesFile::Load(const std::string& name) {
    FileStream file(platform::ResolvePath(name));
    if (!file.Open(true, true)) return {};
    try {
        BufInStream in(&file, kReadBufferSize);
        return Read(in);
    } catch (const Exception& error) {
        ReportProblem(error.GetMessage());
        return {};
    }
}

// Null entries are skipped. The rest are written as they stand, so a caller must have brought them
// within the limits.
bool SpeciesFile::Save(const List& species, const std::string& name) {
    MemoryStream bytes;
    bytes.WriteShort(GetByteOrderMark());
    for (const auto& race : species) {
        if (race) WriteRacetmpl(bytes, *race);
    }
    const std::vector<uint8_t>& written = bytes.GetBytes();
    // The saved games' writer: a file of its own beside the target, never through a link,
    // flushed before it is renamed over the old one.
    if (!platform::ReplaceFile(platform::ResolvePath(name, true), written.data(), written.size())) {
        ReportProblem("could not write " + name);
        return false;
    }
    return true;
}

// Rewrites the whole file with one species more. With kMaxSpecies already loaded it returns before
// anything is written.
SpeciesFile::AppendResult SpeciesFile::Append(const Racetmpl& race, const std::string& name) {
    List species = Load(name);
    if (static_cast<int>(species.size()) >= kMaxSpecies) return AppendResult::kFull;
    // Limit works on a copy, which leaves the caller's species uncut.
    auto added = std::make_unique<Racetmpl>(race);
    Limit(*added);
    species.push_back(std::move(added));
    return Save(species, name) ? AppendResult::kAppended : AppendResult::kFailed;
}
