// A node of the command chain: commands and keys go to the one target commander, and whatever it
// does not handle climbs to its superiors, up to the application.
#pragma once

#include <cstdint>

struct KeyEvent;

class Cmnder {
public:
    enum DutyState : int32_t { kOffDuty = 0, kOnDuty = 1, kLatent = 2 };

    Cmnder() = default;
    explicit Cmnder(Cmnder* superior);
    // Deletes the subordinates still linked; a target that goes hands the target to its superior.
    virtual ~Cmnder();
    Cmnder(const Cmnder&) = delete;
    Cmnder& operator=(const Cmnder&) = delete;

    virtual bool Accepts(int32_t what) const;
    // Asks every subordinate in turn, then AllowQuit.
    virtual bool AttemptQuit(int32_t option);
    virtual bool AllowQuit(int32_t option);
    // The newest subordinate comes first.
    virtual void AddSubordinate(Cmnder* sub);
    virtual void RemoveSubordinate(Cmnder* sub);
    // Follows the latent path down from here and makes its end the target.
    virtual void RestoreTarget();
    virtual bool AllowSubTarget(Cmnder* newTarget);
    virtual void BeTarget() {}
    virtual void BeNotTarget() {}
    virtual void DutyStarted() {}
    virtual void DutyEnded() {}
    // Unhandled keys and commands climb to the superior; the root answers false.
    virtual bool HandleKeyPress(const KeyEvent& key);
    virtual void FindCommandStatus(int16_t command, uint8_t* enabled, uint8_t* marked, intptr_t extra);
    virtual bool ObeyCommand(int16_t command, int32_t parameter);
    virtual Cmnder* GetLatentSub() const;
    virtual Cmnder* SetLatentSub(Cmnder* sub);
    virtual void SetSuperior(Cmnder* superior);
    // True for a commander that takes typed text (a text field): the character accelerators and
    // the clipboard and Tab keys then reach it instead of running their commands.
    virtual bool WantsTextKeys() const { return false; }

    Cmnder* GetSuperior() const { return superior_; }
    Cmnder* GetFirstSubordinate() const { return firstSub_; }
    Cmnder* GetNextSibling() const { return nextSibling_; }
    DutyState GetDutyState() const { return duty_; }
    bool IsOnDuty() const { return duty_ == kOnDuty; }
    bool IsTarget() const { return target_ == this; }

    static Cmnder* GetTargetCommander() { return target_; }
    // Sets the target without changing duty states.
    static void SetTarget(Cmnder* target);
    // Moves the target, switching duty states along the way; false when a superior vetoes it.
    static bool SwitchTarget(Cmnder* target);

private:
    static void TakeOnDuty(Cmnder* commander);
    static void TakeOffDuty(Cmnder* commander, Cmnder* stop);

    Cmnder* superior_ = nullptr;
    Cmnder* firstSub_ = nullptr;
    Cmnder* nextSibling_ = nullptr;
    DutyState duty_ = kOffDuty;

    inline static Cmnder* target_ = nullptr;
};
