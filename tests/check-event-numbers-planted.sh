#!/usr/bin/env bash
# The event-number check refuses each way an event's number has been written by hand where a
# listener hears it, in a small tree beside the game's own list, one planted form at a time, and
# lets the named forms and the numbers that are no events (a picture, a control's id, a comment, a
# text, a number no listener hears) pass.
# Usage: check-event-numbers-planted.sh <event_number_check> <source root> <work folder>
set -euo pipefail
check=$1
root=$2
work=$3
rm -rf "$work"

# A listener's file: the planted lines stand in its OnCommand, whose parameter is "message".
listener() {
  printf '#include "empire/player.h"\n#include "ui/ControlEvents.h"\n\n'
  printf 'void Planted::OnCommand(int32_t message, void* data) {\n%s\n}\n' "$1"
}

failed=0
# <expected: refused|passes> <what> then pairs of <file> <contents>; a refusal must name the last file.
plant() {
  local expected=$1 what=$2 output status=0 last=""
  shift 2
  rm -rf "$work"
  mkdir -p "$work/src/foundation"
  cp "$root/src/foundation/EventCodes.h" "$work/src/foundation/"
  while (($# >= 2)); do
    mkdir -p "$work/$(dirname "$1")"
    printf '%s\n' "$2" >"$work/$1"
    last=$1
    shift 2
  done
  output=$("$check" "$work" 2>&1) || status=$?
  if [[ $expected == refused && ($status -eq 0 || $output != *"$last:"*) ]]; then
    echo "not refused: $what"
    echo "$output"
    failed=1
  elif [[ $expected == passes && $status -ne 0 ]]; then
    echo "refused, though no event is written by number: $what"
    echo "$output"
    failed=1
  fi
}

# Numbers in every spelling, where a listener hears them.
plant refused "a case label" src/screens/Planted.cpp "$(listener 'switch (message) { case 1010: break; }')"
plant refused "a hex number" src/screens/Planted.cpp "$(listener 'switch (message) { case 0x3F2: break; }')"
plant refused "an octal number" src/screens/Planted.cpp "$(listener 'switch (message) { case 01762: break; }')"
plant refused "a binary number" src/screens/Planted.cpp "$(listener 'switch (message) { case 0b1111110010: break; }')"
plant refused "digit separators and a suffix" src/screens/Planted.cpp "$(listener "if (message == 1'033u) Refresh();")"
plant refused "a comparison the number first" src/screens/Planted.cpp "$(listener 'if (1033 != message) return;')"
plant refused "a macro" src/screens/Planted.cpp "#define SHIP_ADDED 1010
$(listener 'switch (message) { case SHIP_ADDED: break; }')"
plant refused "a macro with a parameter" src/screens/Planted.cpp "#define MODEL_EVENT(n) (1000 + (n))
$(listener 'switch (message) { case MODEL_EVENT(10): break; }')"
plant refused "a listener's own enum" src/screens/Planted.cpp "enum Heard : int32_t { kShip = 1010 };
$(listener 'switch (message) { case Heard::kShip: break; }')"
plant refused "an enumerator counted on from a number" src/screens/Planted.cpp "enum Heard { kFleetEntered = 1009, kShip };
$(listener 'switch (message) { case kShip: break; }')"
plant refused "a scoped enum cast to int" src/screens/Planted.cpp "enum class Heard { kShip = 1010 };
$(listener 'if (message == static_cast<int>(Heard::kShip)) Refresh();')"
plant refused "a C cast of a number" src/screens/Planted.cpp "$(listener 'switch (message) { case (int32_t)1010L: break; }')"
plant refused "a constant of the file's own" src/screens/Planted.cpp "constexpr int32_t kMine = 1027;
$(listener 'switch (message) { case kMine: break; }')"
plant refused "a constant of a header of its own" \
  src/screens/PlantedEvents.h "#pragma once
namespace heard { inline constexpr int32_t kEmpire{1027}; }" \
  src/screens/Planted.cpp "#include \"screens/PlantedEvents.h\"
$(listener 'if (message == heard::kEmpire) Refresh();')"
plant refused "a constexpr function" src/screens/Planted.cpp "constexpr int32_t Ship() { return 1010; }
$(listener 'switch (message) { case Ship(): break; }')"
plant refused "a sum of numbers" src/screens/Planted.cpp "$(listener 'switch (message) { case 1000 + 10: break; }')"
plant refused "a sum ending in an event" src/screens/Planted.cpp "$(listener 'if (message == 1 + player::kShipAdded) Refresh();')"
plant refused "a sum starting with an event" src/screens/Planted.cpp "$(listener 'switch (message) { case player::kShipAdded + 1: break; }')"
plant refused "an event's name in a cast and a sum" src/screens/Planted.cpp \
  "int32_t Next() { return 1 + static_cast<int32_t>(controls::kPointerOver); }"
plant refused "a table of numbers" src/screens/Planted.cpp "constexpr int32_t kHeard[] = {1010, 1011};
$(listener 'for (int32_t heard : kHeard) { if (heard == message) Refresh(); }')"
plant refused "a container of numbers searched" src/screens/Planted.cpp "const std::set<int32_t> kWatched{3001, 3002};
$(listener 'if (kWatched.count(message) != 0) ShowHelp();')"
plant refused "a parameter not named message" src/screens/Planted.cpp \
  'void Planted::OnCommand(int32_t code, void*) { if (code == 1033) Refresh(); }'
plant refused "a function handed the message" src/screens/Planted.cpp "$(listener 'Follow(message);')
void Planted::Follow(int32_t what) { if (what == 1033) Refresh(); }"
plant refused "a local copy of the message" src/screens/Planted.cpp "$(listener 'const int32_t heard = message;
if (heard == 1033) Refresh();')"
plant refused "a member keeping the message" src/screens/Planted.cpp "$(listener 'last_ = message;')
void Planted::Draw() { if (last_ == 1033) DrawStats(); }"
plant refused "the message returned from a function" src/screens/Planted.cpp "$(listener 'last_ = message;')
int32_t Planted::Last() const { return last_; }
void Planted::Draw() { if (Last() == 1033) DrawStats(); }"
plant refused "the message handed through a function" src/screens/Planted.cpp "int32_t Same(int32_t what) { return what; }
$(listener 'const int32_t heard = Same(message);
if (heard == 1010) Refresh();')"
plant refused "the message kept in a local struct" src/screens/Planted.cpp "struct Seen { int32_t what; void* data; };
$(listener 'const Seen seen{message, data};
if (seen.what == 1033) Refresh();')"
plant refused "a struct keeping the message handed on" src/screens/Planted.cpp "struct Seen { int32_t what; };
void Planted::Show(const Seen& seen) { if (seen.what == 1033) Refresh(); }
$(listener 'const auto seen = Seen{message};
Show(seen);')"
plant refused "a switch on the message less a number" src/screens/Planted.cpp \
  "$(listener 'switch (message - 1000) { case 10: break; }')"
plant refused "the message less a number compared" src/screens/Planted.cpp \
  "$(listener 'if (message - 1030 == 3) Refresh();')"
plant refused "arithmetic on the message the check cannot undo" src/screens/Planted.cpp \
  "$(listener 'if (message % 1000 == 10) Refresh();')"
plant refused "a std::function handler" src/screens/Planted.cpp "$(listener 'handler_(message);')
Planted::Planted() { handler_ = [this](int32_t what) { if (what == 1033) Refresh(); }; }"
plant refused "a local handler" src/screens/Planted.cpp "$(listener 'const auto hear = [&](int32_t what) { return what == 1033; };
if (hear(message)) Refresh();')"
plant refused "the message's address handed out" src/screens/Planted.cpp "$(listener 'Keep(&message);')"
plant refused "a constant given its number in brackets" src/screens/Planted.cpp "static const int32_t k(1010);
$(listener 'switch (message) { case k: break; }')"
plant refused "a number sent to a listener" tests/screens/PlantedTest.cpp 'TEST(Planted, Hears) { screen->OnCommand(3002, nullptr); }'
plant refused "an event's number sent as a control's id" src/ui/Planted.cpp 'void Planted::Click() { BroadcastId(1010, nullptr); }'
plant refused "a test's heard messages" \
  tests/screens/Heard.h "#pragma once
struct Heard : CommandListener {
    void OnCommand(int32_t message, void*) override { messages.push_back(message); }
    std::vector<int32_t> messages;
};" \
  tests/screens/PlantedTest.cpp "#include \"screens/Heard.h\"
TEST(Planted, Hears) { EXPECT_EQ(heard.messages, (std::vector<int32_t>{3001, 3002})); }"
plant refused "a copy of an event with a number" src/screens/Planted.hpp 'constexpr int32_t kShipAdded{1010};'
plant refused "an enumerator named as an event" src/screens/Planted.inc 'enum Event : int32_t { kStatsSampled = 4033 };'
plant refused "an event made outside the list" src/screens/Planted.cpp 'constexpr Event kMine = EventList::Listed<1010>();'
plant refused "a number cast to an event" src/screens/Planted.cpp 'const Event mine = std::bit_cast<Event>(1010);'

# Named events, and numbers that are no events or that no listener hears.
plant passes "an event by name" src/screens/Planted.cpp "$(listener 'switch (message) { case player::kShipAdded: break; }
if (message == controls::kPointerOver) ShowHelp(true, data);')"
plant passes "a name for an event" src/screens/Planted.cpp "constexpr int32_t kMine = player::kShipAdded;
$(listener 'switch (message) { case kMine: break; }')"
plant passes "control ids counted from the first" src/screens/Planted.cpp "enum : int32_t { kFirstRow = 24150 };
$(listener 'if (message >= kFirstRow && message < kFirstRow + 6) Pick(message - kFirstRow);
switch (message - kFirstRow) { case 2: break; }')"
plant passes "the message handed to functions it can follow" src/screens/Planted.cpp "struct Seen { int32_t what; };
$(listener 'Post(std::to_string(message));
const Seen seen{message};
Follow(seen.what);')
void Planted::Follow(int32_t what) { if (what == player::kShipAdded) Refresh(); }"
plant passes "a control's id" src/screens/Planted.cpp "enum : int32_t { kOkButton = 24150 };
$(listener 'switch (message) { case kOkButton: break; }')"
plant passes "numbers no listener hears" src/screens/Planted.cpp "constexpr int32_t kBackPicture = 1011;
$(listener 'DrawPicture(port, 1000 + flag);')
bool Big(int32_t value) { return value > 1000; }
const int32_t kTable[] = {1010, 1011};"
plant passes "numbers in a comment and a text" src/screens/Planted.cpp \
  "$(listener 'Post("1022.3: case 1010: message == 1033"); // case 1010: message == 1033')"
plant passes "a member of something heard" tests/screens/PlantedTest.cpp 'TEST(Planted, Hears) { screen->OnCommand(c.button, nullptr); }'

((failed == 0)) && echo "every planted form is refused and every named one passes"
exit $failed
