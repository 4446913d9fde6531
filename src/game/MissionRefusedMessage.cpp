// The message of an espionage mission that was not launched.
#include "game/MissionRefusedMessage.h"

#include <memory>

#include "empire/EspionageMission.h"
#include "empire/player.h"
#include "foundation/Strutil.h"
#include "game/P_Espionage.h"

MissionRefusedMessage::MissionRefusedMessage(int32_t type, int32_t refusal) : title_(EspionageMission::TitleOf(type)), refusal_(refusal) {
    SetScreen(ScreenId::Foreign);
    DeferText();
}

void MissionRefusedMessage::PostTo(const player& owner, int32_t type, int32_t refusal) {
    if (owner.IsLocal()) Post(std::make_unique<MissionRefusedMessage>(type, refusal));
}

void MissionRefusedMessage::ComposeText(StringC& text) const {
    // Short enough for the bar's line: the mission's title ("Sabotage Ship:") and the reason.
    text = title_;
    text.AppendChar(' ');
    StringC reason;
    GetString(reason, P_Espionage::kRefusalTexts, refusal_ - 1);
    text.AppendString(reason);
}

void MissionRefusedMessage::GoTo() { OpenScreen(); }
