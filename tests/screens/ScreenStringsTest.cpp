// The data holds every string-list entry a screen can ask for.
#include <gtest/gtest.h>

#include "ScreenHarness.h"
#include "foundation/Strlist.h"
#include "foundation/Strres.h"
#include "screens/ScreenStrings.h"

namespace {

class ScreenStringsTest : public ScreenHarness {};

TEST_F(ScreenStringsTest, EveryEntryTheScreensReadExists) {
    for (const ScreenStringUse& use : ScreenStringUses()) {
        Strlist* list = GetStringList(use.list);
        ASSERT_NE(list, nullptr) << "list " << use.list << " (" << use.reader << ")";
        EXPECT_GE(list->GetCount(), use.entries) << "list " << use.list << " (" << use.reader << ")";
    }
}

}  // namespace
