// Espionage mission rows.
#include "screens/EspionageMissionItem.h"

#include "empire/EspionageMan.h"
#include "empire/EspionageMission.h"
#include "empire/player.h"
#include "foundation/CommaNumber.h"
#include "screens/RowLookups.h"
#include "draw/DrawPort.h"
#include "draw/Gxfont.h"
#include "foundation/StringListId.h"
#include "screens/ScreenTexts.h"

namespace {
// Shows one queued espionage mission as a line of text. The row keeps just the owner's index and
// the mission's serial; Draw resolves them through GetMission and has Describe build the text, so
// progress is current at each repaint.
const StringListId kMissionNames{15100, EspionageMission::kTypeCount, "EspionageMissionItem: mission names"};
const StringListId& kMoneyTexts = screen_texts::kMoneyTexts;
constexpr int32_t kPercentEntry = 4;
}  // namespace

EspionageMissionItem::EspionageMissionItem(int32_t owner, uint32_t serial)
    : TextRow(kListWidth, kTextHeight, 1, kListText), owner_(owner), serial_(serial) {
    SetAnimated(true);
}

// A missing player, a missing EspionageMan and an unknown serial all end in null, which callers
// treat as a mission that is gone.
EspionageMission* EspionageMissionItem::GetMission() const {
    const player* owner = rows::FindPlayer(owner_);
    const EspionageMan* espionage = owner != nullptr ? owner->GetEspionageMan() : nullptr;
    return espionage != nullptr ? espionage->FindMissionBySerial(serial_) : nullptr;
}

// Joins the mission's name, its progress and the target's name. When the target cannot be found
// the text simply ends after " vs. ".
StringC EspionageMissionItem::Describe(const EspionageMission& mission) {
    StringC text = rows::ListText(kMissionNames, mission.GetType());
    text.AppendString(StringC(" "));
    text.AppendNumber(CommaNumber(mission.GetProgressPercent()));
    text.AppendString(rows::ListText(kMoneyTexts, kPercentEntry));
    text.AppendString(StringC(" vs. "));
    if (const player* target = rows::FindPlayer(mission.GetTargetPlayer())) text.AppendString(target->GetName());
    return text;
}

void EspionageMissionItem::Draw(DrawPort& port, const Rect& /*rect*/) {
    const EspionageMission* mission = GetMission();
    if (!IsVisible() || mission == nullptr) return;
    // The row is filled before the text is drawn, so digits of an earlier percentage do not show
    // through.
    port.SetPenColor(0);
    port.FillRect(GetRect());
    Gxfont* font = Prepare(port);
    if (font == nullptr) return;
    Text(port, GetRect().left + 1, TopBaseline(), Describe(*mission));
}
