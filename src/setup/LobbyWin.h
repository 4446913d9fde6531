// The network lobby: the hosts this machine knows, a host's session figures and galaxy, joining
// a host (with its password) and the way to host a game. A join shows the time it has left; one
// the host does not seat within the join's patience fails and says why, whatever else arrives
// meanwhile; one the host makes wait shows the count-down and asks again after it. Back gives up
// a join.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/Periodical.h"
#include "foundation/Stopwatch.h"
#include "screens/ScreenController.h"

class StringListId;

class Darklist;
class NetDatagram;
class StarMap;
class Textpane;

class LobbyWin : public ScreenController, public Periodical {
public:
    static constexpr ScreenSpec kSpec{44300, 5, "Error making id_LobbyWindow Window"};
    static ViewCmnder* Make(int32_t) { return Open<LobbyWin>(kSpec); }

    static const StringListId kTexts;
    static constexpr int32_t kBack = 44301;
    static constexpr int32_t kJoin = 44302;
    static constexpr int32_t kHost = 44303;
    static constexpr int32_t kRefresh = 44304;
    static constexpr int32_t kSessions = 44305;
    static constexpr int32_t kPassword = 44307;
    static constexpr int32_t kPreview = 44308;
    static constexpr int32_t kSectors = 44309;
    static constexpr int32_t kComputers = 44310;
    static constexpr int32_t kHumans = 44311;
    static constexpr int32_t kStatus = 44312;
    static constexpr int32_t kAddress = 44313;
    static constexpr int32_t kTitle = 44320;
    static constexpr int32_t kSessionDoubleClick = 44405;
    static constexpr int32_t kConnectingSound = 34700;
    static constexpr int32_t kFailedSound = 34800;
    // The join request is repeated this often: it or its answer may be lost.
    static constexpr int32_t kJoinRepeat = 500;

    explicit LobbyWin(Window* window) : ScreenController(window) {}
    ~LobbyWin() override;
    void OnCommand(int32_t message, void* data) override;
    void Tick() override;
    int32_t MsUntilDue() const override;

    void Join();
    void ContactHost();
    void RefreshSessions();
    bool IsJoining() const { return joining_; }
    std::string GetStatus() const;
    StarMap* GetPreview() const { return preview_; }

protected:
    void Start() override;

private:
    void SetStatus(const char* text);
    // The seconds the host still takes no answers and those the join has left, when they changed.
    void ShowProgress();
    // The join gave up (the reason in the status): the lobby is ready for another.
    void EndJoin(const char* status);
    void SetFigure(int32_t id, const std::string& text);
    // The figures of no session.
    void ClearFigures();
    void ShowFigures(const NetDatagram& reply);
    bool OpenJoin(const std::string& address);
    std::string SelectedAddress() const;

    Darklist* sessions_ = nullptr;
    Textpane* address_ = nullptr;
    Textpane* password_ = nullptr;
    StarMap* preview_ = nullptr;
    Stopwatch repeat_;
    bool joining_ = false;
    // The seconds of the host's wait (0 for none) and of the join's time left the status shows.
    int32_t waitShown_ = 0;
    int32_t leftShown_ = -1;
};
