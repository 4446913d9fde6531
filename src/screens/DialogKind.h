// The dialogs the application opens over a game screen, by kind.
#pragma once

#include <cstdint>

// The numbers are kept as they are: the showcase's command line and its pictures' names carry
// them.
enum class DialogKind : int32_t {
    None = 0,
    Message = 22,
    BuildShip = 23,
    Transfer = 24,
    Upgrade = 25,
    AdvisorReport = 26,
    AdvisorAppointment = 27,
    Espionage = 28,
    Trade = 29,
    Compare = 30,
    Proposal = 31,
    // The question before a destructive order (ConfirmDlg).
    Confirm = 32,
};
