// List titles.
#include "ui/DarkTitle.h"

#include "foundation/Report.h"
#include "foundation/Stream.h"
#include "draw/DrawPort.h"
#include "draw/DrawingUtilities.h"
#include "draw/Gxfont.h"
#include "ui/ControlEvents.h"
#include "ui/ControlSupport.h"
#include "ui/Darklist.h"
#include "ui/MouseEvent.h"
#include "ui/RecordFields.h"
#include "ui/View.h"
#include "ui/ColumnText.h"

// Shows a row of column captions and turns a click on one into a sort order for a list. Read loads
// the list's id and the columns; FinishCreate looks that id up in the enclosing view and makes the
// list a listener, so a choice made earlier does not reach it. After that SelectColumn and MouseUp
// mark a column and broadcast its sort code. The choice lives only in the columns' selected flags,
// which Draw reads for the colours.
Stream& DarkTitle::Read(Stream& stream) {
    Pane::Read(stream);
    listId_ = record::Id(stream);
    const int32_t count = record::Int(stream, 0, TitleColumn::kMaxColumns);
    columns_.assign(static_cast<size_t>(count), TitleColumn());
    for (TitleColumn& column : columns_) column.Read(stream);
    return stream;
}

Stream& DarkTitle::Write(Stream& stream) const {
    Pane::Write(stream);
    stream.WriteInt(listId_).WriteInt(static_cast<int32_t>(columns_.size()));
    for (const TitleColumn& column : columns_) column.Write(stream);
    return stream;
}

void DarkTitle::FinishCreate() {
    View* view = GetSuperView();
    auto* list = view != nullptr ? dynamic_cast<Darklist*>(view->FindById(listId_)) : nullptr;
    if (list == nullptr) {
        ReportAssertion("DarkTitle", __LINE__);
    } else {
        AddListener(list);
    }
    Pane::FinishCreate();
}

// An index that matches no column clears every mark. Redrawing and telling the list are left to
// the caller.
void DarkTitle::Mark(int index) {
    for (size_t i = 0; i < columns_.size(); ++i) columns_[i].selected = static_cast<int>(i) == index;
}

void DarkTitle::SelectColumn(int index) {
    if (index < 0 || index >= static_cast<int>(columns_.size())) {
        ReportAssertion("DarkTitle", __LINE__);
        return;
    }
    Mark(index);
    // The listener gets the address of this local, so it must read the code during the broadcast,
    // as Darklist::OnCommand does.
    int32_t code = columns_[static_cast<size_t>(index)].sortCode;
    Broadcast(controls::kSortColumnChosen, &code);
}

int DarkTitle::GetSelectedColumn() const {
    for (size_t i = 0; i < columns_.size(); ++i) {
        if (columns_[i].selected) return static_cast<int>(i);
    }
    return 0;
}

void DarkTitle::MouseUp(MouseEvent& event, int32_t) {
    int chosen = -1;
    for (size_t i = 0; i < columns_.size(); ++i) {
        const TitleColumn& column = columns_[i];
        // The column already selected is passed over, so clicking it again does not sort the list
        // anew.
        if (column.clickable != 0 && column.rect.ContainsPoint(event.global) && !column.selected) {
            chosen = static_cast<int>(i);
            break;
        }
    }
    if (chosen >= 0) Mark(chosen);
    Refresh();
    // Last: the list re-sorts and redraws, and a listener may close the screen.
    if (chosen < 0) return;
    int32_t code = columns_[static_cast<size_t>(chosen)].sortCode;
    Broadcast(controls::kSortColumnChosen, &code);
}

void DarkTitle::Draw() {
    DrawPort* port = GetPort();
    DrawSuperBackground(port, GetFrameRect());
    for (const TitleColumn& column : columns_) {
        Gxfont* font = controls::Font(column.fontSlot, "DarkTitle", __LINE__);
        if (font == nullptr) continue;
        if (column.selected) {
            // The selected column swaps its colours: its own colour fills the box and the text
            // takes selectedColour.
            port->SetPenColor(column.colour);
            port->FillRect(column.rect);
            port->SetTextAttributes(column.textStyle, column.selectedColour, 0);
        } else {
            port->SetTextAttributes(column.textStyle, column.colour, 0);
        }
        const Rect& r = column.rect;
        // Two pixels keep the text off the box's edge: for a box from 100 to 180, x is 102, 140 or
        // 178. The baseline below centres the font's height: centre 50, height 12 and descent 3
        // give 50 + 6 - 3 = 53.
        const int32_t x = column.alignment == 0 ? r.left + 2 : column.alignment == 1 ? r.left + r.GetWidth() / 2 : r.right - 2;
        port->SetFont(font);
        ColumnText::DrawListLine(*port, x, r.GetCenterY() + font->GetHeight() / 2 - font->GetDescent(), column.stringList,
                                 column.stringIndex, column.alignment, r.left, r.right);
    }
}
