// The research project slot.
#include "screens/Resslot.h"

#include <algorithm>

#include "empire/Research.h"
#include "empire/ResearchMan.h"
#include "rules/Tech.h"
#include "foundation/CommaNumber.h"
#include "foundation/Stream.h"
#include "screens/RowLookups.h"
#include "draw/DrawPort.h"
#include "draw/DrawingUtilities.h"
#include "draw/OrvLook.h"
#include "draw/TextRecord.h"
#include "ui/MouseEvent.h"
#include "ui/ColumnText.h"
#include "foundation/StringListId.h"

namespace {
constexpr int32_t kMainPictures = 0;
constexpr int32_t kTechPictures = 7;
constexpr int32_t kSelectedPlate = 18013;
constexpr int32_t kBarFull = 18012;
constexpr int32_t kBarFrame = 18014;
constexpr int kTopLeft = 10;
const StringListId kDoneWord{18202, 1, "Resslot: done word"};
}  // namespace

Stream& Resslot::Read(Stream& stream) {
    Pane::Read(stream);
    stream.ReadUChar(textColour_);
    return stream;
}

Stream& Resslot::Write(Stream& stream) const {
    Pane::Write(stream);
    stream.WriteUChar(textColour_);
    return stream;
}

int32_t Resslot::PercentDone(int32_t points, int32_t cost) {
    if (cost <= 0) return 100;
    const int64_t done = std::clamp(points, 0, cost);
    return static_cast<int32_t>(done * 100 / cost);
}

void Resslot::MouseUp(MouseEvent& event, int32_t /*clicks*/) {
    if (project_ == nullptr || !project_->IsActive()) return;
    if (!ContainsPoint(event.global)) return;
    selected_ = true;
    Refresh();
    int32_t id = GetId();
    int32_t tech = project_->GetTechId();
    BroadcastId(id, nullptr);
    Broadcast(kSlotClicked, &tech);
}

void Resslot::Draw() {
    DrawPort* port = GetPort();
    const Rect frame = GetFrameRect();
    DrawSuperBackground(port, frame);
    const int32_t left = frame.left;
    const int32_t top = frame.top;
    if (selected_) DrawPictureById(*port, kMainPictures, kSelectedPlate, left, top);
    if (project_ == nullptr || !project_->IsActive()) return;
    const Tech* tech = ResearchMan::FindTech(project_->GetTechId());
    if (tech == nullptr) return;
    port->SetFont(OrvLook::GetFont(1));
    port->SetTextAttributes(TextRecord::kShadow, textColour_, 0);
    ColumnText::DrawLine(*port, left + 65, top + 16, rows::TechName(tech->GetId()), TextRecord::kLeft, left, frame.right);
    DrawPictureAligned(*port, kTechPictures, tech->GetPicture() - 1, left + 3, top + 3, kTopLeft);
    const Rect bar(left + kBarLeft, top + kBarTop, left + kBarRight, top + kBarBottom);
    const int32_t percent = PercentDone(project_->GetPoints(), project_->GetCost());
    DrawPictureById(*port, kMainPictures, kBarFrame, bar.left - 1, bar.top - 1);
    const Rect saved = port->GetClipRect();
    Rect filled(bar.left, bar.top, bar.left + bar.GetWidth() * percent / 100 + 1, bar.bottom);
    filled.Intersect(saved);
    port->SetClipRect(filled);
    DrawPictureById(*port, kMainPictures, kBarFull, bar.left, bar.top);
    port->SetClipRect(saved);
    StringC text = rows::Percent(percent);
    text.AppendString(rows::ListText(kDoneWord, 0));
    port->SetTextAttributes(TextRecord::kShadow, kPercentColour, 0);
    port->DrawString(bar.left + 3, bar.top + 16, text, TextRecord::kLeft);
}
