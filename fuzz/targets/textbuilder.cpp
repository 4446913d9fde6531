// Designers' text inputs from bytes: one input of the text builder is the fuzzed text, the others
// are empty; the builder compiles it into a data file, which is then opened and loaded whole. A
// refused hull or string list names its field and value: the fixed message alone is a finding,
// and so is a number field refused without the text it holds.
//
// Input: a byte choosing the input file (modulo their count), then its text.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "foundation/BuildException.h"
#include "foundation/Exception.h"
#include "foundation/FormatException.h"
#include "foundation/ResFile.h"
#include "foundation/StringC.h"
#include "foundation/TextBuilder.h"
#include "foundation/TextInStream.h"
#include "support/FuzzWorld.h"

namespace {

struct Input {
    const char* name;
    void (TextBuilder::*build)(ResFile&);
    // Its refusals name the field and the value.
    bool namesValues;
};

constexpr Input kInputs[] = {
    {TextBuilder::kStrings, &TextBuilder::BuildStringData, true},
    {TextBuilder::kStarNames, &TextBuilder::BuildStringData, true},
    {TextBuilder::kTalentNames, &TextBuilder::BuildStringData, true},
    {TextBuilder::kSpeciesDescriptions, &TextBuilder::BuildStringData, true},
    {TextBuilder::kDesignHelp, &TextBuilder::BuildStringData, true},
    {TextBuilder::kTechList, &TextBuilder::BuildStringData, false},
    {TextBuilder::kTechList, &TextBuilder::BuildTechData, false},
    {TextBuilder::kHulls, &TextBuilder::BuildHullData, true},
    {TextBuilder::kSpecies, &TextBuilder::BuildGameData, false},
    {TextBuilder::kShips, &TextBuilder::BuildShipData, false},
};
constexpr size_t kInputCount = sizeof kInputs / sizeof kInputs[0];

void WriteFile(const std::string& path, const uint8_t* data, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzWorld& world = FuzzWorld::Enter();
    if (size < 1) return 0;
    const Input& input = kInputs[data[0] % kInputCount];

    const std::string folder = world.GetScratchFolder() + "/inputs";
    std::filesystem::create_directories(folder);
    for (const Input& each : kInputs) WriteFile(folder + "/" + each.name, nullptr, 0);
    WriteFile(folder + "/" + input.name, data + 1, size - 1);

    ResFile file;
    file.SetPath(StringC((world.GetScratchFolder() + "/built").c_str()));
    TextBuilder builder(folder);
    try {
        (builder.*input.build)(file);
        // What the builder wrote must read back whole.
        file.LoadAll();
    } catch (const BuildException& refusal) {
        // The builder names the input, record and field; the file keeps what it held. What it
        // says was wrong stands between the record's number and the field: the fixed message
        // there is a finding (a comment may quote it, and may hold any byte).
        const std::string& named = refusal.GetName();
        if (named.find('\0') != std::string::npos) {
            std::fprintf(stderr, "refusal holds a NUL: %s\n", named.c_str());
            std::abort();
        }
        const size_t record = named.find(", record ");
        const size_t colon = record == std::string::npos ? record : named.find(": ", record);
        const size_t field = colon == std::string::npos ? colon : named.find(" (field ", colon);
        const std::string what = field == std::string::npos ? "" : named.substr(colon + 2, field - colon - 2);
        if ((input.namesValues && what == FormatException::kBadData) || what == TextInStream::kBadNumber) {
            std::fprintf(stderr, "refused without naming the field: %s\n", named.c_str());
            std::abort();
        }
    } catch (const Exception&) {
    }
    return 0;
}
