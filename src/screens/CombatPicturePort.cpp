// The combat screen's picture port.
#include "screens/CombatPicturePort.h"

#include "foundation/Gxpict.h"
#include "foundation/ImageFiles.h"
#include "foundation/Report.h"
#include "foundation/ResFile.h"
#include "foundation/ResHandle.h"
#include "foundation/Stopwatch.h"
#include "draw/DrawPort.h"

// Serves the battle's drawing calls from a cache of pictures keyed by id. Both the size query and
// DrawPicture go through Find, which loads an id on its first use and answers from held_
// afterwards. SetPort has to come before DrawPicture, which draws nothing without a port, while
// sizes can be asked for at any time.
CombatPicturePort::CombatPicturePort(int fileKind) : fileKind_(fileKind) {}

CombatPicturePort::~CombatPicturePort() = default;

Gxpict* CombatPicturePort::Find(int32_t id) {
    auto found = held_.find(id);
    if (found == held_.end()) {
        ResFile* file = GetResFile(fileKind_);
        auto* picture = file != nullptr ? dynamic_cast<Gxpict*>(file->GetPicture(id)) : nullptr;
        // A missing picture is remembered as missing, so it is reported once and not sought again.
        found = held_.emplace(id, picture != nullptr ? std::make_unique<ResHandle>(picture) : nullptr).first;
        if (picture == nullptr) ORV_ASSERT(!"combat picture missing");
    }
    return found->second ? static_cast<Gxpict*>(found->second->Get()) : nullptr;
}

bool CombatPicturePort::GetPictureSize(int32_t id, int32_t& width, int32_t& height) {
    const Gxpict* picture = Find(id);
    if (picture == nullptr) return false;
    width = picture->GetWidth();
    height = picture->GetHeight();
    return true;
}

void CombatPicturePort::DrawPicture(int32_t id, const Point& corner, int32_t colour, int32_t width) {
    Gxpict* picture = Find(id);
    if (picture == nullptr || port_ == nullptr) return;
    // The clip is kept in target coordinates; SetClipRect takes port coordinates.
    Rect saved = port_->GetClipRect();
    // Undoes the port's origin: with an origin x of 10, a clip edge at port x 110 becomes 100, the
    // coordinates that corner uses too.
    saved.Offset(-port_->GetOrigin().x, -port_->GetOrigin().y);
    if (width != kWholeWidth) {
        // Only the left columns: a narrower clip.
        Rect cut(corner.x, corner.y, corner.x + width, corner.y + picture->GetHeight());
        cut.Intersect(saved);
        // The clip has not been changed yet, so there is nothing to restore.
        if (cut.IsEmpty()) return;
        port_->SetClipRect(cut);
    }
    if (colour == kOwnColours) port_->DrawPicture(*picture, corner.x, corner.y);
    else port_->DrawPictureInColour(*picture, corner.x, corner.y, static_cast<uint8_t>(colour));
    // The port is not owned here, so later drawing must find its old clip again.
    if (width != kWholeWidth) port_->SetClipRect(saved);
}

bool CombatPicturePort::IsFrameDue(Stopwatch& timer) { return timer.IsDue(); }

int32_t CombatPicturePort::PickLook(int32_t count) {
    if (count <= 0) {
        ORV_ASSERT(!"a look picked of none");
        return 0;
    }
    // Gives 0 to count - 1: at 1007 ms with 4 looks the answer is 3.
    return static_cast<int32_t>(GetTimeMs() % static_cast<uint32_t>(count));
}
