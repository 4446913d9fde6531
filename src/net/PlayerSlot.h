// The session's record of one player before the game starts: the choices it committed in the
// waiting room and its name.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

class PlayerSlot {
public:
    static constexpr uint8_t kUnset = 255;
    static constexpr int32_t kNameBytes = 16;
    // A name keeps at most 15 characters and its end.
    static constexpr int32_t kMaxNameLength = kNameBytes - 1;
    // Session information: ship style, flag, species, name.
    static constexpr int32_t kSessionRecordBytes = 19;
    // Commit: flag, ship style, species, name.
    static constexpr int32_t kCommitBytes = 19;

    PlayerSlot() = default;

    void Reset();
    void SetName(std::string_view name);
    std::string GetName() const;

    void WriteSessionRecord(uint8_t* out) const;
    void ReadSessionRecord(const uint8_t* in);
    void WriteCommit(uint8_t* out) const;
    void ReadCommit(const uint8_t* in);

    uint8_t flag = kUnset;
    uint8_t shipStyle = kUnset;
    uint8_t species = kUnset;
    uint8_t used = 0;

private:
    void ReadName(const uint8_t* in);

    std::array<char, kNameBytes> name_{};
};
