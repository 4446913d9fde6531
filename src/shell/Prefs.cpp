// The preferences and their file.
#include "shell/Prefs.h"

#include "game/AppState.h"
#include "game/GameTimer.h"
#include "platform/HostFile.h"

namespace {
// Keeps five bytes in memory, byte 0 the game speed and bytes 1 to 4 the options, and moves them
// to and from a file. While a game timer exists, its speed takes precedence over the stored one:
// reads ask the timer, and changes go to both. FollowClock brings the stored speed into line after
// the timer was changed elsewhere. Changes reach the disk only through Save.
void PassSpeedOn(uint8_t speed) {
    if (GameTimer* timer = GetGameTimer()) timer->SetSpeed(speed);
}
}  // namespace

void Prefs::Load() {
    const std::string path = platform::ResolvePath(kFileName);
    if (!platform::HostFile::Exists(path)) {
        platform::HostFile created;
        created.Open(path, false, true);
        return;
    }
    platform::HostFile file;
    if (!file.Open(path, true, false)) return;
    for (uint8_t& byte : bytes_) {
        // Read into a local first, so a failed read leaves the byte as it was. A file of three
        // bytes replaces the speed and options 0 and 1 only.
        uint8_t value = 0;
        if (file.Read(&value, 1) != 1) break;
        byte = value;
    }
}

bool Prefs::Save() const {
    const std::string path = platform::ResolvePath(kFileName);
    const std::string temporary = path + ".new";
    {
        platform::HostFile file;
        if (!file.Open(temporary, false, true) || !file.Truncate(0)) return false;
        // The block ends the file object's life before the rename below, which needs the finished
        // file.
        if (file.Write(bytes_.data(), static_cast<int64_t>(bytes_.size())) != static_cast<int64_t>(bytes_.size())) {
            file.Close();
            platform::HostFile::Delete(temporary);
            return false;
        }
    }
    return platform::HostFile::Rename(temporary, path);
}

uint8_t Prefs::GetGameSpeed() const {
    if (const GameTimer* timer = GetGameTimer()) return timer->GetSpeed();
    return bytes_[0];
}

void Prefs::SetGameSpeed(uint8_t speed) {
    if (speed > GameTimer::kFastestSpeed) return;
    PassSpeedOn(speed);
    bytes_[0] = speed;
}

void Prefs::SpeedUp() {
    const uint8_t speed = GetGameSpeed();
    if (speed >= GameTimer::kFastestSpeed) return;
    SetGameSpeed(static_cast<uint8_t>(speed + 1));
}

void Prefs::SlowDown() {
    const uint8_t speed = GetGameSpeed();
    if (speed == 0) return;
    SetGameSpeed(static_cast<uint8_t>(speed - 1));
}

bool Prefs::FollowClock() {
    const GameTimer* timer = GetGameTimer();
    if (timer == nullptr || timer->GetSpeed() == bytes_[0]) return false;
    bytes_[0] = timer->GetSpeed();
    return true;
}

void Prefs::SetOption(int option, uint8_t value) {
    if (option < 0 || option >= kOptionCount) return;
    // Option 0 lives in byte 1, since byte 0 is the speed.
    bytes_[static_cast<size_t>(option) + 1] = value;
}

uint8_t Prefs::GetOption(int option) const {
    if (option < 0 || option >= kOptionCount) return 0;
    return bytes_[static_cast<size_t>(option) + 1];
}
