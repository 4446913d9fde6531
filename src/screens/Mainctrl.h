// The hub, where a player returns between the game screens: seven animated buttons to the fleet,
// research, foreign, domestic, ship design, planet and options screens, each with a pop-up label
// after the pointer rests on it, a small galaxy map, the date and a looping ambient sound.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/Periodical.h"
#include "foundation/Stopwatch.h"
#include "game/ScreenId.h"
#include "screens/ScreenController.h"

class Overview;

class Mainctrl : public ScreenController, public Periodical {
public:
    static constexpr ScreenSpec kSpec{22000, 0, "Error making Main Control Window", 190};
    static constexpr int32_t kAmbientSound = 45100;
    static constexpr int32_t kFirstButton = 22001;
    static constexpr int32_t kLastButton = 22007;
    static constexpr int32_t kMap = 22008;
    static constexpr int32_t kDate = 22109;
    static constexpr int32_t kHoverMs = 400;
    static ViewCmnder* Make(int32_t) { return Open<Mainctrl>(kSpec); }

    explicit Mainctrl(Window* window) : ScreenController(window) {}
    ~Mainctrl() override;

    void OnCommand(int32_t message, void* data) override;
    void Tick() override;
    int32_t GetHoveredButton() const { return hovered_; }
    bool IsPopUpShown() const { return shown_; }
    // The screen a hub button opens.
    static ScreenId ScreenOf(int32_t button);

protected:
    void Start() override;

private:
    void Hover(int32_t button);
    void ShowLabel(int32_t button, bool visible);
    void Highlight(int32_t button, int32_t step);

    Overview* map_ = nullptr;
    int32_t hovered_ = 0;
    Stopwatch hover_;
    bool shown_ = false;
    std::string shownDate_;
};
