// Planet economy rows.
#include "screens/PlanetEconomyItem.h"

#include <string>

#include "empire/BuildList.h"
#include "empire/Installation.h"
#include "empire/ItemBuildMan.h"
#include "empire/Pcontrol.h"
#include "empire/player.h"
#include "foundation/Report.h"
#include "game/Game.h"
#include "screens/PlanetNameFit.h"
#include "screens/RowLookups.h"
#include "draw/DrawPort.h"
#include "draw/DrawingUtilities.h"
#include "draw/Gxfont.h"
#include "ui/ControlSupport.h"
#include "universe/Planet.h"
#include "foundation/StringListId.h"
#include "screens/ScreenTexts.h"

namespace {

// Paints a planet's card from top to bottom at fixed offsets from the row's top edge. Draw finds
// the planet by id, picks the text colour from the relation to the colony's owner, and stops after
// the population line when there is no colony, because the rest reads the colony and its owner.
// DrawSelf moves the frame counter on and repaints the card. That one counter drives both the
// turning planet and the battle animation, and Draw sets it back to 0 when neither is wanted.
const StringListId& kJoiningWords = player::kJoiningWords;
const StringListId& kMoneyTexts = screen_texts::kMoneyTexts;

// Text colours by relation class. The class is used as the index unchecked, so it must lie in 0 to
// 3.
constexpr uint8_t kNormal[] = {ListItem::kListText, 40, 18, 22};
constexpr int kPlanetPictures = 2;
constexpr int kFlagPictures = 8;
constexpr int kCentred = 5;
constexpr int32_t kFrames = 20;
constexpr int32_t kMaxBar = 20;

}  // namespace

PlanetEconomyItem::PlanetEconomyItem(int32_t planetId) : TextRow(88, 250, 2, kListText), planetId_(planetId) {
    // Switched on for the card from the start, even at rest: DrawSelf decides from selection and
    // combat whether the frame moves.
    SetAnimated(true);
}

bool PlanetEconomyItem::IsPresent() const { return rows::FindPlanet(planetId_) != nullptr; }

// Walks the colony's linked list and adds up units, not installations: a fighter base with a count
// of 3 and a minefield with a count of 4 give 7. Other kinds are passed over.
int32_t PlanetEconomyItem::CountDefences(const Pcontrol& colony) {
    int32_t count = 0;
    for (Installation* installation = colony.GetFirstInstallation(); installation != nullptr;
         installation = installation->GetNext()) {
        if (installation->IsKind7() || installation->IsFighterBase() || installation->IsKind8() ||
            installation->IsMinefield()) {
            count += installation->GetCount();
        }
    }
    return count;
}

void PlanetEconomyItem::DrawPlanet(DrawPort& port, const Planet& planet) const {
    const Rect& row = GetRect();
    // The planet turns just while selected. With a picture number of 100 it rests at 120 and runs
    // from 120 to 139 when selected; an unselected planet in combat stands still although frame_
    // is moving for the battle.
    const int32_t picture = planet.GetPicture() + 20 + (IsSelected() ? frame_ : 0);
    DrawPictureAligned(port, kPlanetPictures, picture, row.GetCenterX() + 10, row.top + 21, kCentred);
}

