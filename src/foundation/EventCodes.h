// Every event number a broadcaster sends, in one list the build checks: a listener hears many
// broadcasters, so two events of one number would have it read one's data as the other's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>

// One list per sender, each line an event's name in its sender's scope and its number; the
// sender takes its names from here (ORV_EVENT_MEMBER). A control's click, a list's selection and
// a value control's change broadcast the ids of the window layouts instead (BroadcastId).
// 1000 to 1110 are the model's and the game screens' events, 3001 to 3009 the controls' and the
// message bar's, 3010 to 3026 the network's; 3030 on are the controls' own beyond those.

#define ORV_PLAYER_EVENTS(X)        \
    X(kCurrentSectorChanged, 1003)  \
    X(kSelectionChanged, 1004)      \
    X(kDesignAdded, 1006)           \
    X(kDesignRemoved, 1007)         \
    X(kDesignChanged, 1008)         \
    X(kFleetEnteredSector, 1009)    \
    X(kShipAdded, 1010)             \
    X(kShipRemoved, 1011)           \
    X(kFleetAdded, 1012)            \
    X(kFleetRemoved, 1013)          \
    X(kMissionAdded, 1023)          \
    X(kMissionRemoved, 1024)        \
    X(kEconomyUpdated, 1025)        \
    X(kFundsShort, 1026)            \
    X(kColonyFounded, 1028)         \
    X(kColonyLost, 1029)            \
    X(kSectorExplored, 1030)        \
    X(kSettingsChanged, 1031)       \
    X(kBuildOrder, 1032)            \
    X(kStatsSampled, 1033)          \
    X(kPersonelChanged, 1034)       \
    X(kProposalsChanged, 1035)      \
    X(kInstallationLost, 1036)      \
    X(kInstallationFinished, 1037)  \
    X(kImprovementDestroyed, 1038)  \
    X(kImprovementFinished, 1039)   \
    X(kEvent1040, 1040)             \
    X(kShipLaunched, 1041)          \
    X(kProjectStarted, 1105)        \
    X(kResearchProgress, 1106)      \
    X(kEvent1107, 1107)             \
    X(kTechAcquired, 1108)          \
    X(kAllocationChanged, 1110)

// The game's: a battle began (the battle as data) or ended.
#define ORV_GAME_EVENTS(X)      \
    X(kBattleAddedEvent, 1015)  \
    X(kBattleRemovedEvent, 1016)

// An empire's, after every treaty change, on every machine.
#define ORV_EMPIRE_EVENTS(X) X(kChangedEvent, 1027)

// A battle's.
#define ORV_COMBAT_EVENTS(X)        \
    X(kShipRemovedEvent, 1017)      \
    X(kOrbitalRemovedEvent, 1018)   \
    X(kMineRemovedEvent, 1019)      \
    X(kSoundEvent, 1022)

// The network manager's, to the network screens.
#define ORV_NET_EVENTS(X)                                                                              \
    X(kNetEventQueryReply, 3010)                                                                       \
    X(kNetEventJoined, 3011)                                                                           \
    X(kNetEventCommitAccepted, 3012)                                                                   \
    X(kNetEventCommitRefused, 3013)                                                                    \
    X(kNetEventAllCommitted, 3014)                                                                     \
    X(kNetEventSessionFull, 3015)                                                                      \
    X(kNetEventPlayerLeft, 3016)                                                                       \
    X(kNetEventWrongPassword, 3017)                                                                    \
    X(kNetEventHostClosed, 3018)                                                                       \
    X(kNetEventText, 3019)                                                                             \
    X(kNetEventPlayerCount, 3020)                                                                      \
    /* The machines' games differ: the game stops; the data is the message text (const char*). */   \
    X(kNetEventLostSync, 3021)                                                                         \
    /* A machine of the running game went silent or left: the game stops; the data is the message  \
       text (const char*), naming the machine. */                                                      \
    X(kNetEventPeerGone, 3022)                                                                         \
    /* The host checked a wrong answer, or the number of joins it makes wait changed: the data is  \
       the one line (const char*) that tells the host's player both. Also the line that tells of   \
       a join of another network version refused (both versions named). */                             \
    X(kNetEventJoinRefused, 3023)                                                                      \
    /* The host takes no answers from this joining machine for a while (too many wrong passwords   \
       of late): the data is the refusal (its sequence field the seconds). The join asks again by  \
       itself once the wait is over; NetMan::GetJoinWait says how long is left. */                     \
    X(kNetEventJoinWaits, 3024)                                                                        \
    /* The join gave up: the host gave no seat within the join's patience. The data is the reason  \
       (const char*), also NetMan::GetStopMessage. */                                                  \
    X(kNetEventJoinGivenUp, 3025)                                                                      \
    /* The host runs another network version and refused the join: the data is the refusal (its    \
       first field the host's version); NetMan::GetStopMessage names both versions. */                 \
    X(kNetEventOtherVersion, 3026)                                                                     \
    /* The host plays another game (its build's rules or its data differ) and refused the join:    \
       the data is the refusal; NetMan::GetStopMessage names what differs, both sides. */              \
    X(kNetEventOtherGame, 3027)

