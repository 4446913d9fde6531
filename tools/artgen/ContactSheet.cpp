// Lays the pictures the game files hold side by side on large sheets, so a person can judge a
// whole set at once: the same pictures, by id, as the builder compiles.
#include "ContactSheet.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "Painters.h"
#include "PcxWriter.h"
#include "ShipArt.h"

namespace art {
namespace {

constexpr uint8_t kTransparent = 1;
constexpr uint8_t kBackground = 0;

class Sheet {
public:
    Sheet(int width, int height) : image_{width, height, std::vector<uint8_t>(static_cast<size_t>(width * height), kBackground)} {}

    // Pastes a picture with its top left at (x, y); the transparent key shows the sheet.
    void Paste(const IndexedImage& picture, int x, int y) {
        for (int py = 0; py < picture.height; ++py) {
            for (int px = 0; px < picture.width; ++px) {
                const uint8_t index = picture.pixels[static_cast<size_t>(py * picture.width + px)];
                const int sx = x + px;
                const int sy = y + py;
                if (index == kTransparent || sx < 0 || sy < 0 || sx >= image_.width || sy >= image_.height) continue;
                image_.pixels[static_cast<size_t>(sy * image_.width + sx)] = index;
            }
        }
    }
    void PasteCentred(const IndexedImage& picture, int cx, int cy) { Paste(picture, cx - picture.width / 2, cy - picture.height / 2); }

    // A thin frame around a cell, so the cells read apart.
    void Frame(int x, int y, int w, int h, uint8_t index) {
        for (int i = 0; i < w; ++i) {
            Put(x + i, y, index);
            Put(x + i, y + h - 1, index);
        }
        for (int i = 0; i < h; ++i) {
            Put(x, y + i, index);
            Put(x + w - 1, y + i, index);
        }
    }

