// The species design screen: a working copy of a species edited within a budget of 100 points,
// saved to the species file and sent as the player's species.
#pragma once

#include <cstdint>

#include "rules/Racetmpl.h"
#include "foundation/Stopwatch.h"
#include "screens/ScreenController.h"
#include "screens/ScreenSpec.h"

class StringC;

class SpeciesDesignWin : public ScreenController {
public:
    static constexpr ScreenSpec kSpec{11300, 4, "Error making Player Setup Window", 50, false};
    static ViewCmnder* Make(int32_t) { return Open<SpeciesDesignWin>(kSpec); }

    static constexpr int32_t kCancel = 11301;
    static constexpr int32_t kReset = 11302;
    static constexpr int32_t kSave = 11303;
    static constexpr int32_t kPreviousPortrait = 11304;
    static constexpr int32_t kNextPortrait = 11305;
    static constexpr int32_t kFirstAtmosphere = 11306;
    static constexpr int32_t kFirstAbility = 11310;
    static constexpr int32_t kFirstTrait = 11315;
    static constexpr int32_t kFirstEconomy = 11322;
    static constexpr int32_t kFirstAptitude = 11327;
    static constexpr int32_t kFirstTemperature = 11332;  // 160 down to 10
    static constexpr int32_t kFirstTolerance = 11338;    // 20, 40, 60
    static constexpr int32_t kName = 11341;
    static constexpr int32_t kDescription = 11342;
    static constexpr int32_t kPointsUsed = 11343;
    static constexpr int32_t kPointsLeft = 11344;
    static constexpr int32_t kFirstAptitudeCost = 11345;
    static constexpr int32_t kLastListened = 11349;
    static constexpr int32_t kHelp = 11350;
    static constexpr int32_t kPortrait = 11351;
    static constexpr int32_t kAtmosphereCostLabel = 11418;
    static constexpr int32_t kFirstTemperatureLabel = 11431;
    static constexpr int32_t kFirstTier = 11434;
    static constexpr int32_t kBudget = 100;
    static constexpr int32_t kPortraitCount = 17;
    static constexpr int32_t kHelpDelayMs = 350;

    explicit SpeciesDesignWin(Window* window) : ScreenController(window) {}

    void OnCommand(int32_t message, void* data) override;

    // Points a species costs; more than the budget cannot be saved.
    static int32_t ComputeCost(const Racetmpl& race);
    static int32_t GetAptitudeCost(int32_t aptitude);
    // Where the band of a preferred temperature is centred on the scale.
    static int32_t BandX(int32_t temperature);
    // The atmosphere checked when the last one is cleared.
    static int32_t AtmospherePartner(int32_t index);
    // The name a redesign starts from: the prefix once, never stacked.
    static StringC DesignName(const StringC& oldName);

    const Racetmpl& GetTemplate() const { return race_; }
    int32_t GetPointsUsed() const { return pointsUsed_; }
    int32_t GetBandX() const { return bandX_; }

protected:
    void Start() override;

private:
    void RefreshControls();
    void RefreshTexts();
    void OnCheckboxChanged(int32_t id);
    void KeepOneAtmosphere(int32_t id);
    void OnValueChanged(int32_t id);
    // Of the buttons first.., only id stays pressed.
    void PressOneOf(int32_t first, int32_t count, int32_t id);
    void PressTemperature(int32_t id);
    void PressTolerance(int32_t id);
    void StepPortrait(int32_t step);
    void TakeTexts();
    void ShowPoints();
    void DrawTemperatureBand();
    void UpdateControls();
    void OnHover(int32_t id);
    void ShowHelp(int32_t topic);
    void Save();
    void Recompute();

    Racetmpl race_;
    int32_t pointsUsed_ = 0;
    int32_t helpTopic_ = 0;
    int32_t bandX_ = 0;
    bool refreshing_ = false;
    Stopwatch helpWatch_;
};
