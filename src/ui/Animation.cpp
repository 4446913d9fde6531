// Picture animations.
#include "ui/Animation.h"

#include <algorithm>

#include "foundation/Gxpict.h"
#include "foundation/ImageFiles.h"
#include "foundation/Report.h"
#include "foundation/ResFile.h"
#include "foundation/ResHandle.h"
#include "foundation/Stream.h"
#include "ui/ToolkitHost.h"
#include "draw/DrawPort.h"
#include "ui/RecordFields.h"

// Steps a pane through consecutive pictures by a stopwatch. FinishCreate finds the picture file
// and sizes the cache from the record that Read loaded; PlayForward and PlayBackward then set the
// starting frame and register for ticks, Tick moves current_, and Draw shows it. nextFrame_ never
// decides what is shown: it only tells Tick which frame to load into the cache ahead of time. Each
// cached picture carries a reference that ReleaseCache gives back.
Animation::Animation() : stopwatch_(25) {}

Animation::~Animation() {
    ReleaseCache();
    Unregister();
}

Stream& Animation::Read(Stream& stream) {
    Pane::Read(stream);
    fileKind_ = record::Int(stream, 0, ImageFiles::kKinds - 1);
    firstPicture_ = record::Id(stream);
    frameCount_ = record::Int(stream, 1, kMaxFrames);
    directInvalidation_ = record::Flag(stream) != 0;
    frameRate_ = record::Int(stream, 1, kMaxFrameRate);
    preloadAll_ = record::Flag(stream) != 0;
    cache_ = record::Flag(stream) != 0;
    // The period is in whole milliseconds, rounded down: 25 frames a second give 40 ms, 30 give
    // 33. The lower limit of 1 on the rate keeps this from dividing by zero.
    stopwatch_.SetPeriod(1000 / frameRate_);
    return stream;
}

Stream& Animation::Write(Stream& stream) const {
    Pane::Write(stream);
    stream.WriteInt(fileKind_).WriteInt(firstPicture_).WriteInt(frameCount_);
    stream.WriteUChar(directInvalidation_ ? 1 : 0).WriteInt(frameRate_);
    stream.WriteUChar(preloadAll_ ? 1 : 0).WriteUChar(cache_ ? 1 : 0);
    return stream;
}

void Animation::FinishCreate() {
    file_ = GetResFile(fileKind_);
    if (file_ == nullptr) ReportAssertion("Animation", __LINE__);
    // One empty slot per frame, filled on demand by CachedFrame. Without caching the vector stays
    // empty, and CachedFrame returns null for every index.
    if (cache_ && frames_.empty()) frames_.assign(static_cast<size_t>(frameCount_), nullptr);
    Pane::FinishCreate();
}

int Animation::CountCachedFrames() const {
    return static_cast<int>(std::count_if(frames_.begin(), frames_.end(), [](Gxpict* p) { return p != nullptr; }));
}

// Empties the slots but keeps their number, so the cache can fill again after SetFrameSource, and
// a second call releases nothing twice.
void Animation::ReleaseCache() {
    for (Gxpict*& frame : frames_) {
        if (frame != nullptr) frame->Release();
        frame = nullptr;
    }
}

void Animation::SetFrameSource(int32_t fileKind, int32_t firstPicture) {
    // Slots are indexed by frame, not by picture id, so frames kept from the old source would go
    // on being drawn in place of the new ones.
    ReleaseCache();
    fileKind_ = fileKind;
    firstPicture_ = firstPicture;
    file_ = GetResFile(fileKind_);
    if (file_ == nullptr) ReportAssertion("Animation", __LINE__);
}

void Animation::PlayForward(int32_t first, bool loop) {
    if (first < 0 || first > LastFrame()) {
        ReportAssertion("Animation", __LINE__);
        first = std::clamp(first, 0, LastFrame());
    }
    looping_ = loop;
    playing_ = true;
    backward_ = false;
    const int32_t shown = current_;
    current_ = first;
    // In a run of 10 frames, starting at 3 makes 4 the frame to load ahead, and starting at 9
    // makes it 0.
    nextFrame_ = first == LastFrame() ? 0 : first + 1;
    if (preloadAll_) PreloadAll();
    // The starting frame gets a full period before the first step.
    stopwatch_.Restart();
    Register();
    // The first frame shows now, not only from the next step on.
    if (current_ != shown) Refresh();
}

