// The software cursor.
#include "draw/OrvCursor.h"

#include "foundation/Gxpict.h"
#include "foundation/ImageFiles.h"
#include "foundation/Report.h"
#include "foundation/ResFile.h"
#include "platform/EventSource.h"
#include "platform/Presenter.h"
#include "draw/Display.h"
#include "draw/DrawPort.h"
#include "draw/Offscreen.h"

namespace {

// Animates the mouse pointer by one of two routes. SetCursor loads the frames, their size and the
// hot spot, then ShowOnDisplay offers the current frame to the presenter, whose answer sets
// onDisplay_. When it is taken, GetRect returns an empty rectangle and SaveUnder and RestoreUnder
// do nothing; otherwise the cursor is drawn by SaveUnder, Draw and RestoreUnder in that order.
// Each of the three works out the rectangle afresh, so position and cursor id must not change
// between them.
struct HotSpot {
    int32_t id;
    Point spot;
};

// The ids lie 20 apart, leaving room for the frames id to id + 19. A new cursor needs an entry
// here, or SetCursor reports it and uses (0, 0).
constexpr HotSpot kHotSpots[] = {
    {50, {7, 2}},    {170, {7, 2}},   {190, {7, 2}},   {210, {7, 2}},   {270, {7, 2}},
    {70, {14, 14}},  {90, {14, 14}},  {110, {14, 14}}, {130, {14, 14}}, {150, {14, 14}},
    {230, {15, 15}}, {250, {15, 15}},
};

// The cursors' pictures are in the main picture file.
constexpr int kMainPictures = 0;

}  // namespace

OrvCursor::OrvCursor() : stopwatch_(kFramesPerSecond), bounds_(ScreenRect) {
    port_ = std::make_unique<DrawPort>(&GetMainOffscreen());
    port_->SetClipRect(ScreenRect);
    SetCursor(kNormalCursor);
}

OrvCursor::~OrvCursor() { ReleaseFrames(); }

Point OrvCursor::HotSpotOf(int32_t id) {
    for (const HotSpot& entry : kHotSpots) {
        if (entry.id == id) return entry.spot;
    }
    return Point();
}

void OrvCursor::SetCursor(int32_t id) {
    if (id == id_) return;
    ReleaseFrames();
    saveUnder_.reset();
    // Set before loading, so a cursor with missing pictures is not tried again when the same id is
    // asked for.
    id_ = id;
    ResFile* pictures = GetResFile(kMainPictures);
    for (int i = 0; i < kFrames; ++i) {
        Resource* resource = pictures != nullptr ? pictures->GetPicture(id + i) : nullptr;
        auto* picture = dynamic_cast<Gxpict*>(resource);
        // dynamic_cast turns null into null, so this one test covers a missing file, a missing
        // picture and a resource of another type.
        if (picture == nullptr) {
            ReportAssertion("OrvCursor", __LINE__);
            continue;
        }
        picture->AddRef();
        frames_[static_cast<size_t>(i)] = picture;
    }
    // Frame 0 gives the size for all frames. Without it the size is 0, no save-under is made and
    // ShowOnDisplay gives up.
    width_ = frames_[0] != nullptr ? frames_[0]->GetWidth() : 0;
    height_ = frames_[0] != nullptr ? frames_[0]->GetHeight() : 0;
    if (width_ > 0 && height_ > 0) {
        saveUnder_ = std::make_unique<Offscreen>();
        saveUnder_->Create(width_, height_);
    }
    // HotSpotOf answers (0, 0) for an unknown id without saying so, hence the separate search for
    // the report.
    bool known = false;
    for (const HotSpot& entry : kHotSpots) known = known || entry.id == id;
    if (!known) ReportAssertion("OrvCursor", __LINE__);
    hotSpot_ = HotSpotOf(id);
    // Comes last because the image handed over uses the new size and hot spot.
    ShowOnDisplay();
}