    const IndexedImage& Image() const { return image_; }
    void Write(const std::filesystem::path& path, const Palette& palette) const { WritePcx(path.string(), image_, palette); }

private:
    void Put(int x, int y, uint8_t index) {
        if (x >= 0 && y >= 0 && x < image_.width && y < image_.height) image_.pixels[static_cast<size_t>(y * image_.width + x)] = index;
    }
    IndexedImage image_;
};

std::map<int, IndexedImage> ById(std::vector<IdPicture> pictures) {
    std::map<int, IndexedImage> byId;
    for (IdPicture& picture : pictures) byId[picture.id] = std::move(picture.image);
    return byId;
}

const IndexedImage& Find(const std::map<int, IndexedImage>& pictures, int id) {
    const auto found = pictures.find(id);
    if (found == pictures.end()) throw std::runtime_error("contact sheet: no picture " + std::to_string(id));
    return found->second;
}

// Rows of styles: first the style's fleet as the universe map shows it (heading right and up
// right), then a column per hull kind, each cell holding the ship facing right as the fleet
// screen and the universe screen's list show it, and moving at a slant as the battle shows it.
void ShipSheet(const std::filesystem::path& folder, const Quantiser& quantiser, const Palette& palette,
               const std::map<int, IndexedImage>& combat) {
    constexpr int kMap = 60;
    constexpr int kCell = 200;
    constexpr int kRow = 100;
    Sheet sheet(kMap + kShipHulls * kCell, kShipStyles * kRow);
    const uint8_t frame = quantiser.Nearest(FromRgb(40, 44, 60), 0, 0, 0.0f);
    for (int style = 0; style < kShipStyles; ++style) {
        const int y = style * kRow;
        sheet.Frame(0, y, kMap, kRow, frame);
        sheet.PasteCentred(quantiser.Quantise(PaintMapShip(style, 0), 0.0f), kMap / 2, y + kRow / 3);
        sheet.PasteCentred(quantiser.Quantise(PaintMapShip(style, 28), 0.0f), kMap / 2, y + 2 * kRow / 3);
        for (int hull = 0; hull < kShipHulls; ++hull) {
            const int base = (style + 1) * 1000 + hull * 100;
            const int x = kMap + hull * kCell;
            sheet.Frame(x, y, kCell, kRow, frame);
            sheet.PasteCentred(Find(combat, base + 1), x + kCell / 4, y + kRow / 2);
            sheet.PasteCentred(Find(combat, base + 50 + 29), x + 3 * kCell / 4, y + kRow / 2);
        }
    }
    sheet.Write(folder / "Ships.pcx", palette);
}

// The designer's large view of every hull, cropped to the ship, eight styles a sheet.
void DesignerSheets(const std::filesystem::path& folder, const Palette& palette, const std::map<int, IndexedImage>& ships) {
    constexpr int kCell = 210;
    for (int page = 0; page < 2; ++page) {
        Sheet sheet(kShipHulls * kCell, 8 * kCell);
        for (int row = 0; row < 8; ++row) {
            const int style = page * 8 + row;
            for (int hull = 0; hull < kShipHulls; ++hull) {
                const IndexedImage& view = Find(ships, style * 10 + hull + 10);
                sheet.Paste(view, hull * kCell + (kCell - view.width) / 2, row * kCell + (kCell - view.height) / 2);
            }
        }
        sheet.Write(folder / ("Designer" + std::to_string(page + 1) + ".pcx"), palette);
    }
}

// Every technology (so every kind of thing researched) at one frame of its turn, nine a row; then
// the four drives (one kind at its levels) at three frames each, with their slot icons.
void TechSheet(const std::filesystem::path& folder, const Palette& palette, const std::map<int, IndexedImage>& tech) {
    constexpr int kW = 124;
    constexpr int kH = 104;
    constexpr int kColumns = 9;
    const int rows = (kTechPictureSets + kColumns - 1) / kColumns;
    Sheet sheet(kColumns * kW, (rows + 4) * kH);
    for (int n = 1; n <= kTechPictureSets; ++n) {
        const int i = n - 1;
        sheet.Paste(Find(tech, n * 100 + 4), (i % kColumns) * kW + 2, (i / kColumns) * kH + 2);
    }
    constexpr int kDrives = 17;
    for (int level = 0; level < 4; ++level) {
        const int n = kDrives + level;
        const int y = (rows + level) * kH + 2;
        for (int k = 0; k < 3; ++k) sheet.Paste(Find(tech, n * 100 + 12 * k), k * kW + 2, y);
        sheet.Paste(Find(tech, n * 100 - 1), 3 * kW + 2, y);
    }
    sheet.Write(folder / "Tech.pcx", palette);
}

// Three battles as the field shows them: a sky per kind of sector tiled behind, a planet's limb
// at the field's lower right corner in a planet assault, and ships of two sides over it.
void BattleSheet(const std::filesystem::path& folder, const Palette& palette, const std::map<int, IndexedImage>& universe,
                 const std::map<int, IndexedImage>& combat) {
    constexpr int kW = 600;
    constexpr int kH = 420;
    Sheet sheet(kW, 3 * kH + 8);
    const struct {
        int sky;
        int atmosphere;  // -1: a battle in open space
    } battles[] = {{0, -1}, {1, 0}, {2, 3}};
    for (int i = 0; i < 3; ++i) {
        const int top = i * (kH + 4);
        Sheet view(kW, kH);
        const IndexedImage& sky = Find(universe, kBattleSkyPictures + battles[i].sky);
        for (int y = -80; y < kH; y += sky.height) {
            for (int x = -130; x < kW; x += sky.width) view.Paste(sky, x, y);
        }
        if (battles[i].atmosphere >= 0) {
            const IndexedImage& planet = Find(combat, 20500 + battles[i].atmosphere);
            view.Paste(planet, kW - planet.width, kH - planet.height);
        }
        for (int k = 0; k < 4; ++k) {
            view.PasteCentred(Find(combat, (k + 1) * 1000 + (k + 2) % 6 * 100 + 1), 90 + 40 * k, 80 + 70 * k);
            view.PasteCentred(Find(combat, (9 + k) * 1000 + (5 - k) * 100 + 17 + 50), 330 + 30 * k, 60 + 60 * k);
        }
        sheet.Paste(view.Image(), 0, top);
    }
    sheet.Write(folder / "Battle.pcx", palette);
}

// A row of pictures left to right, each in a cell as large as the largest; returns the row's height.
int Row(Sheet& sheet, const std::vector<const IndexedImage*>& pictures, int top) {
    int w = 0;
    int h = 0;
    for (const IndexedImage* p : pictures) {
        w = std::max(w, p->width);
        h = std::max(h, p->height);
    }
    for (size_t i = 0; i < pictures.size(); ++i) {
        const IndexedImage& p = *pictures[i];
        sheet.Paste(p, static_cast<int>(i) * (w + 4) + (w - p.width) / 2, top + (h - p.height));
    }
    return h + 4;
}

// The planet screen of each atmosphere, two a row: the colony's ground with four homes
// (population), the four building groups (money, research, espionage, production) standing at their
// places three to six storeys high, and the three defence bases (missile, gun, fighter) in front;
// below them the bare ground of every atmosphere, so the relief shows without the colony.
void SurfaceSheet(const std::filesystem::path& folder, const Palette& palette, const std::map<int, IndexedImage>& surface) {
    constexpr int kGroupOffsets[4] = {249, 549, 99, 399};
    constexpr int kGroupLeft[4] = {354, 0, 158, 484};
    constexpr int kGroupTop[4] = {61, 37, 39, 26};
    constexpr int kDefenceLeft[3] = {118, 315, 446};
    constexpr int kDefenceTop = 262 - 20;
    const IndexedImage& first = Find(surface, 1000 - 50);
    const int h = first.height + 8;
    Sheet sheet(640 * 2 + 8, 3 * h + 3 * (first.height / 2 + 8));
    for (int atmosphere = 0; atmosphere < 5; ++atmosphere) {
        const int base = (atmosphere + 1) * 1000;
        const int x = (atmosphere % 2) * (640 + 8);
        const int y = (atmosphere / 2) * h;
        sheet.Paste(Find(surface, base + 599 + 4), x, y);
        for (int group = 0; group < 4; ++group) {
            sheet.Paste(Find(surface, base + kGroupOffsets[group] + 3 + group), x + kGroupLeft[group], y + kGroupTop[group]);
        }
        for (int kind = 0; kind < 3; ++kind) {
            sheet.Paste(Find(surface, base + 700 + 10 * kind + 1 + (kind + atmosphere) % 3), x + kDefenceLeft[kind], y + kDefenceTop);
        }
        // The bare ground at half size, every second pixel.
        const IndexedImage& bare = Find(surface, base - 50);
        IndexedImage half{bare.width / 2, bare.height / 2, {}};
        for (int row = 0; row < half.height; ++row)
            for (int col = 0; col < half.width; ++col) half.pixels.push_back(bare.pixels[static_cast<size_t>(2 * row * bare.width + 2 * col)]);
        sheet.Paste(half, (atmosphere % 4) * (320 + 2), 3 * h + (atmosphere / 4) * (half.height + 8));
    }
    sheet.Write(folder / "Surfaces.pcx", palette);
}

// The three advisor sets (a row each, seventeen faces), then the eight species' portraits as the
// selection screen shows them opened, and each species' figure come forward beside it waiting
// at the back of its niche, as the selection grid shows the species not chosen.
void PortraitSheet(const std::filesystem::path& folder, const Palette& palette, const std::map<int, IndexedImage>& advisors) {
    constexpr int kAdvisorFrames = 40;
    Sheet sheet(1240, 560);
    int top = 0;
    for (int set = 0; set < 3; ++set) {
        std::vector<const IndexedImage*> faces;
        for (int face = 1; face <= 17; ++face) faces.push_back(&Find(advisors, 1000 * (set + 1) + kAdvisorFrames * face));
        top += Row(sheet, faces, top);
    }
    std::vector<const IndexedImage*> portraits;
    std::vector<const IndexedImage*> figures;
    for (int i = 0; i < kStandardSpecies; ++i) {
        portraits.push_back(&Find(advisors, kPortraitPictures + 100 * i + kSpeciesFrames - 1));
        figures.push_back(&Find(advisors, kFigurePictures + 100 * i + kSpeciesFrames - 1));
        figures.push_back(&Find(advisors, kFigurePictures + 100 * i));
    }
    top += Row(sheet, portraits, top + 8);
    Row(sheet, figures, top + 8);
    sheet.Write(folder / "Portraits.pcx", palette);
}

}  // namespace

bool IsContactSheet(std::string_view name) {
    return std::find(std::begin(kContactSheets), std::end(kContactSheets), name) != std::end(kContactSheets);
}

void PaintContactSheets(const std::filesystem::path& folder, const Quantiser& quantiser, const LookPalettes& palettes,
                        const std::string& only) {
    if (!only.empty() && !IsContactSheet(only)) throw std::runtime_error("there is no contact sheet " + only);
    std::filesystem::create_directories(folder);
    const Palette& palette = palettes.Get(5);
    auto wanted = [&](const char* name) { return only.empty() || only == name; };
    if (wanted("Ships")) ShipSheet(folder, quantiser, palette, ById(PaintCombatPictures(quantiser)));
    if (wanted("Designer")) DesignerSheets(folder, palette, ById(PaintShipFilePictures(quantiser)));
    if (wanted("Tech")) TechSheet(folder, palette, ById(PaintTechPictures(quantiser)));
    if (wanted("Surfaces")) SurfaceSheet(folder, palette, ById(PaintSurfacePictures(quantiser)));
    if (wanted("Portraits")) {
        std::vector<IdPicture> advisors = PaintPortraits(quantiser);
        std::vector<IdPicture> species = PaintSpeciesFigures(quantiser);
        for (IdPicture& p : species) advisors.push_back(std::move(p));
        PortraitSheet(folder, palette, ById(std::move(advisors)));
    }
    if (wanted("Battle")) {
        BattleSheet(folder, palette, ById(PaintStarTiles(quantiser)), ById(PaintCombatPictures(quantiser)));
    }
}

}  // namespace art
