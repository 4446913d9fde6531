// A proposal another player has made to the local player, a treaty or a trade package, shown
// row by row and answered with accept or reject.
#pragma once

#include <cstdint>
#include <optional>

#include "empire/TradePkg.h"
#include "screens/ScreenController.h"

class Darklist;
class player;

class ViewProposalDlg : public ScreenController {
public:
    static constexpr ScreenSpec kSpec{43000, ScreenSpec::kScreenPalette, "Error making ViewProposalDlg"};
    static ViewCmnder* Make(int32_t) { return Open<ViewProposalDlg>(kSpec); }

    static constexpr int32_t kCloseButton = 43001;
    static constexpr int32_t kAcceptButton = 43002;
    static constexpr int32_t kRejectButton = 43003;
    static constexpr int32_t kList = 43005;

    explicit ViewProposalDlg(Window* window) : ScreenController(window) {}

    // The treaty of the type (0..6) the player of the index proposes.
    void ShowTreatyProposal(int32_t proposer, int32_t treatyType);
    // The dialog keeps its own copy and finds the pending package again when the player
    // answers: the list of pending packages may change meanwhile.
    void ShowTradePackage(const TradePkg& package);
    // The same for a package of the player's list as the foreign screen hands it over; null shows
    // nothing.
    void ShowTradePackage(const TradePkg* package) {
        if (package != nullptr) ShowTradePackage(*package);
    }
    void OnCommand(int32_t message, void* data) override;

    bool ShowsTreaty() const { return treatyProposer_ >= 0 && treatyType_ >= 0; }
    int32_t GetTreatyProposer() const { return treatyProposer_; }
    int32_t GetTreatyType() const { return treatyType_; }
    const TradePkg* GetPackage() const { return package_ ? &*package_ : nullptr; }
    // Whether the proposal on show is still waiting for an answer.
    bool IsPending() const;

protected:
    void Start() override;

private:
    void ClearTreaty();
    void RefreshList();
    void Answer(bool accept);
    // The proposal went while the dialog was open: the player is told and cannot answer.
    void ShowGone();
    // A note of the captions' list in place of the rows; nothing to answer.
    void ShowNote(int32_t entry);
    void EnableAnswers(bool enabled);

    player* player_ = nullptr;
    Darklist* list_ = nullptr;
    std::optional<TradePkg> package_;
    int32_t treatyProposer_ = -1;
    int32_t treatyType_ = -1;
};
