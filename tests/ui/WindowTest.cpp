// Panes, views and windows: hit tests, ids, the subpane list, states, reading and writing the
// window record, dialogs over a window, palettes and drawing through the screen port.
#include <gtest/gtest.h>

#include <filesystem>
#include <cstring>
#include <memory>

#include "foundation/BuildException.h"
#include "foundation/ClassRegistry.h"
#include "foundation/FormatException.h"
#include "foundation/Gxpal.h"
#include "foundation/Intfres.h"
#include "foundation/MemoryStream.h"
#include "foundation/Report.h"
#include "foundation/ResFile.h"
#include "foundation/StringC.h"
#include "platform/null/NullPresenter.h"
#include "draw/Display.h"
#include "draw/DrawPort.h"
#include "draw/Offscreen.h"
#include "support/TempDir.h"
#include "ui/LayoutCompiler.h"
#include "ui/PaneClass.h"
#include "shell/RegisterScreenPaneClasses.h"
#include "ui/RegisterPaneClasses.h"
#include "ui/View.h"
#include "ui/Window.h"

namespace {

// A pane that fills its frame with one colour and counts its draws.
class Swatch : public Pane {
public:
    Swatch(int32_t id, const Rect& frame, uint8_t colour, bool enabled = true) : Pane(id, frame, true, enabled), colour_(colour) {}
    int draws = 0;

protected:
    void Draw() override {
        ++draws;
        GetPort()->SetPenColor(colour_);
        GetPort()->FillRect(GetFrameRect());
    }

private:
    uint8_t colour_;
};

// A window of code with panes, shown over the main offscreen.
class WindowTest : public ::testing::Test {
protected:
    // Display and offscreen come first, because Prepare is handed the offscreen. back_ and front_
    // overlap in 50..110 both ways, and the order of the AddSubpane calls puts front_ above.
    // disabled_ lies apart from both, and nested_ sits one level deeper inside group_.
    void SetUp() override {
        ASSERT_TRUE(StartDisplay(std::make_unique<platform::NullPresenter>()));
        ASSERT_TRUE(InitMainOffscreen());
        window_ = new Window(2000, ScreenRect, "test");
        window_->AddRef();
        window_->AddSubpane(back_ = new Swatch(1001, Rect(10, 10, 110, 110), 5));
        window_->AddSubpane(front_ = new Swatch(1002, Rect(50, 50, 150, 150), 6));
        window_->AddSubpane(disabled_ = new Swatch(1003, Rect(0, 200, 100, 300), 7, false));
        auto* group = new View(1004, Rect(300, 300, 400, 400), true, true);
        group->AddSubpane(nested_ = new Swatch(1005, Rect(310, 310, 330, 330), 8));
        window_->AddSubpane(group);
        group_ = group;
        window_->Prepare(nullptr, GetMainOffscreen());
        // The nested pane draws through the window's screen port too.
        nested_->SetPort(window_->GetScreenPort());
        ClearRecentReports();
    }
    void TearDown() override {
        // The window goes before the display whose offscreen it draws into.
        window_->Release();
        ReleaseDisplay();
    }

