// String lists travel the builder's road: read from designer text, written into a resource file,
// read back by the game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/ClassRegistry.h"
#include "foundation/MemoryStream.h"
#include "foundation/ResFile.h"
#include "foundation/ResFileTestSupport.h"
#include "foundation/ResHandle.h"
#include "foundation/Strlist.h"
#include "foundation/TextInStream.h"
#include "support/TempDir.h"

using restest::FileBytes;

namespace {

// Returns an empty vector for null, so a resource that is missing or of another class shows up as
// a mismatch with the expected strings and not as a crash.
std::vector<std::string> StringsOf(const Strlist* list) {
    std::vector<std::string> strings;
    if (!list) return strings;
    TextSpan span;
    for (int index = 0; index < list->GetCount() && list->GetString(span, index); ++index)
        strings.emplace_back(span.Chars());
    return strings;
}

TEST(StrlistResFileTest, ListsReadFromTextAndFromTheFileGiveTheSameStrings) {
    TempDir dir;
    ResetClassRegistry();
    RegisterClass<Strlist>(Strlist::kClassId);
    // The count comes first and the rest of that line is a comment. Tabs and line ends both
    // separate strings, two tabs in a row make an empty one, and a comma is ordinary text.
    const std::string text = "4\t@ the words for small numbers\r\none\ttwo words\t\tfour, with a comma\r\n";
    MemoryStream source(text.data(), static_cast<int32_t>(text.size()));
    TextInStream tokens(&source);
    auto* fromText = new Strlist;
    // The list is used again after the ResFile it is added to has been destroyed, so the handle
    // holds it for the whole test.
    ResHandle keep(fromText);
    fromText->ReadText(tokens);
    const std::vector<std::string> expected = {"one", "two words", "", "four, with a comma"};
    ASSERT_EQ(StringsOf(fromText), expected);

    {
        ResFile file;
        file.SetPath(StringC("strings"));
        file.AddResource(fromText, kTagStringList, 111);
        file.Write();
    }
    // The same list as a file of the other byte order would hold it: lengths swapped, text not.
    FileBytes swapped(true);
    // The final 22 is where the record starts: 2 bytes of "MM" plus five 4-byte numbers.
    swapped.Raw("MM").Int32(1).Int32(static_cast<uint32_t>(kTagStringList)).Int32(1).Int32(111).Int32(22);
    // The total counts a 2-byte length and the characters for each string: 5 + 11 + 2 + 20 = 38.
    swapped.Int32(Strlist::kClassId).Int16(4).Int16(fromText->GetTotal());
    for (const std::string& entry : expected) swapped.Int16(static_cast<uint16_t>(entry.size())).Raw(entry);
    TempDir::WriteFile("swapped", swapped.Bytes());

    for (const char* name : {"strings", "swapped"}) {
        ResFile file(StringC(name), 0);
        EXPECT_EQ(StringsOf(dynamic_cast<Strlist*>(file.GetResource(kTagStringList, 111))), expected) << name;
    }
    ResetClassRegistry();
}

}  // namespace
