// Putting a trade package together for another player: what the local player gives and what it
// asks for, each chosen from a category's candidates (ships, planets, technologies, star charts,
// money), then proposed as a packet.
#pragma once

#include <cstdint>

#include "empire/TradePkg.h"
#include "screens/ScreenController.h"

class Darklist;
class player;

class TradeItemsDlg : public ScreenController {
public:
    static constexpr ScreenSpec kSpec{41000, ScreenSpec::kScreenPalette, "Error making TradeItemsDlg"};
    static ViewCmnder* Make(int32_t) { return Open<TradeItemsDlg>(kSpec); }

    static constexpr int32_t kPackagePanel = 41200;
    static constexpr int32_t kProposeButton = 41201;
    static constexpr int32_t kCancelButton = 41202;
    static constexpr int32_t kAddGivenButton = 41203;
    static constexpr int32_t kRemoveGivenButton = 41204;
    static constexpr int32_t kAddAskedButton = 41205;
    static constexpr int32_t kRemoveAskedButton = 41206;
    static constexpr int32_t kGivenList = 41207;
    static constexpr int32_t kAskedList = 41208;
    static constexpr int32_t kTitle = 41210;
    static constexpr int32_t kChooserPanel = 41300;
    static constexpr int32_t kDoneButton = 41301;
    static constexpr int32_t kAddButton = 41302;
    static constexpr int32_t kShipsCategory = 41303;
    static constexpr int32_t kPlanetsCategory = 41304;
    static constexpr int32_t kTechsCategory = 41305;
    static constexpr int32_t kChartsCategory = 41306;
    static constexpr int32_t kMoneyCategory = 41307;
    static constexpr int32_t kMoney = 41308;
    static constexpr int32_t kCandidates = 41309;

    explicit TradeItemsDlg(Window* window) : ScreenController(window) {}

    void SetPartner(player* partner);
    void OnCommand(int32_t message, void* data) override;

    const TradePkg& GetPackage() const { return package_; }
    const player* GetPartner() const;
    bool IsEditingProposerSide() const { return editingProposer_; }
    // Nothing given and nothing asked: no trade.
    bool IsEmptyPackage() const;
    int32_t GetCategory() const { return category_; }
    int32_t GetShownPanel() const { return panel_; }

protected:
    void Start() override;

private:
    void ShowPanel(int32_t panel);
    void OpenChooser(bool proposerSide);
    void ChooseCategory(int32_t category);
    void FillCandidates();
    void AddSelectedCandidate();
    void RemoveSelected(bool proposerSide);
    void RefreshSide(bool proposerSide);
    void SetMoney(int32_t money);
    void Propose();
    void UpdateProposeButton();

    player* player_ = nullptr;
    // By index: a player may be eliminated while the dialog is open.
    int32_t partner_ = -1;
    Darklist* given_ = nullptr;
    Darklist* asked_ = nullptr;
    Darklist* candidates_ = nullptr;
    TradePkg package_;
    bool editingProposer_ = false;
    int32_t category_ = kShipsCategory;
    int32_t panel_ = kPackagePanel;
};
