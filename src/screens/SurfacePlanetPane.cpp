// The planet figures.
#include "screens/SurfacePlanetPane.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "empire/Pcontrol.h"
#include "rules/Racetmpl.h"
#include "empire/player.h"
#include "foundation/CommaNumber.h"
#include "foundation/Report.h"
#include "screens/RowLookups.h"
#include "draw/DrawPort.h"
#include "draw/DrawingUtilities.h"
#include "draw/OrvLook.h"
#include "draw/TextRecord.h"
#include "ui/ColumnText.h"
#include "universe/Planet.h"
#include "foundation/StringListId.h"
#include "screens/ScreenTexts.h"

// Lays out a planet's figures as one player may see them. Compute turns planet and viewer into
// finished texts and a bar share without touching the pane, and Draw places them beside their
// labels. The viewer's own colony shows its real outputs, while a foreign or empty planet shows
// the population the viewer could reach there and placeholders. The pane reads both objects again
// at every draw, so they must stay alive while they are set.
const StringListId SurfacePlanetPane::kMinerals{14001, 21, "SurfacePlanetPane: minerals"};

const StringListId SurfacePlanetPane::kLabels{14000, 15, "SurfacePlanetPane: labels"};

namespace {

const StringListId& kMoneyTexts = screen_texts::kMoneyTexts;
const StringListId& kJoiningWords = player::kJoiningWords;
const StringListId& kPlaceholders = screen_texts::kPlaceholders;
// Bounds the index into kMinerals and has to match that list's length.
constexpr int32_t kMineralEntries = 21;
constexpr int kCentred = 5;
constexpr uint8_t kOwnColour = 22;
constexpr uint8_t kForeignColour = 18;
constexpr uint8_t kValueColour = 16;
constexpr uint8_t kBarColour = 18;
// Runs in step with kLabelRows and with the values array in Draw: one index picks a label, its
// baseline and its figure, so a new line needs an entry in all three.
constexpr int32_t kLabelEntries[] = {1, 2, 4, 5, 6, 7};
// Baselines of minerals, growth, outputs; the population line and its bar sit between them,
// spaced for the game's fonts.
constexpr int32_t kLabelRows[] = {16, 32, 76, 92, 108, 124};
constexpr int32_t kPopulationRow = 50;
constexpr int32_t kBarTop = 55;

StringC Output(const Pcontrol& colony, int32_t output) {
    // Multiplied by ten before the cut, so one decimal of the output survives: 3.47 shows as 34.
    return StringC(CommaNumber(static_cast<int32_t>(colony.GetOutput(output) * 10)));
}

}  // namespace

SurfacePlanetPane::Figures SurfacePlanetPane::Compute(const Planet& planet, const player& viewer) {
    Figures figures;
    const int32_t richness = static_cast<int32_t>(planet.GetMinerals());
    // Richness below 0 or above 20 takes the nearest entry of the list.
    figures.minerals = rows::ListText(kMinerals, std::clamp(richness, 0, kMineralEntries - 1));
    Pcontrol* colony = rows::ColonyOf(planet);
    // Compares addresses, so the viewer must be the very player object the colony points to.
    figures.own = colony != nullptr && colony->GetOwner() == &viewer;
    if (figures.own) {
        char growth[32];
        const double g = colony->GetGrowth() * 10;
        // Only a gain needs an explicit sign, since a loss prints its own minus: 0.123 becomes
        // +1.23, -0.05 becomes -0.50 and zero stays 0.00.
        std::snprintf(growth, sizeof growth, g > 0 ? "+%.2f" : "%.2f", g);
        figures.growth = StringC(growth);
        const int32_t people = static_cast<int32_t>(colony->GetOutput(Pcontrol::kPopulation));
        figures.population = StringC(CommaNumber(people));
        figures.population.AppendString(rows::ListText(kJoiningWords, 4));
        figures.population.AppendNumber(CommaNumber(colony->GetMaxPopulation()));
        const int32_t room = colony->GetMaxPopulation();
        // The cast keeps the division from being a whole-number one: 45 people with room for 60
        // give 0.75. No room gives an empty bar, and overcrowding stops at a full one.
        figures.filled = room > 0 ? std::clamp(static_cast<double>(people) / room, 0.0, 1.0) : 0.0;
        figures.money = rows::ListText(kMoneyTexts, 0);
        figures.money.AppendString(Output(*colony, Pcontrol::kMoney));
        figures.espionage = Output(*colony, Pcontrol::kEspionage);
        figures.research = Output(*colony, Pcontrol::kResearch);
        figures.production = Output(*colony, Pcontrol::kProduction);
    } else {
        // Growth and the bar share are not set in this branch and keep their initial values.
        figures.population = rows::ListText(kPlaceholders, 3);
        figures.population.AppendNumber(CommaNumber(viewer.ComputeMaxPopulation(planet, nullptr)));
        const StringC none = rows::ListText(kPlaceholders, 4);
        figures.money = figures.espionage = figures.research = figures.production = none;
    }
    return figures;
}

