// The string lists the code reads are known from the reads themselves: this program links every
// floor whole, as buildres does, so every list declared where it is read is in the registry, and
// the data compiler refuses data that lacks or shortens any of them, naming the list and its reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/BuildException.h"
#include "foundation/ClassRegistry.h"
#include "foundation/ResFile.h"
#include "foundation/StringC.h"
#include "foundation/StringListId.h"
#include "foundation/TextBuilder.h"
#include "game/RegisterClassFactories.h"
#include "support/TempDir.h"

namespace {

// The repository's data/, beside tests/.
const std::filesystem::path kInputs = std::filesystem::path(ORV_TEST_DATA_DIR).parent_path().parent_path() / "data";

// Every list by id, with the most entries any reader of it takes, and that reader.
std::map<int32_t, const StringListId*> Widest() {
    std::map<int32_t, const StringListId*> widest;
    for (const StringListId* list : StringListId::All()) {
        const StringListId*& known = widest[list->GetId()];
        if (known == nullptr || list->GetEntries() > known->GetEntries()) known = list;
    }
    return widest;
}

// The words the string data of the inputs in "in" is refused with; empty when it builds.
std::string Refusal() {
    TextBuilder builder("in", StringListId::All());
    ResFile file;
    file.SetPath(StringC("built"));
    try {
        builder.BuildStringData(file);
    } catch (const BuildException& e) {
        return std::string(e.GetMessage()) + ": " + e.GetName();
    }
    std::filesystem::remove("built");
    return {};
}

void Write(const std::string& name, const std::string& text) {
    std::ofstream out("in/" + name, std::ios::binary | std::ios::trunc);
    out << text;
}

// String inputs holding each list of the registry with as many strings as entries[id] says, no
// list where it says 0.
void WriteLists(const std::map<int32_t, int32_t>& entries) {
    std::filesystem::create_directories("in");
    std::string text;
    for (const auto& [id, count] : entries) {
        if (count == 0) continue;
        text += std::to_string(id) + "\n" + std::to_string(count) + "\n";
        for (int32_t i = 0; i < count; ++i) text += "entry " + std::to_string(i) + "\n";
    }
    Write(TextBuilder::kStrings, text);
    for (const char* name : {TextBuilder::kStarNames, TextBuilder::kTechList, TextBuilder::kTalentNames,
                             TextBuilder::kSpeciesDescriptions, TextBuilder::kDesignHelp}) {
        Write(name, "");
    }
}

TEST(ListsTheCodeReadsTest, TheRegistryHoldsTheListsOfEveryFloor) {
    // One list of the model, one of the toolkit, one of the screens and one of the set-up screens:
    // a floor whose declarations did not reach the registry would leave its lists unchecked.
    const std::map<int32_t, const StringListId*> widest = Widest();
    for (int32_t id : {103, 1000, 37500, 13100, 46000}) {
        EXPECT_EQ(widest.count(id), 1u) << "list " << id;
    }
    const auto confirm = widest.find(37500);
    ASSERT_NE(confirm, widest.end());
    EXPECT_NE(std::string(confirm->second->GetReader()).find("confirmation dialog"), std::string::npos);
    for (const StringListId* list : StringListId::All()) {
        EXPECT_GE(list->GetEntries(), 1) << list->GetId() << " " << list->GetReader();
        EXPECT_TRUE(list->GetId() >= TextBuilder::kFirstListId && list->GetId() <= TextBuilder::kLastListId)
            << list->GetId() << " " << list->GetReader();
    }
}

std::string Place(const StringListId& list) {
    return std::string(list.GetPlace().GetFile()) + ":" + std::to_string(list.GetPlace().GetLine());
}

// A list has one declaration, whose count is what all its readers read; a second one could give
// another count, and the data compiler would prove only the larger. Both places are named.
TEST(ListsTheCodeReadsTest, EveryListIsDeclaredOnce) {
    std::map<int32_t, const StringListId*> first;
    for (const StringListId* list : StringListId::All()) {
        const auto [known, added] = first.emplace(list->GetId(), list);
        EXPECT_TRUE(added) << "string list " << list->GetId() << " is declared at " << Place(*known->second) << " ("
                           << known->second->GetReader() << ") and again at " << Place(*list) << " ("
                           << list->GetReader() << ")";
    }
    const StringListId* money = StringListId::Find(104);
    ASSERT_NE(money, nullptr);
    EXPECT_NE(Place(*money).find("src/screens/"), std::string::npos) << Place(*money);
    EXPECT_EQ(StringListId::Find(99), nullptr);
}

// Each list the code reads, left out and cut one short in turn: the data is refused naming the
// list and the reader that takes the most of it.
TEST(ListsTheCodeReadsTest, DataWithoutOrShortOfAnyListTheCodeReadsIsRefused) {
    TempDir dir;
    std::map<int32_t, int32_t> entries;
    for (const auto& [id, list] : Widest()) entries[id] = list->GetEntries();
    WriteLists(entries);
    ASSERT_EQ(Refusal(), "");

    for (const auto& [id, list] : Widest()) {
        SCOPED_TRACE("list " + std::to_string(id) + " (" + list->GetReader() + ")");
        const std::string named = "string list " + std::to_string(id) + ", which the game reads (";
        std::map<int32_t, int32_t> without = entries;
        without[id] = 0;
        WriteLists(without);
        const std::string missing = Refusal();
        EXPECT_EQ(missing.rfind(TextBuilder::kMissingList, 0), 0u) << missing;
        EXPECT_NE(missing.find(named), std::string::npos) << missing;

        if (list->GetEntries() > 1) {
            std::map<int32_t, int32_t> shorter = entries;
            --shorter[id];
            WriteLists(shorter);
            const std::string shortened = Refusal();
            EXPECT_EQ(shortened.rfind(TextBuilder::kShortList, 0), 0u) << shortened;
            EXPECT_NE(shortened.find("string list " + std::to_string(id) + " holds"), std::string::npos) << shortened;
            EXPECT_NE(shortened.find(std::string("(") + list->GetReader() + ")"), std::string::npos) << shortened;
        }
    }
}

// The data as shipped, with the confirmation dialog's texts cut out of "Strings.inp": the
// questions before Scrap, Dismiss, Abandon and leaving a battle would open nothing.
TEST(ListsTheCodeReadsTest, TheShippedDataWithoutTheConfirmationTextsIsRefused) {
    // The technologies' texts are read with their records, which the class registry makes.
    ResetClassRegistry();
    RegisterClassFactories();
    TempDir dir;
    std::filesystem::create_directories("in");
    for (const auto& entry : std::filesystem::directory_iterator(kInputs)) {
        if (entry.is_regular_file()) std::filesystem::copy_file(entry.path(), "in" / entry.path().filename());
    }
    ASSERT_EQ(Refusal(), "");

    // The record: its id line, its count line, then that many strings, one a line.
    std::ifstream in(kInputs / TextBuilder::kStrings, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    const auto start = std::find_if(lines.begin(), lines.end(), [](const std::string& line) { return line.rfind("37500\t", 0) == 0; });
    ASSERT_NE(start, lines.end());
    const int count = std::stoi(*(start + 1));
    lines.erase(start, start + 2 + count);
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    Write(TextBuilder::kStrings, text);

    const std::string refusal = Refusal();
    EXPECT_EQ(refusal.rfind(TextBuilder::kMissingList, 0), 0u) << refusal;
    EXPECT_NE(refusal.find("string list 37500, which the game reads (confirmation dialog"), std::string::npos) << refusal;
    ResetClassRegistry();
}

}  // namespace
