// The dialogs the application opens over a game screen, by kind.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>

#include "game/ScreenId.h"

// Every dialog, once: its name, its number, what the debugger and the tests call it, and a screen
// that opens it, over which the showcase and the tests show it. A new dialog is a line here and
// its line in the application's dialog table, which the build checks against this list, so a kind
// cannot be left without the dialog it opens; the tour, the redraw checks and the keys' check walk
// this list.
// The numbers are kept as they are: the showcase's command line and its pictures' names carry
// them. They follow each other with no gap.
#define ORV_DIALOGS(X)                                              \
    X(Message, 22, "Send message", Foreign)                         \
    X(BuildShip, 23, "Build ship", Universe)                        \
    X(Transfer, 24, "Transfer ships", Fleets)                       \
    X(Upgrade, 25, "Upgrade ships", Fleets)                         \
    X(AdvisorReport, 26, "Advisor report", Research)                \
    X(AdvisorAppointment, 27, "Advisor appointment", Research)      \
    X(Espionage, 28, "Espionage mission", Foreign)                  \
    X(Trade, 29, "Trade", Foreign)                                  \
    X(Compare, 30, "Compare empires", Foreign)                      \
    X(Proposal, 31, "Proposal", Foreign)                            \
    /* The question before a destructive order (here Delete Design's), and the notice (ConfirmDlg). */ \
    X(Confirm, 32, "Question", ShipDesign)

enum class DialogKind : int32_t {
    None = 0,
#define ORV_DIALOG_KIND(name, number, title, over) name = number,
    ORV_DIALOGS(ORV_DIALOG_KIND)
#undef ORV_DIALOG_KIND
};

struct DialogInfo {
    DialogKind kind;
    const char* name;
    // A screen that opens it.
    ScreenId over;
};

// Every dialog in the order of its number.
inline constexpr DialogInfo kDialogList[] = {
#define ORV_DIALOG_INFO(name, number, title, over) {DialogKind::name, title, ScreenId::over},
    ORV_DIALOGS(ORV_DIALOG_INFO)
#undef ORV_DIALOG_INFO
};

inline constexpr int32_t kDialogCount = static_cast<int32_t>(std::size(kDialogList));
inline constexpr DialogKind kFirstDialog = kDialogList[0].kind;
inline constexpr DialogKind kLastDialog = kDialogList[kDialogCount - 1].kind;

namespace dialog_list_checks {
constexpr bool NumberedInOrder() {
    for (int32_t i = 0; i < kDialogCount; ++i) {
        if (static_cast<int32_t>(kDialogList[i].kind) != static_cast<int32_t>(kFirstDialog) + i) return false;
    }
    return true;
}
}  // namespace dialog_list_checks
static_assert(dialog_list_checks::NumberedInOrder(), "the dialogs are listed by their numbers, with no gap");
