// The player's own species, kept between games in "OrvSpec.osp": the byte-order mark, then one
// species record after another, with no count and no end marker.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "rules/Racetmpl.h"

class Stream;

class SpeciesFile {
public:
    static constexpr const char* kFileName = "OrvSpec.osp";
    static constexpr int kMaxSpecies = 100;
    static constexpr int32_t kMaxNameLength = Racetmpl::kMaxNameLength;
    static constexpr int32_t kMaxDescriptionLength = Racetmpl::kMaxDescriptionLength;
    static constexpr uint8_t kMaxPicture = Racetmpl::kMaxPicture;

    using List = std::vector<std::unique_ptr<Racetmpl>>;

    enum class AppendResult { kAppended, kFull, kFailed };

    // The species of a whole file's bytes. Reading stops at the first record that ends early
    // or holds a value outside its range (the records before it are kept) and after 100
    // records; each stop is reported. An empty or mark-only stream holds none.
    static List Read(Stream& stream);
    // The species of the named file; a missing file is created empty, one that cannot be opened
    // yields none.
    static List Load(const std::string& name = kFileName);
    // Writes the mark and the species to a temporary file renamed over the named one, so a
    // failure leaves the old file whole. False (reported) on failure.
    static bool Save(const List& species, const std::string& name = kFileName);
    // Adds the species at the end of the file; a full file is left as it was.
    static AppendResult Append(const Racetmpl& race, const std::string& name = kFileName);

    // Cuts name and description to their limits and gives a portrait to a species without one.
    static void Limit(Racetmpl& race);
};
