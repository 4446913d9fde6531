// What the waiting room asks of the network, and the form of it over the program's network
// manager; tests play the room against a scripted one.
#pragma once

#include <cstdint>
#include <string_view>

class GameSetup;
class NetMan;
class PlayerSlot;

// What the waiting room asks of the network.
class WaitRoomLink {
public:
    virtual ~WaitRoomLink() = default;
    virtual bool IsHost() const = 0;
    virtual int32_t GetOwnIndex() const = 0;
    virtual int32_t GetPlayerCount() const = 0;
    virtual const PlayerSlot& GetSlot(int32_t index) const = 0;
    virtual bool CheckCommit(int32_t index, uint8_t flag, uint8_t shipStyle) const = 0;
    virtual void SendCommit(uint8_t flag, uint8_t shipStyle, uint8_t species, std::string_view name) = 0;
    virtual void SendText(std::string_view text) = 0;
    virtual void SendLeave() = 0;
    virtual void Leave() = 0;
    // The host removes a player (index) from the room; false when it cannot.
    virtual bool RemovePlayer(int32_t index) = 0;
    virtual GameSetup& GetNewGameRecord() = 0;
    // Every seat was heard from since the room last changed: a machine lost in the room is not
    // started with.
    virtual bool SeatsHeard() const = 0;
};

// The link over the program's network manager.
class NetManWaitRoomLink : public WaitRoomLink {
public:
    explicit NetManWaitRoomLink(NetMan& net) : net_(net) {}
    bool IsHost() const override;
    int32_t GetOwnIndex() const override;
    int32_t GetPlayerCount() const override;
    const PlayerSlot& GetSlot(int32_t index) const override;
    bool CheckCommit(int32_t index, uint8_t flag, uint8_t shipStyle) const override;
    void SendCommit(uint8_t flag, uint8_t shipStyle, uint8_t species, std::string_view name) override;
    void SendText(std::string_view text) override;
    void SendLeave() override;
    void Leave() override;
    bool RemovePlayer(int32_t index) override;
    GameSetup& GetNewGameRecord() override;
    bool SeatsHeard() const override;

private:
    NetMan& net_;
};
