// Espionage mission rows.
#include "screens/EspionageMissionItem.h"

#include "empire/EspionageMan.h"
#include "empire/EspionageMission.h"
#include "empire/player.h"
#include "screens/RowLookups.h"
#include "shell/DrawPort.h"

namespace {
constexpr int32_t kMissionNames = 15100;
constexpr int32_t kMoneyTexts = 104;
constexpr int32_t kPercentEntry = 4;
constexpr uint8_t kBackground = 0;
}  // namespace

EspionageMissionItem::EspionageMissionItem(const EspionageMission& mission)
    : TextRow(kListWidth, kTextHeight, 1, 9, 255), owner_(mission.GetOwnerPlayer()),
      serial_(mission.GetQueueSerial()) {
    SetAnimated(true);
}

EspionageMission* EspionageMissionItem::GetMission() const {
    const player* owner = rows::FindPlayer(owner_);
    const EspionageMan* espionage = owner != nullptr ? owner->GetEspionageMan() : nullptr;
    return espionage != nullptr ? espionage->FindMissionBySerial(serial_) : nullptr;
}

StringC EspionageMissionItem::GetText() const {
    const EspionageMission* mission = GetMission();
    if (mission == nullptr) return StringC();
    StringC text = rows::ListText(kMissionNames, mission->GetType());
    text.AppendString(StringC(" "));
    text.AppendString(rows::Number(mission->GetProgressPercent(), 0));
    text.AppendString(rows::ListText(kMoneyTexts, kPercentEntry));
    text.AppendString(StringC(" vs. "));
    if (const player* target = rows::FindPlayer(mission->GetTargetPlayer())) text.AppendString(target->GetName());
    return text;
}

void EspionageMissionItem::Draw(DrawPort& port, const Rect& /*rect*/) {
    if (!IsVisible() || !IsPresent()) return;
    // The row is redrawn as the mission is paid, over what it showed before.
    port.SetPenColor(kBackground);
    port.FillRect(GetRect());
    if (Prepare(port) != nullptr) Text(port, GetRect().left + 1, TopBaseline(), GetText());
}