void OrvCursor::ShowOnDisplay() {
    platform::Presenter* presenter = GetPresenter();
    const Gxpict* picture = frames_[static_cast<size_t>(frame_)];
    if (presenter == nullptr || picture == nullptr || width_ <= 0 || height_ <= 0) {
        onDisplay_ = false;
        return;
    }
    if (frameImage_ == nullptr || frameImage_->GetWidth() != width_ || frameImage_->GetHeight() != height_) {
        frameImage_ = std::make_unique<Offscreen>();
        if (!frameImage_->Create(width_, height_)) {
            frameImage_.reset();
            onDisplay_ = false;
            return;
        }
    }
    // The surface is reused from frame to frame, so without this fill the previous frame would
    // remain wherever the new one draws nothing.
    frameImage_->FillRect(nullptr, platform::kCursorTransparent);
    DrawPort port(frameImage_.get());
    port.SetClipRect(Rect(0, 0, width_, height_));
    port.DrawPicture(*picture, 0, 0);
    const PixelBuffer pixels = frameImage_->GetSurface();
    platform::CursorImage image;
    image.pixels = pixels.base;
    image.width = width_;
    image.height = height_;
    image.pitch = pixels.pitch;
    image.hotX = hotSpot_.x;
    image.hotY = hotSpot_.y;
    // Id and frame share one number: id 50, frame 3 gives 50 * 256 + 3 = 12803. The frame stays
    // below 20, so it never reaches the id's bits.
    image.key = static_cast<uint64_t>(static_cast<uint32_t>(id_)) << 8 | static_cast<uint64_t>(frame_);
    onDisplay_ = presenter->SetCursorImage(image);
}

void OrvCursor::UpdatePosition() {
    int32_t x = 0;
    int32_t y = 0;
    platform::Events().GetPointer(x, y);
    position_.Set(x, y);
    // Off the window or over the bars beside the screen the cursor is not drawn, rather than
    // left stuck at the screen's edge.
    overScreen_ = platform::Events().IsPointerOverScreen();
}

// With the pointer at (100, 80), hot spot (7, 2) and a 32 x 32 frame this is (93, 78, 125, 110).
// Near an edge it may reach outside the screen.
Rect OrvCursor::GetRect() const {
    if (onDisplay_ || !overScreen_) return Rect();
    const int32_t left = position_.x - hotSpot_.x;
    const int32_t top = position_.y - hotSpot_.y;
    return Rect(left, top, left + width_, top + height_);
}

bool OrvCursor::Advance() {
    if (!stopwatch_.IsDue()) return false;
    // Frame 19 is followed by 0. Only the display's pointer is refreshed here; otherwise a true
    // result leaves the redrawing to the caller.
    frame_ = (frame_ + 1) % kFrames;
    if (onDisplay_) ShowOnDisplay();
    return true;
}

void OrvCursor::SaveUnder() {
    if (saveUnder_ == nullptr) return;
    Rect area = GetRect();
    area.Intersect(bounds_);
    if (area.IsEmpty()) return;
    // The visible part goes to the save surface's top-left corner, where RestoreUnder looks for
    // it: a cursor at x -7, 32 wide, saves 25 columns as 0 to 24.
    const Rect into(0, 0, area.GetWidth(), area.GetHeight());
    GetMainOffscreen().CopyToOffscreen(*saveUnder_, &into, &area, false);
}

void OrvCursor::Draw(const Rect& area) {
    const Rect rect = GetRect();
    if (rect.IsDisjoint(area)) return;
    const Gxpict* picture = frames_[static_cast<size_t>(frame_)];
    if (picture == nullptr) return;
    // area only decides whether to draw; the frame is then drawn whole, clipped to the screen.
    port_->SetClipRect(ScreenRect);
    port_->DrawPicture(*picture, rect.left, rect.top);
}

void OrvCursor::RestoreUnder() {
    if (saveUnder_ == nullptr) return;
    Rect area = GetRect();
    area.Intersect(bounds_);
    if (area.IsEmpty()) return;
    const Rect from(0, 0, area.GetWidth(), area.GetHeight());
    saveUnder_->DrawToPort(*port_, &area, &from, false);
}

void OrvCursor::ReleaseFrames() {
    for (Gxpict*& picture : frames_) {
        if (picture != nullptr) picture->Release();
        // Cleared in the array through the reference, so a second call releases nothing twice and
        // Draw finds no picture.
        picture = nullptr;
    }
}
