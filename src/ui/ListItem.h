// The base of a list's rows: a shared object the list holds one reference on, ordered by its sort
// key (odd keys can be selected, even ones are headers and spacers), sized by its rectangle, and
// drawn by its own class.
#pragma once

#include <cstdint>

#include "foundation/Rect.h"
#include "foundation/SharedObject.h"

class DrawPort;

class ListItem : public SharedObject {
public:
    ListItem() = default;

    // Draws the row into the port; rect is the part of the row to draw, the port clipped to it.
    virtual void Draw(DrawPort& port, const Rect& rect) = 0;
    // Draws the whole row; rows that paint a background first override it.
    virtual void DrawSelf(DrawPort& port) { Draw(port, rect_); }
    virtual void SetIndent(bool indent) { indent_ = indent; }
    virtual int32_t GetKey() const { return key_; }
    virtual bool IsColonyBuildItem() const { return false; }
    virtual bool IsTechItem() const { return false; }
    virtual bool IsFleetItem() const { return false; }
    virtual bool IsShipItem() const { return false; }
    virtual bool IsTradePkgItem() const { return false; }
    virtual bool IsPlayerItem() const { return false; }
    // The technology a technology row stands for; -1 for other rows.
    virtual int32_t GetTechId() const { return -1; }
    virtual int32_t GetHeight() const { return rect_.GetHeight(); }
    virtual int32_t GetWidth() const { return rect_.GetWidth(); }
    virtual const Rect& GetRect() const { return rect_; }
    virtual bool IsSelected() const { return selected_; }
    virtual void SetSelected(bool selected) { selected_ = selected; }

    // Whether what the row names still exists; a row whose object is gone draws nothing and
    // cannot be selected.
    virtual bool IsPresent() const { return true; }

    // Odd keys, negative ones included, mark rows that can be selected.
    bool HasSelectableKey() const { return GetKey() % 2 != 0; }
    bool IsSelectable() const { return enabled_ && HasSelectableKey() && IsPresent(); }

    void SetKey(int32_t key) { key_ = key; }
    bool IsIndented() const { return indent_; }
    // The list pane places the row; each row class sets its size.
    void SetRect(const Rect& rect) { rect_ = rect; }
    void MoveTo(int32_t left, int32_t top) { rect_.Offset(left - rect_.left, top - rect_.top); }
    // Where the row's text must end: its own right edge, or the list's frame where that cuts the
    // row first. The list tells it when it places the row.
    int32_t GetTextRight() const { return rect_.right < shownRight_ ? rect_.right : shownRight_; }
    void SetShownRight(int32_t right) { shownRight_ = right; }
    bool IsAnimated() const { return animated_; }
    void SetAnimated(bool animated) { animated_ = animated; }
    // Every list tells a selected row by its text in this one colour (palette index of the
    // shared part), which no row's normal text uses; the normal text is in kListText unless
    // the colour means something of its own.
    static constexpr uint8_t kSelectedText = 9;
    static constexpr uint8_t kListText = 26;

    // Used only when both lie in 0..255; otherwise the row class's own pair.
    void SetColours(int16_t selected, int16_t normal) {
        selectedColour_ = selected;
        normalColour_ = normal;
    }
    bool HasOwnColours() const {
        return selectedColour_ >= 0 && selectedColour_ <= 255 && normalColour_ >= 0 && normalColour_ <= 255;
    }
    int16_t GetSelectedColour() const { return selectedColour_; }
    int16_t GetNormalColour() const { return normalColour_; }
    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    bool IsVisible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }

    ListItem* GetNext() const { return next_; }

private:
    friend class ItemList;

    bool indent_ = false;
    int32_t shownRight_ = INT32_MAX;
    ListItem* next_ = nullptr;
    int32_t key_ = 1;
    Rect rect_;
    bool animated_ = false;
    int16_t selectedColour_ = -1;
    int16_t normalColour_ = -1;
    bool enabled_ = true;
    bool visible_ = true;
    bool selected_ = false;
};
