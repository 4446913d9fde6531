// The species selection screen: one of the eight standard species, staged by figure and portrait
// animations, or one of the custom species of the species file; accept, design or delete.
#pragma once

#include <cstdint>

#include "game/SpeciesFile.h"
#include "screens/ScreenController.h"
#include "screens/ScreenSpec.h"

class Animation;
class Racetmpl;

class SpecSelectWin : public ScreenController {
public:
    static constexpr ScreenSpec kSpec{11000, 3, "Error making Player Setup Window", 210};
    static ViewCmnder* Make(int32_t) { return Open<SpecSelectWin>(kSpec); }

    static constexpr int32_t kStandardCount = 8;
    static constexpr int32_t kFirstSpeciesButton = 11010;
    static constexpr int32_t kFirstFigure = 11020;
    static constexpr int32_t kFirstPortrait = 11030;
    static constexpr int32_t kFirstCustomPortrait = 11037;  // + picture 1..17
    static constexpr int32_t kLastAnimation = 11054;
    static constexpr int32_t kName = 11100;
    static constexpr int32_t kDescription = 11101;
    static constexpr int32_t kPrevious = 11102;
    static constexpr int32_t kNext = 11103;
    static constexpr int32_t kDelete = 11104;
    static constexpr int32_t kDesign = 11105;
    static constexpr int32_t kAccept = 11800;
    static constexpr int32_t kBack = 11801;
    static constexpr int32_t kStandardTab = 11802;
    static constexpr int32_t kCustomTab = 11803;
    static constexpr int32_t kAmbience = 45000;

    enum State { kIdle, kFigureForward, kPortraitOpening, kShown, kPortraitClosing, kFigureBack,
                 kCustomOpening, kCustomShown, kCustomClosing };

    explicit SpecSelectWin(Window* window) : ScreenController(window) {}
    ~SpecSelectWin() override;

    void OnCommand(int32_t message, void* data) override;

    // Position group of a standard species: its sounds' variant 0..4.
    static int32_t Group(int32_t species);

    int32_t GetState() const { return state_; }
    int32_t GetChosen() const { return chosen_; }
    bool IsCustomMode() const { return customMode_; }
    int32_t GetShownCustom() const { return shownCustom_; }
    int32_t CountCustom() const { return static_cast<int32_t>(custom_.size()); }
    const Racetmpl* GetCustom(int32_t index) const;

protected:
    void Start() override;

private:
    const Racetmpl& Standard(int32_t index) const;
    void ChooseStandardSpecies(int32_t id);
    void OnAnimationDone(int32_t id);
    void SetCustomMode(bool on);
    void ShowCustomDisplay(bool show);
    void CycleSpecies(int32_t step);
    // A custom portrait opening or on show runs back; the next one opens when it has closed.
    void CloseCustomPortrait();
    // Puts the question before the custom species on show is deleted, naming it.
    void AskToDelete();
    // Deletes the custom species at the index if it is still the one of that name.
    void DeleteSpecies(int32_t index, const StringC& name);
    void DesignSpecies();
    void Accept();
    void ShowTexts(const Racetmpl& race);
    void ClearTexts();
    void SetTexts(const StringC& name, const StringC& description);
    void SetTabs();
    Animation& AnimationPane(int32_t id) const;
    void HidePortrait();
    void StartPortrait(int32_t id);
    int32_t CustomPortraitId() const;

    Racetmpl standard_[kStandardCount];
    SpeciesFile::List custom_;
    int32_t chosen_ = -1;
    int32_t shownCustom_ = 0;
    bool customMode_ = false;
    int32_t state_ = kIdle;
    Animation* figure_ = nullptr;
    Animation* portrait_ = nullptr;
};