// The controls', beside their own ids.
#define ORV_CONTROL_EVENTS(X)                                                                    \
    X(kPointerOver, 3001)       /* data: the control's id (int32) */                             \
    X(kPointerLeft, 3002)       /* no data */                                                    \
    X(kHighlightOn, 3003)       /* no data */                                                    \
    X(kHighlightOff, 3004)      /* no data */                                                    \
    X(kTextChanged, 3005)       /* a text entry's text, or a click label's click */              \
    X(kPressHighlightOn, 3007)  /* data: the hot spot's id */                                    \
    X(kPressHighlightOff, 3008)                                                                  \
    /* A text entry's Enter, after its kTextChanged: the text is given, as a button would give \
       it. Data: the entry's id (int32). */                                                      \
    X(kTextEntered, 3030)                                                                        \
    X(kListExceedsFrame, 1101)                                                                   \
    X(kListFitsFrame, 1102)                                                                      \
    X(kSortColumnChosen, 1103)  /* data: the column's sort code (int32) */                       \
    X(kRowDropped, 1104)        /* data: the row the dragged rows go before, or null */

// The message bar's: a new message (the message as data), and unfolded or folded (a byte, 1
// unfolded or dialog mode, 0 folded).
#define ORV_MESSAGE_BAR_EVENTS(X)  \
    X(kNewMessageEvent, 3006)      \
    X(kFoldEvent, 3009)

// The combat view's (and the combat map's, which moves the view).
#define ORV_COMBAT_VIEW_EVENTS(X)  \
    X(kOriginChanged, 1000)        \
    X(kSelectionChanged, 1020)     \
    X(kModeChanged, 1021)

// The map's, after every order click.
#define ORV_MAP_EVENTS(X) X(kOrderGiven, 1014)

// A research slot's, with the slot's technology.
#define ORV_RESEARCH_SLOT_EVENTS(X) X(kSlotClicked, 1109)

// Every sender's list: the one the build checks.
#define ORV_EVENTS(X)              \
    ORV_PLAYER_EVENTS(X)           \
    ORV_GAME_EVENTS(X)             \
    ORV_EMPIRE_EVENTS(X)           \
    ORV_COMBAT_EVENTS(X)           \
    ORV_NET_EVENTS(X)              \
    ORV_CONTROL_EVENTS(X)          \
    ORV_MESSAGE_BAR_EVENTS(X)      \
    ORV_COMBAT_VIEW_EVENTS(X)      \
    ORV_MAP_EVENTS(X)              \
    ORV_RESEARCH_SLOT_EVENTS(X)

namespace event_codes {

inline constexpr int32_t kNumbers[] = {
#define ORV_EVENT_NUMBER(name, number) number,
    ORV_EVENTS(ORV_EVENT_NUMBER)
#undef ORV_EVENT_NUMBER
};

constexpr bool AllDistinct() {
    for (size_t i = 0; i < std::size(kNumbers); ++i) {
        for (size_t j = i + 1; j < std::size(kNumbers); ++j) {
            if (kNumbers[i] == kNumbers[j]) return false;
        }
    }
    return true;
}

constexpr bool IsListed(int32_t number) {
    for (int32_t listed : kNumbers) {
        if (listed == number) return true;
    }
    return false;
}

}  // namespace event_codes

static_assert(event_codes::AllDistinct(), "two events share a number: a listener would take one for the other");

// An event of the list. Only the list makes one, so a broadcaster takes no number written by hand,
// no cast and no other enum as an event. A listener hears it as its number, beside the ids the
// controls broadcast (CommandListener::OnCommand): the name stands as a case label or in a
// comparison there as it is.
class Event {
public:
    constexpr operator int32_t() const { return number_; }

private:
    friend struct EventList;
    explicit constexpr Event(int32_t number) : number_(number) {}

    int32_t number_;
};

struct EventList {
    template <int32_t number>
    static consteval Event Listed() {
        static_assert(event_codes::IsListed(number), "no event of the list has this number");
        return Event(number);
    }
};

// A sender's events, in its class (ORV_GAME_EVENTS(ORV_EVENT_MEMBER)) or its namespace
// (ORV_CONTROL_EVENTS(ORV_EVENT_CONSTANT)).
#define ORV_EVENT_MEMBER(name, number) static constexpr Event name = EventList::Listed<number>();
#define ORV_EVENT_CONSTANT(name, number) inline constexpr Event name = EventList::Listed<number>();
