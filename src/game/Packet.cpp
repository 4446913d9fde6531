// Reports of refused packets.
#include "game/Packet.h"

#include <cstdio>

#include "foundation/Report.h"

// Null texts print as empty, and snprintf cuts an overlong report to fit the buffer.
bool Packet::Refuse(const char* why, const char* file, int line) {
    char text[512];
    std::snprintf(text, sizeof text, "Packet refused in %s @ line %i: %s\n", file ? file : "", line,
                  why ? why : "");
    DebugReport(ReportType::Assert, text);
    return false;
}
