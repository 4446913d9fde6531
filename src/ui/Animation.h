// A pane that plays a run of pictures forwards or backwards, once or looping, and tells its
// listeners its id when a single play ends. It never takes the mouse.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/Broadcaster.h"
#include "foundation/Periodical.h"
#include "foundation/Stopwatch.h"
#include "ui/Pane.h"

class Gxpict;
class ResFile;

class Animation : public Pane, public Periodical, public Broadcaster {
public:
    static constexpr int32_t kClassId = 8037;
    static constexpr int32_t kMaxFrames = 1000;
    static constexpr int32_t kMaxFrameRate = 100;

    Animation();
    // Lets go of the frames it holds.
    ~Animation() override;

    int32_t GetClassType() const override { return kClassId; }
    // Picture file (0 to 9), first picture, frame count, direct invalidation, frame rate,
    // preload all, cache.
    Stream& Read(Stream& stream) override;
    Stream& Write(Stream& stream) const override;

    void FinishCreate() override;
    // A first frame outside the run is reported and clamped into it; the play still starts.
    void PlayForward(int32_t first, bool loop);
    // First frame 0 starts from the last frame.
    void PlayBackward(int32_t first, bool loop);
    void SetFrameSource(int32_t fileKind, int32_t firstPicture);
    int32_t GetCurrentFrame() const { return current_; }
    int32_t GetFirstPicture() const { return firstPicture_; }
    int32_t GetFrameCount() const { return frameCount_; }
    bool IsPlaying() const { return playing_; }
    // Frames held in the cache.
    int CountCachedFrames() const;

    bool PointInside(const Point&) const override { return false; }
    void Invalidate(const Rect& rect) override;

    void Tick() override;
    int32_t MsUntilDue() const override { return stopwatch_.MsUntilDue(); }

protected:
    void Draw() override;

private:
    void PreloadAll();
    // The frame from the cache, loading and holding it when its entry is empty; null (reported)
    // when the picture is missing.
    Gxpict* CachedFrame(int32_t frame);
    void ReleaseCache();
    int32_t LastFrame() const { return frameCount_ - 1; }

    int32_t fileKind_ = 0;
    int32_t firstPicture_ = 0;
    int32_t frameCount_ = 1;
    bool directInvalidation_ = false;
    int32_t frameRate_ = 25;
    bool preloadAll_ = false;
    bool cache_ = false;
    ResFile* file_ = nullptr;
    std::vector<Gxpict*> frames_;
    int32_t current_ = 0;
    int32_t nextFrame_ = 0;
    bool playing_ = false;
    bool looping_ = false;
    bool backward_ = false;
    Stopwatch stopwatch_;
};
