// A scripted player: it plays a game through the screens as a person would, with the pointer, the
// buttons and the keys of an input hand, looking at the screens and the model only to decide where
// to click next: from the intro through the set-up of a small galaxy, research, a colony, the
// planet screen, a ship design built at the shipyard, a battle, a save and a load, to an alliance
// with the other empire that ends the game. Each step waits until the game is ready for it, acts, and
// reports itself; a step that waits too long fails the playthrough.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>

#include "foundation/Periodical.h"

class Pane;
class Sector;
class UniverseObject;

namespace platform {
class InputHand;
}

class PlayThrough : public Periodical {
public:
    explicit PlayThrough(platform::InputHand& hand);
    ~PlayThrough() override;

    // Queues the steps of the whole game and starts ticking.
    void Start();
    bool IsFinished() const { return finished_; }
    bool Passed() const { return passed_; }
    const std::string& GetFailure() const { return failure_; }

    void Tick() override;
    int32_t MsUntilDue() const override;

    // The centre of a control of the dialog or, failing that, of the screen, in screen points;
    // false when neither shows it visible and enabled.
    static bool FindControlCentre(int32_t id, int32_t& x, int32_t& y);
    static Pane* FindShownControl(int32_t id);

private:
    struct Gesture {
        enum class Kind { Move, Down, Up, KeyDown, KeyUp, Text };
        explicit Gesture(Kind k) : kind(k) {}
        Kind kind;
        int32_t x = 0;
        int32_t y = 0;
        bool right = false;
        bool doubleClick = false;
        int32_t key = 0;
        std::string text;
    };
    // ready: the game is ready for the step; act: does it and says whether the step is done
    // (false: it acts again once ready, e.g. the next click of a series).
    struct Step {
        std::string name;
        std::function<bool()> ready;
        std::function<bool()> act;
        uint32_t timeoutMs;
    };

    void Add(std::string name, std::function<bool()> ready, std::function<bool()> act, uint32_t timeoutMs = 30000);
    // A step that only waits.
    void WaitFor(std::string name, std::function<bool()> ready, uint32_t timeoutMs = 30000);
    // A step that presses the function key of a screen once a game screen shows.
    void OpenByKey(std::string name, int functionKey);
    void Fail(const std::string& why);
    void Finish();

    // Gestures, spaced as a quick hand spaces them.
    void Click(int32_t x, int32_t y, bool right = false);
    void DoubleClick(int32_t x, int32_t y);
    bool ClickControl(int32_t id);
    void PressKey(int32_t key);
    void TypeText(const std::string& text);

    void QueueGame();
    void QueueResearch();
    void QueueColonisation();
    bool OrderColonyShip();
    void QueuePlanet();
    void QueueBattle();
    bool OrderAttack();
    void QueueDesign();
    void QueueBuild();
    bool OrderNewDesign();
    bool SelectOnMaps(UniverseObject& object);
    void SendSelectedFleet(const Sector& destination);
    bool ClickWithCursor(int32_t cursorMode, int32_t button, const UniverseObject& target);
    void QueueSaveAndLoad();
    void QueueDiplomacy();
    bool SeekAlliance();
    void OfferCharts();
    bool HandleNewBattle();

    platform::InputHand& hand_;
    std::deque<Gesture> gestures_;
    std::deque<Step> steps_;
    uint32_t nextGestureAt_ = 0;
    uint32_t stepStartedAt_ = 0;
    uint32_t startedAt_ = 0;
    bool stepStarted_ = false;
    int32_t coloniesBefore_ = 0;
    int32_t buildListBefore_ = 0;
    int32_t savedDate_ = 0;
    uint32_t savedAt_ = 0;
    bool saveRefusable_ = false;
    int32_t loadedFrom_ = 0;
    int32_t clicksOnList_ = 0;
    int32_t handedBattle_ = -1;
    int32_t lastAttitude_ = -1000000;
    uint32_t endShownAt_ = 0;
    bool finished_ = false;
    bool passed_ = false;
    std::string failure_;
};
