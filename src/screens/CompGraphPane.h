// The statistics graph of the compare dialog: one line per chosen player over the 80 samples of
// one of the ten statistics every player keeps, scaled so the highest sample reaches the top.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "foundation/CommandListener.h"
#include "foundation/Point.h"
#include "foundation/Rect.h"
#include "ui/Pane.h"

class StatsHistory;

class CompGraphPane : public Pane, public CommandListener {
public:
    static constexpr int32_t kClassId = 8040;
    static constexpr int32_t kPlayers = 16;
    static constexpr int32_t kSeriesCount = 10;
    static constexpr int32_t kSamples = 80;
    static constexpr int32_t kMissing = -1;

    // One player's line: its colour and its points, left to right.
    struct Polyline {
        int32_t player;
        std::vector<Point> points;
    };

    CompGraphPane() = default;
    int32_t GetClassType() const override { return kClassId; }

    // Players 0..15; another index is reported and changes nothing (reads as not shown).
    void SetPlayerShown(int32_t player, bool shown);
    bool IsPlayerShown(int32_t player) const;
    // Series 1..10; step +1 or -1, wrapping; any other step is reported and ignored. Redraws.
    void StepSeries(int32_t step);
    int32_t GetSeries() const { return series_; }

    // The player's kStatsSampled redraws.
    void OnCommand(int32_t message, void* data) override;

    // The lines of the shown players (histories by player index, null for none) for series 1..10
    // in the frame: heights scaled in 64 bits to the highest sample of the shown players, each
    // line ending at its first missing sample. Players without a sample give no line.
    static std::vector<Polyline> Lines(const std::array<const StatsHistory*, kPlayers>& histories,
                                       const std::array<bool, kPlayers>& shown, int32_t series, const Rect& frame);

protected:
    void Draw() override;

private:
    std::array<bool, kPlayers> shown_{};
    int32_t series_ = 1;
};
