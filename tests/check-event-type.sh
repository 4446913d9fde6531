#!/usr/bin/env bash
# A broadcaster takes only the list's events: each planted way of sending a number as an event
# fails to compile, and the same file sending events by name and a control's id compiles (so a
# failure is the event's type at work, not a broken file).
# Usage: check-event-type.sh <C++ compiler> <source root> <work folder>
set -euo pipefail
cxx=$1
root=$2
work=$3
rm -rf "$work"
mkdir -p "$work"

failed=0
# <expected: refused|compiles> <what> <lines before the function> <the sending line>
plant() {
  local expected=$1 what=$2 before=$3 send=$4 status=0 output
  cat >"$work/Planted.cpp" <<EOF
#include "empire/player.h"
#include "ui/ControlEvents.h"
$before
void Send(Broadcaster& sender, player& owner) {
    (void)owner;
    $send
}
EOF
  output=$("$cxx" -std=c++20 -fsyntax-only -I "$root/src" "$work/Planted.cpp" 2>&1) || status=$?
  if [[ $expected == refused && $status -eq 0 ]]; then
    echo "compiles, though it sends a number as an event: $what"
    failed=1
  elif [[ $expected == compiles && $status -ne 0 ]]; then
    echo "does not compile: $what"
    echo "$output" | head -20
    failed=1
  fi
}

plant refused "a number" "" "sender.Broadcast(1010, nullptr);"
plant refused "a hex number" "" "sender.Broadcast(0x3F2, nullptr);"
plant refused "a macro" "#define SHIP_ADDED 1010" "sender.Broadcast(SHIP_ADDED, nullptr);"
plant refused "a listener's own enum" "enum Heard : int32_t { kShip = 1010 };" "sender.Broadcast(Heard::kShip, nullptr);"
plant refused "a scoped enum of its own" "enum class Heard : int32_t { kShip = 1010 };" "sender.Broadcast(Heard::kShip, nullptr);"
plant refused "a cast to int" "" "sender.Broadcast(static_cast<int32_t>(player::kShipAdded), nullptr);"
plant refused "a sum starting with an event" "" "sender.Broadcast(player::kShipAdded + 1, nullptr);"
plant refused "a sum ending in an event" "" "sender.Broadcast(1 + controls::kPointerOver, nullptr);"
plant refused "a constant of its own" "constexpr int32_t kMine = 1027;" "sender.Broadcast(kMine, nullptr);"
plant refused "an event made from a number" "" "sender.Broadcast(Event{1010}, nullptr);"
plant refused "a number cast to an event" "" "sender.Broadcast(static_cast<Event>(1010), nullptr);"
plant refused "a number no event has" "" "sender.Broadcast(EventList::Listed<42>(), nullptr);"
plant compiles "events by name and a control's id" "" \
  "sender.Broadcast(player::kShipAdded, nullptr); sender.Broadcast(controls::kPointerOver, nullptr); sender.BroadcastId(24150, nullptr);"

((failed == 0)) && echo "every number sent as an event fails to compile, and events by name compile"
exit $failed
