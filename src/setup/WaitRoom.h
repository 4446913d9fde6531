// What the waiting room of a network game knows and decides, apart from its window: the players'
// rows, which flags and ship styles are taken and by whom, this machine's choices, the three
// newest messages, and the computer players of the game the host starts. It talks to the network
// through WaitRoomLink, so it can be played against a scripted network.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "net/NetDatagram.h"
#include "net/PlayerSlot.h"
#include "setup/WaitRoomLink.h"

class StringListId;

class GameSetup;

class WaitRoom {
public:
    static constexpr int32_t kFlags = 30;
    static constexpr int32_t kStyles = 16;
    static constexpr int32_t kNames = 30;
    static constexpr int32_t kSpeciesChoices = 8;
    static constexpr int32_t kStartSpecies = 4;
    static constexpr int32_t kMaxMessages = 3;
    // A commit's name keeps this many characters.
    static constexpr int32_t kMaxName = PlayerSlot::kMaxNameLength;
    // What one text datagram holds, its end included.
    static constexpr int32_t kMaxChat = NetDatagram::kMaxPacketPayload;
    static constexpr uint8_t kUnset = PlayerSlot::kUnset;
    static const StringListId kComputerNames;

    struct Row {
        int32_t number = 0;
        std::string species;
        uint8_t flag = kUnset;
        std::string name;
        uint8_t style = kUnset;
    };

    // The species names offered, the first eight species of the game data.
    WaitRoom(WaitRoomLink& link, std::vector<std::string> speciesNames);

    // The room as it opens: the tables cleared, species choice 4, the rows of the players before
    // this machine (their flags and styles taken) and this machine's own row, and this machine's
    // flag and style moved on to free ones.
    void Open();

    // This machine's choices. Stepping skips what another player holds; with at least as many
    // flags and styles as players it always ends.
    int32_t GetFlag() const { return flag_; }
    int32_t GetStyle() const { return style_; }
    int32_t GetSpecies() const { return species_; }
    const std::string& GetSpeciesName() const;
    void StepFlag(int32_t direction);
    void StepStyle(int32_t direction);
    void StepSpecies(int32_t direction);
    void SetFlag(int32_t flag);
    void SetStyle(int32_t style);

    // Sends this machine's choices to the host unless another player's slot holds its flag or
    // style; false (and a message) on a conflict.
    bool Commit(std::string_view name);
    // Sends a chat text, cut to what its datagram holds; false for an empty one.
    bool Chat(std::string_view text);
    void Leave();
    // The host removes another player's machine (a stranger, or one that keeps the game from
    // starting); its row goes when the network tells that it left. False when it cannot.
    bool CanRemove(int32_t number) const;
    bool Remove(int32_t number);

    // The network's events.
    void OnCommitAccepted(const NetDatagram& commit);
    void OnCommitRefused();
    // A seat freed before the start: the player left (or was removed), or went silent; the room
    // says which, so the host's player knows the seat waits for the next joiner.
    void OnPlayerLeft(int32_t index, bool silent = false);
    void OnPlayerCount();
    void OnText(const NetDatagram& text);
    // The host's line of refused joins (the last wrong password with the count of the minute,
    // and the joins it makes wait): the newest takes the place of the one before it, so refused
    // strangers never push the players' messages out.
    void OnJoinRefused(std::string_view text);

    // The host may start: every human seat is filled and committed.
    bool CanStart() const;
    // And every seat was heard since the room filled: the start button starts only then, so a
    // machine lost in the room never reaches play.
    bool MayStartNow() const;
    // The new-game record of the host's game: the humans as committed, then the computer players,
    // each drawing (logged) species, flag, ship style and name, drawn again while taken.
    // False (reported) without species in the game data.
    bool FillGame(GameSetup& record);

    const std::vector<Row>& GetRows() const { return rows_; }
    const Row* FindRow(int32_t number) const;
    // The newest message first.
    const std::deque<std::string>& GetMessages() const { return messages_; }
    void AddMessage(std::string_view text, bool status);
    // The player number (1..16) holding a flag or style, 0 when it is free.
    int32_t FlagHolder(int32_t flag) const;
    int32_t StyleHolder(int32_t style) const;
    int32_t GetOwnNumber() const { return link_.GetOwnIndex() + 1; }

private:
    void Take(const Row& row);
    void Free(const Row& row);
    void MoveToFreeFlag(int32_t direction);
    void MoveToFreeStyle(int32_t direction);
    void AddMissingRows();
    Row* FindMutableRow(int32_t number);

    WaitRoomLink& link_;
    std::vector<std::string> speciesNames_;
    std::vector<Row> rows_;
    std::deque<std::string> messages_;
    // The newest message is a refusal of a join.
    bool refusalNewest_ = false;
    // The player number using each flag and style, 0 for none.
    std::array<int32_t, kFlags> flagUser_{};
    std::array<int32_t, kStyles> styleUser_{};
    int32_t flag_ = 0;
    int32_t style_ = 0;
    int32_t species_ = kStartSpecies;
};

// The names of the first eight species of the game data, as the waiting room offers them.
std::vector<std::string> WaitRoomSpeciesNames();
