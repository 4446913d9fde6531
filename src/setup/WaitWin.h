// The waiting room of a network game: every player picks flag, ship style, species and name,
// commits them through the host and chats; the host starts the game once every seat has
// committed. The rules live in WaitRoom; this screen shows them and passes the clicks on.
#pragma once

#include <cstdint>
#include <memory>

#include "screens/ScreenController.h"
#include "setup/WaitRoom.h"

class StringListId;

class Darklist;
class FlagViewer;
class FleetViewer;
class Textpane;

class WaitWin : public ScreenController {
public:
    static constexpr ScreenSpec kSpec{44700, 5, "Error making Wait Window"};
    static ViewCmnder* Make(int32_t) { return Open<WaitWin>(kSpec); }

    static const StringListId kTexts;
    static constexpr int32_t kStart = 44701;
    static constexpr int32_t kLeave = 44702;
    static constexpr int32_t kCommit = 44703;
    static constexpr int32_t kPreviousStyle = 44704;
    static constexpr int32_t kNextStyle = 44705;
    static constexpr int32_t kPreviousFlag = 44706;
    static constexpr int32_t kNextFlag = 44707;
    static constexpr int32_t kPreviousSpecies = 44708;
    static constexpr int32_t kNextSpecies = 44709;
    static constexpr int32_t kPlayers = 44710;
    static constexpr int32_t kName = 44712;
    static constexpr int32_t kFleet = 44713;
    static constexpr int32_t kFlags = 44714;
    static constexpr int32_t kSpecies = 44715;
    static constexpr int32_t kMessages = 44717;
    static constexpr int32_t kChat = 44718;
    static constexpr int32_t kSend = 44719;
    static constexpr int32_t kTitle = 44720;
    static constexpr int32_t kRemove = 44727;

    explicit WaitWin(Window* window) : ScreenController(window) {}
    ~WaitWin() override;
    void OnCommand(int32_t message, void* data) override;

    WaitRoom& GetRoom() { return *room_; }
    // Builds the new-game record and sends it: the game starts on every machine.
    void StartGame();

protected:
    void Start() override;

private:
    void ShowChoices();
    void ShowPlayers();
    void ShowMessages();
    void FollowCommitState();
    // The player row selected, 0 for none.
    int32_t SelectedNumber() const;
    void FollowSelection();

    std::unique_ptr<NetManWaitRoomLink> link_;
    std::unique_ptr<WaitRoom> room_;
    Darklist* players_ = nullptr;
    Darklist* messages_ = nullptr;
    FlagViewer* flags_ = nullptr;
    FleetViewer* fleet_ = nullptr;
    Textpane* name_ = nullptr;
    Textpane* chat_ = nullptr;
};
