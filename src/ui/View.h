// A pane that holds panes: it draws them in list order (later ones above), finds the top-most
// one under a point, hands its states down and may paint a background picture.
#pragma once

#include <cstdint>

#include "ui/Pane.h"

class ResFile;

class View : public Pane {
public:
    View() = default;
    View(int32_t id, const Rect& frame, bool visible, bool enabled) : Pane(id, frame, visible, enabled) {}
    // Releases the subpanes.
    ~View() override;

    // The pane record, the int16 subpane count and each subpane as its class id and record.
    // Every class id must be known and every subpane a pane; nesting is limited.
    Stream& Read(Stream& stream) override;
    Stream& Write(Stream& stream) const override;

    void FinishCreate() override;
    void DrawRect(const Rect& rect) override;
    void DrawClipped(const Rect& rect) override;
    Pane* FindSubpaneAt(const Point& point) override;
    Pane* FindPaneAt(const Point& point) override;
    Pane* FindById(int32_t id) override;
    void SetPort(DrawPort* port) override;
    void Show(bool visible) override;
    void SuperShow(bool visible) override;
    void Activate(bool active) override;
    void SuperActivate(bool active) override;
    void Enable(bool enabled) override;
    void SuperEnable(bool enabled) override;

    // Paints, inside rect, what lies behind pane: the background picture, or the panes below.
    virtual void DrawBackground(DrawPort* port, const Rect& rect, Pane* pane);
    virtual void DrawSubpanesBelow(const Rect& rect, Pane* pane);
    virtual void RedrawSubpanesFrom(const Rect& rect, Pane* pane);
    // Puts rect on the dirty list and repaints the panes that lie above pane.
    virtual void InvalidateRect(const Rect& rect, Pane* pane);
    virtual void AdoptStates(Pane* pane);

    // Appends the pane (the top-most) and takes a reference to it.
    void AddSubpane(Pane* pane);
    // Unlinks the pane and drops the view's reference.
    void RemoveSubpane(Pane* pane);
    void ReleaseSubpanes();
    Pane* GetFirstSubpane() const { return first_; }
    Pane* GetLastSubpane() const { return last_; }
    int CountSubpanes() const;

    void SetHoverPane(Pane* pane) { hover_ = pane; }
    Pane* GetHoverPane() const { return hover_; }
    // The picture file and id of the background picture; id 0 for none.
    void SetBackgroundPicture(ResFile* pictures, int32_t id) {
        backgroundFile_ = pictures;
        backgroundId_ = id;
    }
    int32_t GetBackgroundPictureId() const { return backgroundId_; }

    // How deep views may nest in a record.
    static constexpr int kMaxReadDepth = 10;

protected:
    // The subpane count and the subpanes, for views whose record has fields before them.
    void ReadSubpanes(Stream& stream);
    void WriteSubpanes(Stream& stream) const;

private:
    Pane* first_ = nullptr;
    Pane* last_ = nullptr;
    Pane* hover_ = nullptr;
    ResFile* backgroundFile_ = nullptr;
    int32_t backgroundId_ = 0;
};
