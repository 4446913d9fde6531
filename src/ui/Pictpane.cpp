// Picture panes.
#include "ui/Pictpane.h"

#include "foundation/Report.h"
#include "foundation/Stream.h"
#include "draw/DrawPort.h"
#include "ui/ControlSupport.h"
#include "ui/RecordFields.h"

namespace {
// The pane's kinds as picture files of the resource files (which put the planets at 2).
constexpr int kFileOfKind[Pictpane::kFileKinds] = {0, 1, 3, 4, 5, 6, 7, 8};
}  // namespace

Stream& Pictpane::Read(Stream& stream) {
    Pane::Read(stream);
    // The file kind is not in the record, so a loaded pane keeps the one it had, 0 when new.
    pictureId_ = record::Id(stream);
    return stream;
}

Stream& Pictpane::Write(Stream& stream) const {
    Pane::Write(stream);
    stream.WriteInt(pictureId_);
    return stream;
}

void Pictpane::SetResourceFile(int kind) {
    if (kind < 0 || kind >= kFileKinds) return;
    // The table skips 2: kind 2 gives file 3, and kind 7 gives file 8.
    fileKind_ = kFileOfKind[kind];
}

void Pictpane::Draw() {
    DrawPort* port = GetPort();
    const Rect frame = GetFrameRect();
    DrawSuperBackground(port, frame);
    // Id 0 means no picture; the background painted above has by then covered any earlier one.
    if (pictureId_ == 0) return;
    controls::DrawPicture(*port, pictureId_, frame.left, frame.top, "Pictpane", __LINE__, fileKind_);
}
