// The statistics graph.
#include "screens/CompGraphPane.h"

#include <algorithm>

#include "empire/StatsHistory.h"
#include "empire/player.h"
#include "foundation/Report.h"
#include "game/Game.h"
#include "screens/PlayerCB.h"
#include "draw/DrawPort.h"

// Draws one chosen statistic over time as a line for each shown player. The setters choose players
// and series, and a new sample triggers a redraw. Draw collects the histories and passes them to
// Lines, which turns values into points on a scale common to all shown players; Draw then strokes
// the result. Series count from 1, statistics in the history from 0.
void CompGraphPane::SetPlayerShown(int32_t player, bool shown) {
    if (player < 0 || player >= kPlayers) {
        ReportAssertion("CompGraphPane", __LINE__);
        return;
    }
    // Records the choice without a redraw; the caller has to refresh.
    shown_[static_cast<size_t>(player)] = shown;
}

bool CompGraphPane::IsPlayerShown(int32_t player) const {
    if (player < 0 || player >= kPlayers) {
        ReportAssertion("CompGraphPane", __LINE__);
        return false;
    }
    return shown_[static_cast<size_t>(player)];
}

void CompGraphPane::StepSeries(int32_t step) {
    if (step != 1 && step != -1) {
        ReportAssertion("CompGraphPane", __LINE__);
        return;
    }
    series_ += step;
    // Wraps at both ends: a step up from kSeriesCount lands on 1, a step down from 1 reaches 0 and
    // lands on kSeriesCount.
    if (series_ > kSeriesCount) series_ = 1;
    if (series_ < 1) series_ = kSeriesCount;
    Refresh();
}

void CompGraphPane::OnCommand(int32_t message, void* /*data*/) {
    if (message == player::kStatsSampled) Refresh();
}

std::vector<CompGraphPane::Polyline> CompGraphPane::Lines(const std::array<const StatsHistory*, kPlayers>& histories,
                                                          const std::array<bool, kPlayers>& shown, int32_t series,
                                                          const Rect& frame) {
    std::vector<Polyline> lines;
    if (series < 1 || series > kSeriesCount) {
        ReportAssertion("CompGraphPane", __LINE__);
        return lines;
    }
    const int32_t statistic = series - 1;
    // Does not test for null, so drawn must have accepted the player first.
    auto sample = [&](int32_t player, int32_t i) {
        return histories[static_cast<size_t>(player)]->GetValue(statistic, i);
    };
    auto drawn = [&](int32_t player) {
        return shown[static_cast<size_t>(player)] && histories[static_cast<size_t>(player)] != nullptr;
    };
    // Scores and treasuries grow past what an int32 product holds: the scale works in 64 bits.
    int64_t highest = 0;
    for (int32_t player = 0; player < kPlayers; ++player) {
        if (!drawn(player)) continue;
        for (int32_t i = 0; i < kSamples; ++i) highest = std::max<int64_t>(highest, sample(player, i));
    }
    // Avoids a division by zero when no value is above zero.
    if (highest == 0) highest = 1;
    // The bottom row is the frame's last one inside it, so zero lies on the frame, not below.
    const int64_t span = std::max(0, frame.GetHeight() - 1);
    const int32_t bottom = frame.top + static_cast<int32_t>(span);
    // Whole pixels per sample: a frame 2.5 times kSamples wide gives 2, and the rest stays empty
    // at the right.
    const int32_t step = frame.GetWidth() / kSamples;
    for (int32_t player = 0; player < kPlayers; ++player) {
        if (!drawn(player)) continue;
        Polyline line{player, {}};
        for (int32_t i = 0; i < kSamples; ++i) {
            const int32_t value = sample(player, i);
            // The line ends at the first gap; later samples are not joined on.
            if (value == kMissing) break;
            // A debt lies on the bottom line instead of below the frame.
            const int64_t height = std::max<int64_t>(0, static_cast<int64_t>(value) * span / highest);
            line.points.emplace_back(frame.left + i * step, bottom - static_cast<int32_t>(height));
        }
        // Draw takes the first point of each line unchecked, so an empty one must not get through.
        if (!line.points.empty()) lines.push_back(std::move(line));
    }
    return lines;
}

void CompGraphPane::Draw() {
    DrawPort* port = GetPort();
    if (port == nullptr) {
        ReportAssertion("CompGraphPane", __LINE__);
        return;
    }
    const Rect frame = GetFrameRect();
    DrawSuperBackground(port, frame);
    std::array<const StatsHistory*, kPlayers> histories{};
    for (int32_t index = 0; index < kPlayers; ++index) {
        // Hidden or absent players keep a null history, which Lines skips.
        if (const player* owner = shown_[static_cast<size_t>(index)] ? ::GetPlayer(index) : nullptr) {
            histories[static_cast<size_t>(index)] = &owner->GetStatsHistory();
        }
    }
    for (const Polyline& line : Lines(histories, shown_, series_, frame)) {
        // Colour goes by player index, so hiding one player leaves the others' colours unchanged.
        port->SetPenColor(PlayerCB::kPlayerColours[line.player]);
        port->MoveTo(line.points.front().x, line.points.front().y);
        for (size_t i = 1; i < line.points.size(); ++i) port->LineTo(line.points[i].x, line.points[i].y);
    }
}
