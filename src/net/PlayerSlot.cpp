// Player slots and their two wire records.
#include "net/PlayerSlot.h"

#include <algorithm>
#include <cstring>

// Copies a player's choices and name to and from two 19-byte layouts that differ in whether ship
// style or flag comes first, so each write pairs with its own read; used travels in neither.
void PlayerSlot::Reset() { *this = PlayerSlot(); }

void PlayerSlot::SetName(std::string_view name) {
    // Clearing first removes a longer old name and keeps the last byte zero, where GetName must
    // stop.
    name_.fill(0);
    const size_t size = std::min<size_t>(name.size(), kMaxNameLength);
    std::memcpy(name_.data(), name.data(), size);
}

std::string PlayerSlot::GetName() const { return std::string(name_.data()); }

void PlayerSlot::ReadName(const uint8_t* in) {
    // A name of 16 characters without its end arrives cut to 15.
    name_.fill(0);
    for (int32_t i = 0; i < kMaxNameLength && in[i] != 0; ++i) name_[static_cast<size_t>(i)] = static_cast<char>(in[i]);
}

void PlayerSlot::WriteSessionRecord(uint8_t* out) const {
    out[0] = shipStyle;
    out[1] = flag;
    out[2] = species;
    // Sends all 16 name bytes, trailing zeros included, as bytes 3 to 18.
    std::memcpy(out + 3, name_.data(), kNameBytes);
}

void PlayerSlot::ReadSessionRecord(const uint8_t* in) {
    shipStyle = in[0];
    flag = in[1];
    species = in[2];
    ReadName(in + 3);
}

void PlayerSlot::WriteCommit(uint8_t* out) const {
    out[0] = flag;
    out[1] = shipStyle;
    out[2] = species;
    std::memcpy(out + 3, name_.data(), kNameBytes);
}

void PlayerSlot::ReadCommit(const uint8_t* in) {
    flag = in[0];
    shipStyle = in[1];
    species = in[2];
    ReadName(in + 3);
}
