// The fleet viewer.
#include "screens/FleetViewer.h"

#include <numeric>

#include "foundation/Report.h"
#include "foundation/Stream.h"
#include "draw/DrawPort.h"
#include "draw/DrawingUtilities.h"
#include "draw/Pattern.h"
#include "ui/RecordFields.h"

namespace {

constexpr int kCentred = 5;
constexpr int32_t kHiddenWakeMs = 1000;
// Where the six ships of a fleet stand in a pane of the full size, from its top-left, in drawing
// order; the ships' pictures are up to 40 pixels high.
constexpr Point kFleetPlaces[] = {{50, 40}, {75, 125}, {50, 200}, {140, 70}, {140, 170}, {225, 125}};
constexpr int32_t kFullWidth = 276;
constexpr int32_t kFullHeight = 226;
constexpr int32_t kHalfShip = 20;

int32_t WrapStyle(int32_t style) {
    const int32_t n = style % FleetViewer::kStyles;
    return n < 0 ? n + FleetViewer::kStyles : n;
}

}  // namespace

FleetViewer::FleetViewer() = default;
FleetViewer::~FleetViewer() = default;

Stream& FleetViewer::Read(Stream& stream) {
    Pane::Read(stream);
    fleet_ = record::Flag(stream);
    return stream;
}

Stream& FleetViewer::Write(Stream& stream) const {
    Pane::Write(stream);
    stream.WriteUChar(fleet_);
    return stream;
}

void FleetViewer::FinishCreateSelf() {
    auto far = std::make_unique<Pattern>();
    auto near = std::make_unique<Pattern>();
    // Without the tiles (a missing picture is reported) the ships show on the plain background.
    if (far->Load(kTileFile, kFarTile) && near->Load(kTileFile, kNearTile)) {
        far_ = std::move(far);
        near_ = std::move(near);
    }
    Periodical::Register();
}

void FleetViewer::SelectNextStyle() { style_ = WrapStyle(style_ + 1); }
void FleetViewer::SelectPreviousStyle() { style_ = WrapStyle(style_ - 1); }
void FleetViewer::SetStyle(int32_t style) { style_ = WrapStyle(style); }

int32_t FleetViewer::ShipPicture(int32_t k) const {
    const int32_t base = (style_ + 1) * 1000;
    return IsFleet() ? base + 1 + 100 * k : base + kSingleShip;
}

int32_t FleetViewer::WrapLength() const {
    if (far_ == nullptr || near_ == nullptr) return 0;
    const int32_t farWidth = far_->GetTileWidth();
    const int32_t nearWidth = near_->GetTileWidth();
    if (farWidth <= 0 || nearWidth <= 0) return 0;
    // The far layer moves a quarter of the counter and the near one half: going back by four
    // times a common multiple of both widths leaves both layers where they were.
    return 4 * std::lcm(farWidth, nearWidth);
}

int32_t FleetViewer::FarOffset() const {
    return far_ != nullptr && far_->GetTileWidth() > 0 ? (scroll_ / 4) % far_->GetTileWidth() : 0;
}

int32_t FleetViewer::NearOffset() const {
    return near_ != nullptr && near_->GetTileWidth() > 0 ? (scroll_ / 2) % near_->GetTileWidth() : 0;
}

void FleetViewer::Tick() {
    if (!IsVisible() || !clock_.IsDue()) return;
    scroll_ += kScrollStep;
    const int32_t wrap = WrapLength();
    if (wrap > 0 && scroll_ >= wrap) scroll_ -= wrap;
    Refresh();
}

int32_t FleetViewer::MsUntilDue() const { return IsVisible() ? clock_.MsUntilDue() : kHiddenWakeMs; }

void FleetViewer::Draw() {
    DrawPort* port = GetPort();
    if (port == nullptr) {
        ReportAssertion("FleetViewer", __LINE__);
        return;
    }
    const Rect frame = GetFrameRect();
    if (far_ != nullptr && near_ != nullptr) {
        far_->Fill(*port, frame, Point{FarOffset(), 0}, false);
        near_->Fill(*port, frame, Point{NearOffset(), 0}, true);
    } else {
        DrawSuperBackground(port, frame);
    }
    if (!IsFleet()) {
        DrawPictureAligned(*port, kShipFile, ShipPicture(0), frame.GetCenterX(), frame.GetCenterY(), kCentred);
        return;
    }
    for (int32_t k = 0; k < static_cast<int32_t>(std::size(kFleetPlaces)); ++k) {
        const Point place = ShipPlace(k);
        DrawPictureAligned(*port, kShipFile, ShipPicture(k), place.x, place.y, kCentred);
    }
}

Point FleetViewer::ShipPlace(int32_t k) const {
    const Rect frame = GetFrameRect();
    const Point& place = kFleetPlaces[k < 0 || k >= static_cast<int32_t>(std::size(kFleetPlaces)) ? 0 : k];
    // The places' span (a ship's half height inside each edge) is pressed, never stretched.
    auto press = [](int32_t at, int32_t full, int32_t size) {
        if (size >= full) return at;
        return kHalfShip + (at - kHalfShip) * (size - 2 * kHalfShip) / (full - 2 * kHalfShip);
    };
    return Point(frame.left + press(place.x, kFullWidth, frame.GetWidth()),
                 frame.top + press(place.y, kFullHeight, frame.GetHeight()));
}
