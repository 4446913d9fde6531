// The end-of-game picture pane.
#include "screens/Victory.h"

#include "foundation/Report.h"
#include "foundation/Stream.h"
#include "ui/ControlSupport.h"

// Draws two pictures over a background at one corner of the frame, and streams the pane with one
// extra int32. Read and Write must keep the same order, base fields first.
Stream& Victory::Read(Stream& stream) {
    Pane::Read(stream);
    stream.ReadInt(kept_);
    return stream;
}

Stream& Victory::Write(Stream& stream) const {
    Pane::Write(stream);
    stream.WriteInt(kept_);
    return stream;
}

void Victory::Draw() {
    DrawPort* port = GetPort();
    if (port == nullptr) {
        ReportAssertion("Victory", __LINE__);
        return;
    }
    const Rect frame = GetFrameRect();
    DrawSuperBackground(port, frame);
    controls::DrawPicture(*port, kBackPicture, frame.left, frame.top, "Victory", __LINE__);
    controls::DrawPicture(*port, kFrontPicture, frame.left, frame.top, "Victory", __LINE__);
}
