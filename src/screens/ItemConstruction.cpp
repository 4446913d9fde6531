// The construction pane.
#include "screens/ItemConstruction.h"

#include "empire/Pcontrol.h"
#include "empire/ResearchMan.h"
#include "rules/Tech.h"
#include "foundation/CommaNumber.h"
#include "foundation/Report.h"
#include "screens/RowLookups.h"
#include "draw/DrawPort.h"
#include "draw/DrawingUtilities.h"
#include "draw/OrvLook.h"
#include "draw/TextRecord.h"
#include "universe/Planet.h"
#include "ui/ColumnText.h"
#include "foundation/StringListId.h"
#include "screens/ScreenTexts.h"

namespace {
// Shows a technology being built at a colony: a turning picture in the middle, the name at the top
// left and the percent at the bottom right. SetItem stores what to show and Tick moves the frame
// when the clock is due; Refresh then asks for the repaint in which Draw turns the frame into a
// picture id. The percent is read from the colony at every Draw, so growing progress needs no call
// of its own.
constexpr int32_t kTechPictureFile = 7;
constexpr int kCentred = 5;
constexpr uint8_t kTextColour = 28;
const StringListId& kMoneyTexts = screen_texts::kMoneyTexts;
constexpr int32_t kPercentEntry = 4;
constexpr int32_t kHiddenWakeMs = 1000;
}  // namespace

ItemConstruction::ItemConstruction() { Periodical::Register(); }

// Starts the turn over at frame 0. Player and planet are kept as plain pointers and used by later
// ticks and draws, so they must stay valid until replaced here.
void ItemConstruction::SetItem(int32_t tech, player* owner, Planet* planet) {
    tech_ = tech;
    owner_ = owner;
    planet_ = planet;
    frame_ = 0;
}

int32_t ItemConstruction::GetPictureId() const {
    // Frames are consecutive ids: a first picture of 500 gives 500 to 535 for frames 0 to 35.
    const Tech* tech = ResearchMan::FindTech(tech_);
    // The technology picture file holds each technology's turning picture; the construction
    // shows that one.
    return tech != nullptr ? tech->GetPicture() + frame_ : -1;
}

StringC ItemConstruction::PercentText() const {
    const Pcontrol* colony = planet_ != nullptr ? rows::ColonyOf(*planet_) : nullptr;
    if (colony == nullptr) {
        ReportAssertion("ItemConstruction", __LINE__);
        return StringC();
    }
    // The cast drops the fraction, so 99.7 reads 99 and the line does not claim 100 early.
    StringC text(CommaNumber(static_cast<int32_t>(colony->GetImprovementProgress(tech_))));
    text.AppendString(rows::ListText(kMoneyTexts, kPercentEntry));
    return text;
}

void ItemConstruction::Draw() {
    DrawPort* port = GetPort();
    if (port == nullptr) return;
    const Rect frame = GetFrameRect();
    DrawSuperBackground(port, frame);
    if (owner_ == nullptr || planet_ == nullptr) return;
    const int32_t picture = GetPictureId();
    if (picture >= 0) DrawPictureAligned(*port, kTechPictureFile, picture, frame.GetCenterX(), frame.GetCenterY(), kCentred);
    port->SetFont(OrvLook::GetFont(1));
    port->SetTextAttributes(0, kTextColour, 0);
    ColumnText::DrawLine(*port, frame.left + 2, frame.top + 9, rows::TechName(tech_), TextRecord::kLeft, frame.left, frame.right);
    port->SetFont(OrvLook::GetFont(4));
    port->DrawString(frame.right - 1, frame.bottom - 2, PercentText(), TextRecord::kRight);
}

void ItemConstruction::Tick() {
    if (!IsVisible() || owner_ == nullptr || planet_ == nullptr || !clock_.IsDue()) return;
    // The frame moves on, then shows: a repaint between steps draws the frame on the screen.
    frame_ = (frame_ + 1) % kFrames;
    Refresh();
}

// With nothing to animate, one wake a second is enough.
int32_t ItemConstruction::MsUntilDue() const { return IsVisible() && owner_ != nullptr && planet_ != nullptr ? clock_.MsUntilDue() : kHiddenWakeMs; }
