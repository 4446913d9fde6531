// The backgrounds of the question, advisor, espionage, trade and proposal dialogs: a metal plate the size
// of the dialog's frame with a title strip and sunken wells under its lists, texts and portraits.
#include <initializer_list>

#include "PanelArt.h"
#include "Painters.h"

namespace art {
namespace {

struct Box {
    int left, top, right, bottom;  // screen coordinates, as in the dialog's layout
};

// The frame is the dialog window's; the other boxes lie inside it.
IndexedImage PaintDialog(const Quantiser& quantiser, const Box& frame, unsigned seed, const Box& title,
                         std::initializer_list<Box> wells) {
    Canvas canvas(frame.right - frame.left, frame.bottom - frame.top);
    PaintMetalPanel(canvas, 0, 0, canvas.Width(), canvas.Height(), seed);
    auto local = [&frame](const Box& b) { return Box{b.left - frame.left, b.top - frame.top, b.right - frame.left, b.bottom - frame.top}; };
    const Box t = local(title);
    PaintTitleStrip(canvas, t.left, t.top, t.right, t.bottom);
    for (const Box& well : wells) {
        const Box w = local(well);
        PaintWell(canvas, w.left, w.top, w.right, w.bottom);
    }
    return quantiser.Quantise(canvas, 0.02f);
}

// A panel inside a dialog: a plain plate with its wells.
IndexedImage PaintPanel(const Quantiser& quantiser, const Box& frame, unsigned seed, std::initializer_list<Box> wells) {
    Canvas canvas(frame.right - frame.left, frame.bottom - frame.top);
    PaintMetalPanel(canvas, 0, 0, canvas.Width(), canvas.Height(), seed);
    for (const Box& well : wells) {
        PaintWell(canvas, well.left - frame.left, well.top - frame.top, well.right - frame.left, well.bottom - frame.top);
    }
    return quantiser.Quantise(canvas, 0.02f);
}

}  // namespace

std::vector<IdPicture> PaintDialogBackgrounds(const Quantiser& quantiser) {
    std::vector<IdPicture> pictures;
    // Advisor report: skill line and report text.
    pictures.push_back({38000, PaintDialog(quantiser, {170, 120, 470, 360}, 3801u, {180, 126, 460, 152},
                                           {{184, 158, 456, 186}, {184, 194, 456, 310}})});
    // Advisor appointment: the present advisor and the governors' list.
    pictures.push_back({39000, PaintDialog(quantiser, {100, 100, 540, 380}, 3901u, {110, 106, 530, 132},
                                           {{112, 132, 528, 154}, {112, 176, 528, 320}})});
    // Espionage mission: target list and cost.
    pictures.push_back({40000, PaintDialog(quantiser, {110, 60, 530, 420}, 4001u, {118, 66, 522, 112},
                                           {{122, 236, 518, 350}, {186, 356, 314, 378}})});
    // Trade: the frame and title; each of its two panels paints its own plate (package: the two
    // sides' lists; chooser: the candidates).
    pictures.push_back({41000, PaintDialog(quantiser, {60, 50, 580, 440}, 4101u, {68, 56, 572, 82}, {})});
    pictures.push_back({41200, PaintPanel(quantiser, {70, 84, 570, 432}, 4102u,
                                          {{78, 106, 312, 350}, {328, 106, 562, 350}})});
    pictures.push_back({41300, PaintPanel(quantiser, {70, 84, 570, 432}, 4103u, {{78, 140, 562, 344}})});
    // The question before a destructive order: a plain plate, as it lays itself out where it opens.
    pictures.push_back({37500, PaintPanel(quantiser, {160, 178, 480, 302}, 3751u, {})});
    // Proposal: its rows.
    pictures.push_back({43000, PaintDialog(quantiser, {150, 90, 490, 390}, 4301u, {158, 96, 482, 122},
                                           {{162, 122, 478, 330}})});
    return pictures;
}

}  // namespace art
