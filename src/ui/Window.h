// The view at the top of a screen or dialog: read whole from its 'VIEW' layout, keeping its
// background in an offscreen of its own, drawing into the main offscreen through its screen port,
// and sitting in the command chain under its controller.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/StringC.h"
#include "ui/Cmnder.h"
#include "ui/View.h"

class DrawPort;
class Gxpal;
class Offscreen;
class ResFile;

class Window : public View, public Cmnder {
public:
    static constexpr int32_t kClassId = 8000;

    // Visible and enabled, under the application in the command chain, without ports.
    Window();
    // A window made by code (the placeholder screen), with its frame and name.
    Window(int32_t id, const Rect& frame, const char* name);
    ~Window() override;

    int32_t GetClassType() const override { return kClassId; }
    // The view's record, then the stored byte and the name.
    Stream& Read(Stream& stream) override;
    Stream& Write(Stream& stream) const override;

    // The window of the layout with this id, read afresh, with its ports, its background
    // offscreen and its palette made the screen palette. The caller holds the one reference to it
    // (a controller takes it over). A missing layout throws ResourceNotFoundException; a layout
    // that holds no window throws FormatException.
    static Window* Open(int32_t windowId, Gxpal* palette, Offscreen& screen);
    // Gives a window made by code the ports and offscreen that Open gives a read one.
    void Prepare(Gxpal* palette, Offscreen& screen);

    // Draws the picture into the background offscreen; a missing picture is reported.
    void SetBackground(ResFile* pictures, int32_t pictureId);
    // With now, the palette becomes the screen palette at once; otherwise a different palette
    // waits until ApplyPalette (the main loop's next copy to the screen).
    void SetPalette(Gxpal* palette, bool now);
    void ApplyPalette();
    bool IsPalettePending() const { return palettePending_; }
    Gxpal* GetPalette() const { return palette_; }

    void SetModal(Window* window);
    void ClearModal();
    Window* GetModal() const { return modal_; }
    bool IsDrawn() const { return IsVisible() && drawn_; }
    // Redraws the part of rect inside the frame.
    void RedrawRect(const Rect& rect);

    DrawPort* GetScreenPort() const { return screenPort_.get(); }
    DrawPort* GetBackgroundPort() const { return backgroundPort_.get(); }
    Offscreen* GetBackgroundOffscreen() const { return background_.get(); }
    const StringC& GetName() const { return name_; }

    void DrawRect(const Rect& rect) override;
    void Refresh() override;
    void Show(bool visible) override;
    void Activate(bool active) override;
    void InvalidateRect(const Rect& rect, Pane* pane) override;
    // Behind a pane of the window lies the window's background offscreen.
    void DrawBackground(DrawPort* port, const Rect& rect, Pane* pane) override;

private:
    // The background offscreen's part under rect, into the port's target at the same place.
    void CopyBackground(DrawPort& port, const Rect& rect);

    Gxpal* palette_ = nullptr;
    Window* modal_ = nullptr;
    std::unique_ptr<DrawPort> screenPort_;
    std::unique_ptr<DrawPort> backgroundPort_;
    std::unique_ptr<Offscreen> background_;
    StringC name_;
    uint8_t stored_ = 0;
    bool drawn_ = false;
    bool palettePending_ = false;
};
