// The game set-up screen: the galaxy's size and the number of players, the empire's name, flag
// and ship style, a preview of the galaxy that can be rolled anew, and the start, which sends
// the whole set-up as one new-game packet.
#pragma once

#include <cstdint>

#include "foundation/StringC.h"
#include "game/GameSetup.h"
#include "screens/ScreenController.h"
#include "setup/SectorsForPlayers.h"

class StringListId;

class FlagViewer;
class FleetViewer;
class Racetmpl;
class StarMap;
class Textpane;
class ValueControl;

class Gmsupwin : public ScreenController {
public:
    static constexpr ScreenSpec kSpec{10000, 5, "Error making Game Setup Window"};
    static ViewCmnder* Make(int32_t) { return Open<Gmsupwin>(kSpec); }

    static const StringListId kTexts;
    static constexpr int32_t kDefaultNameEntry = 8;
    static const StringListId& kComputerNames;  // the waiting room's
    static constexpr int32_t kNameCount = 30;
    static constexpr int32_t kFlagCount = 30;
    static constexpr int32_t kStyleCount = 16;
    static constexpr uint16_t kStandardSpecies = 2;
    static constexpr int32_t kMinPlayers = 2;
    static constexpr int32_t kMinSectors = SectorsForPlayers::kMinSectors;
    static constexpr int32_t kMaxSectors = SectorsForPlayers::kMaxSectors;
    static constexpr int32_t kGameMusicTrack = 5;

    // Control ids.
    static constexpr int32_t kStarMap = 10001;
    static constexpr int32_t kSectors = 10002;
    static constexpr int32_t kPlayers = 10003;
    static constexpr int32_t kName = 10005;
    static constexpr int32_t kFleetViewer = 10006;
    static constexpr int32_t kFlagViewer = 10007;
    static constexpr int32_t kTitle = 10010;
    static constexpr int32_t kStart = 10100;
    static constexpr int32_t kBack = 10101;
    static constexpr int32_t kNewGalaxy = 10102;
    static constexpr int32_t kPreviousStyle = 10103;
    static constexpr int32_t kNextStyle = 10104;
    static constexpr int32_t kPreviousFlag = 10105;
    static constexpr int32_t kNextFlag = 10106;

    // What the player chose for the human's slot and the galaxy.
    struct Choices {
        int32_t seed = 0;
        int32_t sectors = 0;
        int32_t players = 0;
        StringC name;
        int32_t flag = 0;
        int32_t style = 0;
    };

    // The new-game record: the human in slot 0 with the choices, then one computer player per
    // further slot, each drawing (logged) a ship style of 16, a flag of 30 and a name of 30,
    // drawn again while taken, so no two players share a style, a flag or a name. A galaxy has
    // at least as many sectors as players. False (reported) when the data holds no species.
    static bool FillSetup(GameSetup& setup, const Choices& choices, const Racetmpl& humanSpecies);
    // The species this machine sent from the species screen; else the standard species.
    static const Racetmpl* HumanSpecies();

    explicit Gmsupwin(Window* window) : ScreenController(window) {}

    void OnCommand(int32_t message, void* data) override;

    Choices GetChoices() const;
    const GameSetup& GetSetup() const { return setup_; }
    StarMap* GetStarMap() const { return starMap_; }
    FlagViewer* GetFlagViewer() const { return flags_; }
    FleetViewer* GetFleetViewer() const { return fleet_; }

    // Builds the record and sends it; on this machine the game starts at once.
    void StartGame();

protected:
    void Start() override;

private:
    // Keeps the galaxy at least as large as the number of players, whichever control moved.
    void SetSectors(int32_t sectors);
    void SetPlayers(int32_t players);
    void Redraw(int32_t id);

    GameSetup setup_;
    StarMap* starMap_ = nullptr;
    FlagViewer* flags_ = nullptr;
    FleetViewer* fleet_ = nullptr;
    Textpane* name_ = nullptr;
    ValueControl* sectorControl_ = nullptr;
    ValueControl* playerControl_ = nullptr;
};
