// The firepower diagram of one of the local player's designs: a small ship with a band picture for
// every arc and range band that carries firepower, and the firepower written on each band. The
// bands are placed at fixed window points, so the layout puts the pane at one place.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/Point.h"
#include "ui/Pane.h"

class Gxfont;
class Ship;

class DesignDiagramPane : public Pane {
public:
    static constexpr int32_t kClassId = 19500;
    static constexpr int32_t kShipPicture = 26504;
    static constexpr int32_t kShipX = 383;
    static constexpr int32_t kShipY = 268;
    // Top-left alignment: pictures are placed by their window points.
    static constexpr int kPictureAlignment = 10;
    static constexpr uint8_t kNumberColour = 255;

    // One band of the diagram: its picture, and where its figure goes.
    struct Band {
        int32_t arc;
        int32_t band;  // 0 short, 1 medium, 2 long
        int32_t picture;
        int32_t pictureX;  // window point
        int32_t pictureY;
        // The middle of the band on its arc's centre line, a window point: a figure beside its
        // band would lie on the next band out, which covers it.
        int32_t figureX;
        int32_t figureY;
    };
    static const std::vector<Band>& Bands();
    // The baseline point of the band's figure drawn centred in the font.
    static Point FigurePoint(const Band& band, const Gxfont& font);
    // The design's firepower of an arc and band.
    static int32_t Firepower(const Ship& design, int32_t arc, int32_t band);

    DesignDiagramPane() = default;
    int32_t GetClassType() const override { return kClassId; }

    // A slot of the local player's designs, or -1 for none. The caller redraws.
    void SetSlot(int32_t slot) { slot_ = slot; }
    int32_t GetSlot() const { return slot_; }

protected:
    void Draw() override;
    virtual void DrawArcs();
    virtual void DrawFirepower();

private:
    const Ship* ShownDesign() const;

    int32_t slot_ = -1;
};