void SurfacePlanetPane::Draw() {
    DrawPort* port = GetPort();
    if (port == nullptr) return;
    const Rect frame = GetFrameRect();
    port->SetClipRect(frame);
    DrawSuperBackground(port, frame);
    // Comes after the background, so a pane without a planet or viewer is still wiped clear of its
    // last figures.
    if (planet_ == nullptr || viewer_ == nullptr) return;
    const int32_t l = frame.left;
    const int32_t t = frame.top;
    // A giant planet is reported and gets no gem, but its figures are still drawn below.
    if (planet_->GetAtmosphere() == Planet::kGiantAtmosphere) {
        ReportAssertion("SurfacePlanetPane", __LINE__);
    } else if (const Racetmpl* race = viewer_->GetRace()) {
        const int habitability = race->GetHabitability(planet_->GetAtmosphere(), planet_->GetTemperature());
        // Habitability picks the gem by offset: 2 gives picture 14016.
        DrawPictureAligned(*port, 0, 14014 + habitability, frame.right - 18, t + 13, kCentred);
    }
    const Figures figures = Compute(*planet_, *viewer_);
    auto* colony = planet_->GetColony();
    // An uncolonised planet shares the viewer's own colour; only another player's colony gets the
    // foreign one.
    const uint8_t labelColour = figures.own || colony == nullptr ? kOwnColour : kForeignColour;
    port->SetFont(OrvLook::GetFont(1));
    port->SetTextAttributes(TextRecord::kShadow, labelColour, 0);
    const int32_t x = l + 160;
    // Same order as kLabelEntries. Population is missing because it has its own line and bar.
    const StringC* values[] = {&figures.minerals, &figures.growth,   &figures.money,
                               &figures.espionage, &figures.research, &figures.production};
    // A figure keeps its place and its label gives way; each ends in "..." where the pane ends.
    for (size_t i = 0; i < std::size(kLabelEntries); ++i) {
        const std::vector<StringC> shown = ColumnText::FitRow(
            *port, {{l + 8, rows::ListText(kLabels, kLabelEntries[i]), TextRecord::kLeft}, {x, *values[i], TextRecord::kRight}},
            frame.right);
        // The colour belongs to the port, so it is switched before the label and again before the
        // figure. The population line after the loop is drawn in the value colour left by the last
        // pass.
        port->SetTextAttributes(TextRecord::kShadow, labelColour, 0);
        port->DrawString(l + 8, t + kLabelRows[i], shown[0], TextRecord::kLeft);
        port->SetTextAttributes(TextRecord::kShadow, kValueColour, 0);
        port->DrawString(x, t + kLabelRows[i], shown[1], TextRecord::kRight);
    }
    ColumnText::DrawLine(*port, x, t + kPopulationRow, figures.population, TextRecord::kRight, l, frame.right);
    if (figures.own) {
        const Rect bar(l + 8, t + kBarTop, x, t + kBarTop + 6);
        port->SetPenColor(kOwnColour);
        port->FrameRect(bar);
        // Leaves out the frame's pixel on either side. The bar runs from l + 8 to l + 160, so 150
        // pixels remain inside, and a share of 0.75 fills 112 of them.
        const int32_t inner = bar.GetWidth() - 2;
        const int32_t width = static_cast<int32_t>(inner * figures.filled);
        if (width > 0) {
            port->SetPenColor(kBarColour);
            port->FillRect(Rect(bar.left + 1, bar.top + 1, bar.left + 1 + width, bar.bottom - 1));
        }
    }
}
