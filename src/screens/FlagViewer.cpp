// The flag viewer.
#include "screens/FlagViewer.h"

#include "foundation/Gxpict.h"
#include "foundation/Report.h"
#include "foundation/Stream.h"
#include "draw/DrawingUtilities.h"
#include "ui/ControlSupport.h"
#include "ui/RecordFields.h"

namespace {

// Draws either one large flag centred in the pane or a strip of seven with the chosen flag large
// in the middle, as strip_ says. Every change of flag_ goes through Wrap, so it stays within 0 to
// 29 and can be added straight to the picture bases.
constexpr int32_t kStripPlaces = 7;
constexpr int32_t kChosenPlace = 3;

// The remainder keeps the sign of the dividend: -1 % 30 is -1, and adding 30 makes it 29, while 30
// becomes 0.
int32_t Wrap(int32_t flag) {
    const int32_t n = flag % FlagViewer::kFlags;
    return n < 0 ? n + FlagViewer::kFlags : n;
}

// The picture's width and height; false (reported) when it is missing.
bool Size(int32_t id, int32_t& width, int32_t& height) {
    Gxpict* picture = controls::FindPicture(id, FlagViewer::kPictureFile);
    if (picture == nullptr) {
        ReportAssertion("FlagViewer", __LINE__);
        return false;
    }
    width = picture->GetWidth();
    height = picture->GetHeight();
    return true;
}

}  // namespace

// Reads in the order Write uses. The chosen flag is not in the stream and keeps its value.
Stream& FlagViewer::Read(Stream& stream) {
    Pane::Read(stream);
    strip_ = record::Flag(stream);
    return stream;
}

Stream& FlagViewer::Write(Stream& stream) const {
    Pane::Write(stream);
    stream.WriteUChar(strip_);
    return stream;
}

void FlagViewer::SelectNextFlag() { flag_ = Wrap(flag_ + 1); }
void FlagViewer::SelectPreviousFlag() { flag_ = Wrap(flag_ - 1); }
void FlagViewer::SetFlag(int32_t flag) { flag_ = Wrap(flag); }
// With flag_ at 1, place 0 gives 1 + 0 - 3 = -2, which wraps to 28, and place 3 gives 1 itself.
int32_t FlagViewer::StripFlag(int32_t place) const { return Wrap(flag_ + place - kChosenPlace); }

void FlagViewer::Draw() {
    DrawPort* port = GetPort();
    if (port == nullptr) {
        ReportAssertion("FlagViewer", __LINE__);
        return;
    }
    const Rect frame = GetFrameRect();
    DrawSuperBackground(port, frame);
    int32_t width = 0;
    int32_t height = 0;
    if (!IsStrip()) {
        if (!Size(kLargeFlag + flag_, width, height)) return;
        DrawPictureById(*port, kPictureFile, kLargeFlag + flag_, frame.left + (frame.GetWidth() - width) / 2,
                        frame.top + (frame.GetHeight() - height) / 2);
        return;
    }
    int32_t x = frame.left + 6;
    for (int32_t place = 0; place < kStripPlaces; ++place) {
        const int32_t flag = StripFlag(place);
        if (place == kChosenPlace) {
            if (!Size(kLargeFlag + flag, width, height)) return;
            // The large flag has 12 free on either side: 6 left over from the small flag before it
            // plus 6 here, then 18 - 6 after it.
            DrawPictureById(*port, kPictureFile, kLargeFlag + flag, x + 6, frame.top);
            x += width + 18;
        } else {
            if (!Size(kSmallFlag + flag, width, height)) return;
            DrawPictureById(*port, kPictureFile, kSmallFlag + flag, x, frame.top + 8);
            x += width + 6;
        }
    }
}