void Animation::PlayBackward(int32_t first, bool loop) {
    if (first < 0 || first > LastFrame()) {
        ReportAssertion("Animation", __LINE__);
        first = std::clamp(first, 0, LastFrame());
    }
    looping_ = loop;
    playing_ = true;
    const int32_t shown = current_;
    // In a run of 10 frames, a start at 0 shows frame 9 and loads 8 ahead; a start at 4 shows 4
    // and loads 3.
    current_ = first == 0 ? LastFrame() : first;
    backward_ = true;
    nextFrame_ = current_ == 0 ? LastFrame() : current_ - 1;
    stopwatch_.Restart();
    Register();
    if (current_ != shown) Refresh();
}

Gxpict* Animation::CachedFrame(int32_t frame) {
    if (frame < 0 || frame >= static_cast<int32_t>(frames_.size())) return nullptr;
    // A reference into the vector, so the load below fills the slot itself. A picture that fails
    // to load leaves the slot null, and the next call tries and reports again.
    Gxpict*& entry = frames_[static_cast<size_t>(frame)];
    if (entry == nullptr && file_ != nullptr) {
        entry = dynamic_cast<Gxpict*>(file_->GetPicture(firstPicture_ + frame));
        if (entry == nullptr) {
            ReportAssertion("Animation", __LINE__);
        } else {
            // The cache's own reference, which keeps the picture alive until ReleaseCache.
            entry->AddRef();
        }
    }
    return entry;
}

void Animation::PreloadAll() {
    if (!cache_ || file_ == nullptr || frames_.empty()) return;
    // The whole run in one read, then each frame held.
    if (frames_[0] == nullptr) file_->GetPicture(firstPicture_, frameCount_);
    for (int32_t frame = 0; frame < frameCount_; ++frame) CachedFrame(frame);
}

void Animation::Tick() {
    if (!playing_) return;
    if (!stopwatch_.IsDue()) {
        // Between steps the next frame is loaded, so the step only draws.
        if (cache_) CachedFrame(nextFrame_);
        return;
    }
    bool ended = false;
    if (!backward_) {
        // With 10 frames, the step from 8 shows 9. The step after that reaches 10, which either
        // wraps to 0 or goes back to 9 and ends the play, so the last frame stays up for its full
        // period before listeners are told.
        if (++current_ < frameCount_) {
            Refresh();
        } else if (looping_) {
            current_ = 0;
            Refresh();
        } else {
            current_ = LastFrame();
            ended = true;
        }
        nextFrame_ = current_ == LastFrame() ? 0 : current_ + 1;
    } else {
        // The mirror image: stepping below 0 wraps to the last frame when looping, otherwise frame
        // 0 stays and the play ends.
        if (--current_ >= 0) {
            Refresh();
        } else if (looping_) {
            current_ = LastFrame();
            Refresh();
        } else {
            current_ = 0;
            ended = true;
        }
        nextFrame_ = current_ == 0 ? LastFrame() : current_ - 1;
    }
    if (!ended) return;
    // The play is closed before the broadcast, so a listener that starts a new one does not have
    // it stopped again here.
    playing_ = false;
    Unregister();
    // Last: the listener may close the screen and this animation with it.
    BroadcastId(GetId(), nullptr);
}

void Animation::Draw() {
    DrawPort* port = GetPort();
    const Point origin = GetFrameOrigin();
    Gxpict* picture = nullptr;
    if (cache_) {
        picture = CachedFrame(current_);
    } else if (file_ != nullptr) {
        picture = dynamic_cast<Gxpict*>(file_->GetPicture(firstPicture_ + current_));
        if (picture == nullptr) ReportAssertion("Animation", __LINE__);
    }
    if (picture == nullptr) return;
    ResHandle hold(picture);
    port->DrawPicture(*picture, origin.x, origin.y);
}

void Animation::Invalidate(const Rect& rect) {
    // The rectangle goes straight to the host's dirty list, past whatever Pane::Invalidate does
    // with it.
    if (directInvalidation_) {
        ToolkitHost::AddDirtyRect(rect);
        return;
    }
    Pane::Invalidate(rect);
}
