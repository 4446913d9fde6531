// Event numbers the controls broadcast beside their own ids and message ids.
#pragma once

#include <cstdint>

namespace controls {

constexpr int32_t kPointerOver = 3001;      // data: the control's id (int32)
constexpr int32_t kPointerLeft = 3002;      // no data
constexpr int32_t kHighlightOn = 3003;      // no data
constexpr int32_t kHighlightOff = 3004;     // no data
constexpr int32_t kTextChanged = 3005;      // a text entry's text, or a click label's click
constexpr int32_t kPressHighlightOn = 3007; // data: the hot spot's id
constexpr int32_t kPressHighlightOff = 3008;
// A text entry's Enter, after its kTextChanged: the text is given, as a button would give it.
constexpr int32_t kTextEntered = 3010;      // data: the entry's id (int32)

constexpr int32_t kListExceedsFrame = 1101;
constexpr int32_t kListFitsFrame = 1102;
constexpr int32_t kSortColumnChosen = 1103;  // data: the column's sort code (int32)
constexpr int32_t kRowDropped = 1104;        // data: the row the dragged rows go before, or null

}  // namespace controls
