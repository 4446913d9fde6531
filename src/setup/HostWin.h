// Hosting a network game: the galaxy (size and preview), how many computer and human players
// (sixteen at most together), the game's name and password. Hosting opens the session and
// leads to the waiting room.
#pragma once

#include <cstdint>

#include "foundation/PlayerLimit.h"
#include "screens/ScreenController.h"

class StringListId;

class StarMap;
class Textpane;
class ValueControl;

class HostWin : public ScreenController {
public:
    static constexpr ScreenSpec kSpec{44500, 5, "Error making Host Window"};
    static ViewCmnder* Make(int32_t) { return Open<HostWin>(kSpec); }

    static const StringListId kTexts;
    static constexpr int32_t kHost = 44501;
    static constexpr int32_t kBack = 44502;
    static constexpr int32_t kNewGalaxy = 44503;
    static constexpr int32_t kSectors = 44504;
    static constexpr int32_t kComputers = 44505;
    static constexpr int32_t kHumans = 44506;
    static constexpr int32_t kLevel = 44507;
    static constexpr int32_t kPreview = 44508;
    static constexpr int32_t kGameName = 44509;
    static constexpr int32_t kPassword = 44510;
    static constexpr int32_t kTitle = 44520;
    static constexpr int32_t kMaxPlayers = kPlayerLimit;
    static constexpr int32_t kMaxComputers = 14;
    static constexpr int32_t kMinHumans = 2;

    explicit HostWin(Window* window) : ScreenController(window) {}
    void OnCommand(int32_t message, void* data) override;

    // Fills the session's new-game record from the controls and opens the session; false when
    // a network game already runs or the port cannot be had.
    bool Host();
    StarMap* GetPreview() const { return preview_; }
    // The port a session is hosted at (the game port unless set).
    // The port a host binds: the game port unless set; 0 is any free port.
    static void SetPort(uint16_t port);
    static void ResetPort();
    static uint16_t GetPort();

protected:
    void Start() override;

private:
    // One of the two player counts moved: the other may take at most what is left of sixteen,
    // and the galaxy grows to hold them all.
    void Balance(ValueControl& moved, ValueControl& other);
    // The galaxy's size moved: the players it cannot hold go, the computer players first (the
    // humans keep their least).
    void FitPlayers();
    // The galaxy takes at least a sector for each player; the preview shows its size.
    void FitSectors();
    void Redraw(int32_t id);

    StarMap* preview_ = nullptr;
    ValueControl* sectors_ = nullptr;
    ValueControl* computers_ = nullptr;
    ValueControl* humans_ = nullptr;
    ValueControl* level_ = nullptr;
};
