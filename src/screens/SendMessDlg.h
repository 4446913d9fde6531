// The message dialog: the local player writes a line and sends it to the players whose buttons
// are checked, one packet each. The foreign screen names the first recipient.
#pragma once

#include <cstdint>

#include "screens/ScreenController.h"

class PlayerCB;
class Textpane;
class player;

class SendMessDlg : public ScreenController {
public:
    static constexpr ScreenSpec kSpec{15700, 12, "Error making SendMessDlg"};
    static ViewCmnder* Make(int32_t) { return Open<SendMessDlg>(kSpec); }

    static constexpr int32_t kSendButton = 15701;
    static constexpr int32_t kCloseButton = 15702;
    static constexpr int32_t kText = 15703;
    static constexpr int32_t kNameLabel = 15704;
    static constexpr int32_t kFirstPlayerButton = 15705;
    static constexpr int32_t kPlayerButtons = 15;
    static constexpr int32_t kAllButton = 15720;
    // Name colours by relation class 0..3 (none or out of the game, war, peace, alliance).
    static constexpr uint8_t kNameColours[4] = {12, 18, 38, 22};

    explicit SendMessDlg(Window* window);

    // The player the dialog is opened for (an index, -1 for none): its button starts checked.
    void SetRecipient(int32_t playerIndex);
    int32_t GetRecipient() const { return recipient_; }
    bool IsAllToggled() const { return all_; }

    void OnCommand(int32_t message, void* data) override;

protected:
    void Start() override;

private:
    PlayerCB& PlayerButton(int32_t id) const;
    void FillPlayerButtons();
    void UpdateSendButton();
    void ShowPlayerName(int32_t id);
    void ToggleAll();
    void Send();

    player* local_ = nullptr;
    int32_t recipient_ = -1;
    bool all_ = false;
    Textpane* text_ = nullptr;
};
