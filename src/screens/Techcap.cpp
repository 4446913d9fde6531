// The capability lines.
#include "screens/Techcap.h"

#include <cstdio>

#include "empire/ResearchMan.h"
#include "rules/T_Armor.h"
#include "rules/T_Defense.h"
#include "rules/T_Engine.h"
#include "rules/T_Fighter.h"
#include "rules/T_FireControl.h"
#include "rules/T_Range.h"
#include "rules/T_Shield.h"
#include "rules/T_Weapon.h"
#include "foundation/CommaNumber.h"
#include "screens/RowLookups.h"
#include "draw/DrawPort.h"
#include "draw/OrvLook.h"
#include "draw/TextRecord.h"
#include "ui/ColumnText.h"
#include "foundation/StringListId.h"
#include "empire/player.h"

// Lists what a technology can do as rows of label and value. A technology number arrives through
// SetTech or the kShowTech message and is stored; Draw looks it up, has Lines turn it into rows
// according to its class, and paints them downwards. Lines depends on nothing but the technology
// passed in, so it can be called without a pane.
const StringListId Techcap::kLabels{18002, 26, "Techcap: labels"};

namespace {

constexpr uint8_t kLabelColour = 26;
constexpr uint8_t kValueColour = 16;
const StringListId& kJoiningWords = player::kJoiningWords;
// These two are entries of the joining words list, not of the label list.
constexpr int32_t kYes = 7;
constexpr int32_t kNo = 8;

StringC Whole(int32_t value) { return StringC(CommaNumber(value)); }
// A fighter's weapon by name; "None" for none.
StringC WeaponName(int32_t tech) { return tech > 0 ? rows::TechName(tech) : rows::ListText(kJoiningWords, 0); }

}  // namespace

void Techcap::OnCommand(int32_t message, void* data) {
    // Other messages and a null payload leave the shown technology as it is.
    if (message != kShowTech || data == nullptr) return;
    // The payload is 16 bits wide, so it must be read through an int16_t pointer; a wider read
    // would run past the sender's value.
    tech_ = *static_cast<const int16_t*>(data);
    Refresh();
}

// Tests the technology's class one kind at a time, and the first match decides the rows. Their
// order in the vector is their order on the screen, and each number is an index into kLabels, so
// changing that list means changing these numbers too.
std::vector<Techcap::Line> Techcap::Lines(const Tech& tech) {
    // Every label shown has its value beside it.
    if (const auto* t = dynamic_cast<const T_Range*>(&tech)) {
        return {{0, Whole(t->GetRange())}, {1, Whole(t->GetLargestHullFitted())}};
    }
    if (const auto* t = dynamic_cast<const T_Engine*>(&tech)) {
        return {{2, Whole(t->GetSpeed())}, {3, Whole(t->GetManeuver())}};
    }
    if (const auto* t = dynamic_cast<const T_FireControl*>(&tech)) {
        return {{4, Whole(t->GetRating())}, {5, Whole(t->GetAttackBonus())}, {6, Whole(t->GetTargetCount())}};
    }
    if (const auto* t = dynamic_cast<const T_Defense*>(&tech)) {
        return {{7, Whole(t->GetDefense())}};
    }
    if (const auto* t = dynamic_cast<const T_Weapon*>(&tech)) {
        return {{9, Whole(t->GetReloadTime())},
                {10, Whole(t->GetDamageUnder200())},
                {11, Whole(t->GetAccuracy())},
                {14, rows::ListText(kJoiningWords, t->IsGuided() ? kYes : kNo)}};
    }
    if (const auto* t = dynamic_cast<const T_Shield*>(&tech)) {
        return {{15, Whole(t->GetStrength())}, {16, Whole(t->GetAbsorbRate())}, {18, Whole(t->GetRegeneration())}};
    }
    if (const auto* t = dynamic_cast<const T_Fighter*>(&tech)) {
        return {{19, Whole(t->GetSpeed())},
                {20, WeaponName(t->GetWeapon1())},
                {21, WeaponName(t->GetWeapon2())},
                {22, Whole(t->GetDisplayValue())},
                {23, Whole(t->GetStructure())}};
    }
    if (const auto* t = dynamic_cast<const T_Armor*>(&tech)) {
        char factor[32];
        // One decimal is kept, so a factor of 2.5 reads "2.5".
        std::snprintf(factor, sizeof factor, "%.1f", t->GetStructureFactor());
        return {{24, Whole(t->GetLargestHull())}, {25, StringC(factor)}};
    }
    // A kind without figures gives no rows, and Draw then leaves just the background.
    return {};
}

void Techcap::Draw() {
    DrawPort* port = GetPort();
    const Rect frame = GetFrameRect();
    DrawSuperBackground(port, frame);
    // Numbers below 1 stand for no technology and skip the lookup.
    const Tech* tech = tech_ >= 1 ? ResearchMan::FindTech(tech_) : nullptr;
    if (tech == nullptr) return;
    port->SetFont(OrvLook::GetFont(1));
    // The first line sits 12 pixels below the top, and later ones follow every 14.
    int32_t y = frame.top + kLineHeight - 2;
    for (const Line& line : Lines(*tech)) {
        // The value keeps its place at the right; the label gives way before it.
        port->SetTextAttributes(TextRecord::kShadow, kValueColour, 0);
        // Measured before either text is drawn, because the label's right limit depends on it:
        // with the right edge at 200 and a value 30 pixels wide, the value starts at 166 and the
        // label must end kGap before that.
        const int32_t valueLeft = frame.right - 4 - port->GetStringWidth(line.value);
        ColumnText::DrawLine(*port, frame.right - 4, y, line.value, TextRecord::kRight, frame.left + 2, frame.right);
        port->SetTextAttributes(TextRecord::kShadow, kLabelColour, 0);
        ColumnText::DrawLine(*port, frame.left + 2, y, rows::ListText(kLabels, line.label), TextRecord::kLeft, frame.left,
                             line.value.GetLength() == 0 ? frame.right : valueLeft - ColumnText::kGap);
        y += kLineHeight;
    }
}
