// The battle's drawing port on the combat screen: pictures of the combat picture file drawn
// through a drawing port, offset by the view's window position. Pictures stay held once used,
// so a redraw of hundreds of units looks each up only once. The battle's pictures move and pick
// their looks by the screen's clock.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "combat/CombatDrawPort.h"

class DrawPort;
class Gxpict;
class ResHandle;

class CombatPicturePort : public CombatDrawPort {
public:
    static constexpr int kCombatPictures = 3;

    explicit CombatPicturePort(int fileKind = kCombatPictures);
    ~CombatPicturePort() override;

    void SetPort(DrawPort* port) { port_ = port; }
    bool GetPictureSize(int32_t id, int32_t& width, int32_t& height) override;
    void DrawPicture(int32_t id, const Point& corner, int32_t colour, int32_t width) override;
    using CombatDrawPort::DrawPicture;
    // By the real time, as the maps animate.
    bool IsFrameDue(Stopwatch& timer) override;
    int32_t PickLook(int32_t count) override;

    // The picture, or null (reported once) when the file lacks it.
    Gxpict* Find(int32_t id);

private:
    int fileKind_;
    DrawPort* port_ = nullptr;
    std::unordered_map<int32_t, std::unique_ptr<ResHandle>> held_;
};
