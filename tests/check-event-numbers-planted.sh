#!/usr/bin/env bash
# The event-number check refuses each way a number of the list has been written by hand, in a
# small tree of one planted file beside the game's own list, and lets the named forms and the
# numbers that are no events (a picture, a control's id, a comment, a text) pass.
# Usage: check-event-numbers-planted.sh <source root> <work folder>
set -euo pipefail
root=$1
work=$2
check=$root/tests/check-event-numbers.sh
rm -rf "$work"
mkdir -p "$work/src/foundation"
cp "$root/src/foundation/EventCodes.h" "$work/src/foundation/"

# Each case: the file planted, whether the check must refuse it (and name its line 3), and the code.
cases=(
  "src/screens/Planted.cpp|refused|case 1010:"
  "src/screens/Planted.cpp|refused|case player::kShipAdded + 1:"
  "src/screens/Planted.cpp|refused|if (message == 1033) Refresh();"
  "src/screens/Planted.cpp|refused|if (1033 != message) return;"
  "src/screens/Planted.cpp|refused|Broadcast(3001, &id);"
  "tests/screens/PlantedTest.cpp|refused|screen->OnCommand(3002, nullptr);"
  "tests/screens/PlantedTest.cpp|refused|EXPECT_EQ(heard_.messages, (std::vector<int32_t>{3001, 3002}));"
  "src/screens/Planted.cpp|refused|constexpr int32_t kShipAdded = 1010;"
  "src/screens/Planted.hpp|refused|constexpr int32_t kShipAdded{1010};"
  "src/screens/Planted.inc|refused|constexpr int32_t kStatsSampled = 1033;"
  "src/screens/Planted.cpp|refused|enum Event : int32_t { kStatsSampled = 4033 };"
  "src/screens/Planted.cpp|refused|int32_t Next() { return controls::kPointerOver - 1; }"
  "src/screens/Planted.cpp|passes|case player::kShipAdded:"
  "src/screens/Planted.cpp|passes|if (message == controls::kPointerOver) ShowHelp(true, id);"
  "src/screens/Planted.cpp|passes|constexpr int32_t kBackPicture = 1011;"
  "src/screens/Planted.cpp|passes|DrawPicture(port, 1000 + flag); // case 1010: is no order"
  "src/screens/Planted.cpp|passes|Post(\"1022.3: case 1010: message == 1033\");"
)
# A constant of the file's own that holds an event's number is refused where it is heard, even
# under a name of its own.
declare -A heardBy=(
  ["src/screens/PlantedHeard.cpp"]=$'constexpr int32_t kEmpireChanged = 1027;\nvoid Hear(int32_t message) {\nswitch (message) { case kEmpireChanged: break; }\n}'
)

failed=0
run() {  # <file> <expected> <contents>
  local file=$1 expected=$2 contents=$3 output status=0
  rm -rf "$work/src/screens" "$work/tests"
  mkdir -p "$work/$(dirname "$file")"
  printf '// planted\n\n%s\n' "$contents" >"$work/$file"
  output=$("$check" "$work" 2>&1) || status=$?
  if [[ $expected == refused && ($status -eq 0 || $output != *"$file:"*) ]]; then
    echo "not refused ($file): $contents"
    echo "$output"
    failed=1
  elif [[ $expected == passes && $status -ne 0 ]]; then
    echo "refused, though it names no event by number ($file): $contents"
    echo "$output"
    failed=1
  fi
}
for entry in "${cases[@]}"; do
  IFS='|' read -r file expected contents <<<"$entry"
  run "$file" "$expected" "$contents"
done
for file in "${!heardBy[@]}"; do run "$file" refused "${heardBy[$file]}"; done
((failed == 0)) && echo "every planted form is refused and every named one passes"
exit $failed