void PlanetEconomyItem::Draw(DrawPort& port, const Rect& /*rect*/) {
    const Planet* planet = rows::FindPlanet(planetId_);
    if (!IsVisible() || planet == nullptr) return;
    const Pcontrol* colony = rows::ColonyOf(*planet);
    const player* local = GetLocalPlayer();
    // With no colony there is no owner to ask, so the fixed value 200 goes through the same
    // classing. The colour is set before Prepare, which readies the port for the texts.
    const int32_t relation = rows::RelationClass(colony != nullptr ? rows::RelationTo(colony->GetOwner()) : 200);
    SetDefaultColour(kNormal[relation]);
    Gxfont* font = Prepare(port);
    if (font == nullptr) return;
    const Rect& row = GetRect();
    const int32_t cx = row.GetCenterX();
    const int32_t size = planet->GetSizeKind();
    if (size == 1 || size == 2) {
        controls::DrawPicture(port, IsSelected() ? kSmallFrame + 1 : kSmallFrame, row.left, row.top, "PlanetEconomyItem", __LINE__);
    } else if (size == 3) {
        controls::DrawPicture(port, IsSelected() ? kLargeFrameSelected : kLargeFrame, row.left, row.top, "PlanetEconomyItem",
                              __LINE__);
    } else {
        ReportAssertion("PlanetEconomyItem", __LINE__);
    }
    // Going back to 0 here makes the next selection or battle start from the first picture.
    if (!IsSelected() && !planet->InCombat()) frame_ = 0;
    DrawPlanet(port, *planet);
    if (planet->InCombat()) {
        DrawPictureAligned(port, 0, kBattleAnimation + frame_ % 25, cx + 10, row.top + 21, kCentred);
    }
    // The planets of one system differ only in the end of their names: that end stays.
    const std::string name = PlanetNameFit::Of(
        [&port](const std::string& candidate) { return port.GetStringWidth(StringC(candidate.c_str())); }, *planet,
        row.GetWidth() - 4);
    // The drawing limit is the same width the name was fitted to; change both together.
    Text(port, cx, row.top + 80, StringC(name.c_str()), 1, row.GetWidth() - 4);
    const int32_t habitability = local != nullptr ? local->GetHabitability(*planet) : 0;
    DrawPictureAligned(port, 0, kHabitability + habitability, cx, row.top + 93, kCentred);
    Text(port, cx, row.top + 115, rows::Number(planet->GetMinerals(), 2), 1);
    if (colony == nullptr) {
        // Nobody lives here, so the line shows how many the local player could settle, with null
        // in place of a colony.
        if (local != nullptr) Text(port, cx, row.top + 133, rows::Number(local->ComputeMaxPopulation(*planet, nullptr), 0), 1);
        return;
    }
    const player* owner = colony->GetOwner();
    // One line is built from the present population, a joining word, the most the owner can have
    // here, a blank and the growth times 10.
    StringC population = rows::Number(colony->GetOutput(4), 0);
    population.AppendString(rows::ListText(kJoiningWords, 4));
    population.AppendString(rows::Number(owner->ComputeMaxPopulation(*planet, colony), 0));
    population.AppendString(StringC(" "));
    population.AppendString(rows::Number(colony->GetGrowth() * 10.0, 2));
    Text(port, cx, row.top + 133, population, 1);
    controls::DrawPicture(port, 1000 + owner->GetFlag(), cx - 35, row.top + 6, "PlanetEconomyItem", __LINE__, kFlagPictures);
    // The font and colour are set on the port again after the flag picture, so the texts below
    // don't depend on what the drawing before them left there.
    port.SetFont(font);
    port.SetTextAttributes(0, TextColour(), 0);
    Text(port, cx, row.top + 61, owner->GetName(), 1, row.GetWidth() - 4);
    StringC money = rows::ListText(kMoneyTexts, 0);
    // The cast cuts the fraction off before formatting: an output of 3.78 becomes 37.8 and then
    // 37. The outputs in the loop below are passed on uncut.
    money.AppendString(rows::Number(static_cast<double>(static_cast<int64_t>(colony->GetOutput(0) * 10.0)), 0));
    Text(port, cx, row.top + 151, money, 1);
    // The gaps are 18 and 19 pixels, hence a table instead of a formula. Output 1 uses entry 0,
    // and output 3 lands at 206.
    const int32_t outputRows[] = {169, 187, 206};
    for (int32_t output = 1; output <= 3; ++output) {
        Text(port, cx, row.top + outputRows[output - 1], rows::Number(colony->GetOutput(output) * 10.0, 0), 1);
    }
    Text(port, cx, row.top + 223, rows::Number(colony->GetFunding(), 0), 1);
    const BuildList* list = owner->GetItemBuildMan() != nullptr ? owner->GetItemBuildMan()->GetBuildList(colony->GetBuildList()) : nullptr;
    ORV_ASSERT(list != nullptr);
    if (list != nullptr) Text(port, cx + 1, row.top + 241, list->GetName(), 1);
    if (colony->HasShipyard()) DrawPictureAligned(port, 0, kShipyard, cx + 36, row.top + 36, kCentred);
    const int32_t defences = CountDefences(*colony);
    if (defences > 0) {
        // One pixel for two units, rounded up: 1 unit gives 1, 5 give 3, and 40 reach kMaxBar. The
        // bar's foot is fixed at 26 below the row's top and it grows upwards.
        const int32_t height = (defences + 1) / 2;
        ORV_ASSERT(height >= 1 && height <= kMaxBar);
        port.SetPenColor(kDefenceColour);
        port.FillRect(Rect(cx + 34, row.top + 26 - height, cx + 36, row.top + 26));
    }
}

void PlanetEconomyItem::DrawSelf(DrawPort& port) {
    const Planet* planet = rows::FindPlanet(planetId_);
    if (planet == nullptr) return;
    // The counter runs from 0 to 19 and wraps. It moves before the drawing, so the new frame is
    // the one shown.
    if (IsSelected() || planet->InCombat()) frame_ = (frame_ + 1) % kFrames;
    // The whole card again: a frame drawn over the last would keep its pixels where it is clear.
    Draw(port, GetRect());
}