    Window* window_ = nullptr;
    // This and the pointers below are borrowed from the window's tree; the fixture takes a
    // reference only on window_. A test that removes a pane must add its own reference to go on
    // using it.
    Swatch* back_ = nullptr;
    Swatch* front_ = nullptr;
    Swatch* disabled_ = nullptr;
    Swatch* nested_ = nullptr;
    View* group_ = nullptr;
};

// The later pane wins and views are searched inside: (60, 60) lies in both swatches and gives
// front_, while (350, 350) is inside group_ but outside nested_ and gives the group itself. Where
// no pane accepts the point, the window is the answer.
TEST_F(WindowTest, HitTestsFindTheDeepestTopMostEnabledVisiblePane) {
    window_->Show(true);
    const struct {
        Point point;
        Pane* found;
    } cases[] = {
        {{20, 20}, back_},        {{60, 60}, front_},   {{150, 150}, front_},  // right and bottom edges are inside
        {{151, 150}, window_},    {{50, 250}, window_},  // disabled: the click falls through
        {{320, 320}, nested_},    {{350, 350}, group_},  {{639, 479}, window_},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(window_->FindPaneAt(c.point), c.found) << c.point.x << "," << c.point.y;
    }
    front_->Show(false);
    EXPECT_EQ(window_->FindPaneAt(Point(60, 60)), back_) << "a hidden pane is never hit";
}

TEST_F(WindowTest, FindByIdSearchesDepthFirst) {
    EXPECT_EQ(window_->FindById(2000), window_);
    EXPECT_EQ(window_->FindById(1005), nested_);
    EXPECT_EQ(window_->FindById(1099), nullptr);
}

TEST_F(WindowTest, RemovingSubpanesKeepsTheListLinked) {
    // Keeps front_ alive after its removal, since it is looked at again below.
    front_->AddRef();
    window_->RemoveSubpane(front_);
    EXPECT_EQ(front_->GetSuperView(), nullptr);
    EXPECT_EQ(back_->GetNextSibling(), disabled_);
    EXPECT_EQ(disabled_->GetPreviousSibling(), back_);
    group_->AddRef();
    window_->RemoveSubpane(group_);
    EXPECT_EQ(window_->GetLastSubpane(), disabled_);
    // nested_ gets no extra reference, so it must not be used after this call.
    group_->RemoveSubpane(nested_);
    EXPECT_EQ(group_->GetFirstSubpane(), nullptr);
    EXPECT_EQ(group_->GetLastSubpane(), nullptr);
    front_->Release();
    group_->Release();
}

// A pane marked visible stays latent until its window is shown; until then Show(true) on it
// neither changes the state nor draws. Inside a shown window, Show(true) after a hide makes it
// visible directly.
TEST_F(WindowTest, PanesStayLatentUntilTheirWindowIsShown) {
    window_->Show(false);
    back_->draws = 0;
    EXPECT_EQ(back_->GetVisibleState(), kPaneLatent);
    back_->Show(true);
    EXPECT_EQ(back_->GetVisibleState(), kPaneLatent) << "already latent: nothing changes";
    EXPECT_EQ(back_->draws, 0);
    window_->Show(true);
    EXPECT_TRUE(back_->IsVisible());
    EXPECT_TRUE(nested_->IsVisible());
    EXPECT_GT(back_->draws, 0);
    front_->Show(false);
    front_->Show(true);
    EXPECT_TRUE(front_->IsVisible());
}

TEST_F(WindowTest, AShownWindowDrawsItsPanesInOrderIntoTheMainOffscreen) {
    window_->Show(true);
    const Offscreen& screen = GetMainOffscreen();
    EXPECT_EQ(screen.GetPixel(20, 20), 5);
    EXPECT_EQ(screen.GetPixel(60, 60), 6) << "the later pane lies above";
    EXPECT_EQ(screen.GetPixel(320, 320), 8);
    EXPECT_TRUE(window_->IsDrawn());
    // Redrawing the lower pane repaints the one above it over the changed area.
    back_->Refresh();
    // back_ covers this point too, so 5 here would mean that its refresh had painted over front_.
    EXPECT_EQ(screen.GetPixel(60, 60), 6);
}

// The dialog is a separate window and not a subpane; SetModal is what ties it to window_, so that
// redraws below it paint the dialog again.
TEST_F(WindowTest, ADialogOverTheWindowIsRedrawnOverEveryChangeBelowIt) {
    window_->Show(true);
    auto* dialog = new Window(2000, Rect(40, 40, 90, 90), "dialog");
    dialog->AddRef();
    auto* inside = new Swatch(2001, Rect(40, 40, 90, 90), 9);
    dialog->AddSubpane(inside);
    dialog->Prepare(nullptr, GetMainOffscreen());
    dialog->Show(true);
    window_->SetModal(dialog);
    // back_ repaints 10..110, which covers the whole dialog frame, so the dialog has to be painted
    // after it.
    back_->Refresh();
    EXPECT_EQ(GetMainOffscreen().GetPixel(60, 60), 9);
    window_->RedrawRect(Rect(0, 0, 640, 480));
    EXPECT_EQ(GetMainOffscreen().GetPixel(45, 45), 9);
    // The link is cut before the dialog is released. The next redraw then leaves the dialog out,
    // and front_ shows again at (60, 60).
    window_->ClearModal();
    window_->RedrawRect(dialog->GetFrameRect());
    EXPECT_EQ(GetMainOffscreen().GetPixel(60, 60), 6);
    dialog->Release();
}

// The chain of command runs from field to window_ to controller. Deactivating passes the target to
// the window's superior, and the window remembers the old one so that activating can put it back.
TEST_F(WindowTest, DeactivatingAWindowHandsTheTargetUpAndActivatingItRestoresIt) {
    Cmnder controller;
    window_->SetSuperior(&controller);
    Cmnder field(window_);
    Cmnder::SwitchTarget(&field);
    window_->Activate(true);
    EXPECT_EQ(Cmnder::GetTargetCommander(), &field) << "a fresh window is latent-active: nothing changes";
    window_->Activate(false);
    EXPECT_EQ(Cmnder::GetTargetCommander(), &controller);
    window_->Activate(true);
    EXPECT_EQ(Cmnder::GetTargetCommander(), &field);
    // field and controller live on the stack and end before TearDown releases the window, so the
    // target and both links are cleared while all of them still exist.
    Cmnder::SwitchTarget(nullptr);
    window_->SetSuperior(nullptr);
    field.SetSuperior(nullptr);
    Cmnder::SetTarget(nullptr);
}

// The second argument says whether the palette is applied at once. When it is false, a different
// palette stays pending until ApplyPalette.
TEST_F(WindowTest, APaletteChangeWaitsUnlessItIsWantedNow) {
    Gxpal first;
    Gxpal second;
    window_->SetPalette(&first, true);
    EXPECT_FALSE(window_->IsPalettePending());
    window_->SetPalette(&first, false);
    EXPECT_FALSE(window_->IsPalettePending()) << "the same palette is nothing new";
    window_->SetPalette(&second, false);
    EXPECT_TRUE(window_->IsPalettePending());
    window_->ApplyPalette();
    EXPECT_FALSE(window_->IsPalettePending());
}

// The window layouts, compiled into a view file and read back by the game's own classes.
class ViewFileTest : public ::testing::Test {
protected:
    // The registries outlive a single test, so they are emptied before the classes are registered
    // and again in TearDown.
    void SetUp() override {
        ResetClassRegistry();
        ResetPaneClasses();
        RegisterPaneClasses();
        RegisterScreenPaneClasses();
    }
    void TearDown() override {
        ResetClassRegistry();
        ResetPaneClasses();
    }
    TempDir dir_;
};

TEST_F(ViewFileTest, ACompiledLayoutOpensAsItsWindow) {
    std::filesystem::create_directories("views");
    TempDir::WriteFile("views/b.lay", "Window 2000 0 0 640 480 1 1 0 \"Second\" {\n}\n");
    TempDir::WriteFile("views/a.lay", "@ the first\nWindow 1000 100 50 400 300 1 1 0 \"First\" {\n}\n");
    TempDir::WriteFile("views/notes.txt", "not a layout");
    std::filesystem::create_directories("Data");
    {
        // The inner block destroys the ResFile before Intfres and the window calls use the views.
        ResFile file;
        file.SetPath(StringC("Data/Demo_ViewData"));
        LayoutCompiler::BuildViewData(file, "views", nullptr);
    }
    Intfres views;
    EXPECT_EQ(CountViews(), 2);
    ASSERT_TRUE(StartDisplay(std::make_unique<platform::NullPresenter>()));
    ASSERT_TRUE(InitMainOffscreen());
    Window* window = Window::Open(1000, nullptr, GetMainOffscreen());
    ASSERT_NE(window, nullptr);
    // The layout gives left, top, width and height, while the frame holds edges: 100 + 400 = 500
    // and 50 + 300 = 350.
    EXPECT_EQ(window->GetFrameRect(), Rect(100, 50, 500, 350));
    EXPECT_STREQ(window->GetName().GetText(), "First");
    EXPECT_EQ(window->GetUseCount(), 1) << "the caller's reference is the only one";
    Window* again = Window::Open(1000, nullptr, GetMainOffscreen());
    EXPECT_NE(again, window) << "each opening reads a fresh copy";
    again->Release();
    window->Release();
    ReleaseDisplay();
    // Printing the compiled record back gives a layout that compiles to the same record.
    MemoryStream written;
    Window reread;
    WriteObject(written, *dynamic_cast<Window*>(GetView(2000)));
    const std::string text = LayoutCompiler::PrintView(written.GetBytes());
    EXPECT_EQ(text, "Window\t2000\t0\t0\t640\t480\t1\t1\t0\t\"Second\"\t{\n}\n");
}

// Compares every byte with the file in the run folder, so a layout changed without rebuilding that
// file fails here.
TEST_F(ViewFileTest, TheLayoutsOfTheRepositoryBuildTheRunFoldersViewFile) {
    const std::filesystem::path views =
        std::filesystem::path(ORV_TEST_DATA_DIR).parent_path().parent_path() / "data" / "views";
    ResFile file;
    file.SetPath(StringC("Demo_ViewData"));
    LayoutCompiler::BuildViewData(file, views.string(), nullptr);
    EXPECT_EQ(TempDir::ReadFile("Demo_ViewData"), TempDir::ReadFile(std::string(ORV_RUN_DIR) + "/Data/Demo_ViewData"));
}

TEST_F(ViewFileTest, TwoLayoutsOfOneWindowAreRefused) {
    std::filesystem::create_directories("views");
    TempDir::WriteFile("views/a.lay", "Window 1000 0 0 640 480 1 1 0 \"A\" {\n}\n");
    TempDir::WriteFile("views/b.lay", "Window 1000 0 0 640 480 1 1 0 \"B\" {\n}\n");
    ResFile file;
    file.SetPath(StringC("Demo_ViewData"));
    try {
        LayoutCompiler::BuildViewData(file, "views", nullptr);
        FAIL() << "accepted";
    } catch (const BuildException& e) {
        EXPECT_NE(e.GetName().find("laid out twice"), std::string::npos) << e.GetName();
    }
    EXPECT_FALSE(std::filesystem::exists("Demo_ViewData")) << "nothing is written";
}

TEST_F(ViewFileTest, AWindowRecordIsReadCheckingEveryCountAndClass) {
    const LayoutCompiler::Compiled compiled =
        LayoutCompiler::CompileText("Window 1 0 0 640 480 1 1 0 \"w\" {\n Window 2 0 0 10 10 1 1 0 \"inner\" {\n }\n}\n", "t");
    {
        MemoryStream in(compiled.record);
        std::unique_ptr<Persistent> object = ReadObject(in);
        auto* window = dynamic_cast<Window*>(object.get());
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->CountSubpanes(), 1);
        EXPECT_EQ(in.Tell(), in.GetSize());
        // The unique_ptr and the use count would otherwise both delete the window. A reference is
        // taken first, then the unique_ptr lets go, and Release ends the object.
        window->AddRef();
        object.release();
        window->Release();
    }
    // Cut short, a negative count, a count beyond the bytes, a class that is not a pane.
    std::vector<std::vector<uint8_t>> bad;
    bad.emplace_back(compiled.record.begin(), compiled.record.end() - 3);
    std::vector<uint8_t> negative = compiled.record;
    // The record starts with the 4 byte class id, then 22 bytes of id, frame and two flags, then
    // the 2 byte subpane count, low byte first. Setting the high byte turns 1 into 0xFF01, which
    // is -255.
    negative[4 + 22 + 1] = 0xFF;
    bad.push_back(negative);
    std::vector<uint8_t> huge = compiled.record;
    huge[4 + 22] = 0xFF;
    // The count is now 0x7FFF, so 32767 subpanes are promised with only one present.
    huge[4 + 22 + 1] = 0x7F;
    bad.push_back(huge);
    std::vector<uint8_t> notPane = compiled.record;
    const int32_t gxpal = 1000;  // a registered class that is no pane
    RegisterClass<Gxpal>(gxpal);
    // The first subpane's class id follows the count. Because the class is registered, the lookup
    // succeeds and it is the check for a pane that has to refuse it.
    std::memcpy(&notPane[4 + 22 + 2], &gxpal, 4);
    bad.push_back(notPane);
    for (const auto& record : bad) {
        MemoryStream in(record);
        EXPECT_THROW(ReadObject(in), FormatException);
    }
}

TEST_F(ViewFileTest, DeeplyNestedViewsAreRefusedWhenRead) {
    // Written by hand: windows inside windows, deeper than any layout may nest.
    MemoryStream out;
    const int depth = View::kMaxReadDepth + 2;
    std::vector<int32_t> countAt;
    for (int i = 0; i < depth; ++i) {
        out.WriteInt(Window::kClassId).WriteInt(i).WriteInt(0).WriteInt(0).WriteInt(1).WriteInt(1).WriteUChar(1).WriteUChar(1);
        out.WriteShort(i + 1 < depth ? 1 : 0);
    }
    // The last byte and the name of a window come after its subpanes, so these tails follow all
    // the headers, innermost first. The record is complete, which leaves the depth as the reason
    // for the refusal.
    for (int i = 0; i < depth; ++i) out.WriteUChar(0).WriteString(StringC("w"));
    MemoryStream in(out.GetBytes());
    EXPECT_THROW(ReadObject(in), FormatException);
}

}  // namespace
