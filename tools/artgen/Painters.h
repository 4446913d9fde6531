// The painters of the universe art: stars, planets, wormholes and the map markers.
#pragma once

#include <string>
#include <vector>

#include "Colour.h"
#include "LookPalettes.h"
#include "Quantiser.h"

namespace art {

constexpr int kStarKinds = 7;
constexpr int kStarFrames = 15;
constexpr int kWormholeFrames = 45;
constexpr int kPlanetDirections = 36;
constexpr int kPlanetFrames = 20;

// A star of kind 0 (hot, blue) to 6 (cool, red); the system view's large star or the map's small.
IndexedImage PaintStar(const Quantiser& quantiser, int kind, int frame, bool large);
IndexedImage PaintWormhole(const Quantiser& quantiser, int frame);

// The planet kinds that have pictures: atmosphere 0..4 for the size classes 2 and 3, and the two
// giants (warm and cold).
struct PlanetKind {
    int baseId;        // the id before the first frame (picture ids are baseId + 1 + ...)
    int atmosphere;    // 0 oxygen, 1 nitrogen, 2 carbon, 3 hydrogen, 4 vacuum, 5 giant
    bool cold;         // giants only
    int diameter;      // pixels
    unsigned seed;
};
std::vector<PlanetKind> PlanetKinds();
// All directions x frames of one kind, in picture id order: index = 20 x direction + frame.
std::vector<IndexedImage> PaintPlanet(const Quantiser& quantiser, const PlanetKind& kind);

// Small pictures of the universe picture file, by id: satellites, sector and fleet icons of the
// galaxy map, battle and planet markers.
struct IdPicture {
    int id;
    IndexedImage image;
};
std::vector<IdPicture> PaintMapPictures(const Quantiser& quantiser, const Palette& palette);

// The thirty player flags, each as 1000 + n (lists and panes) and 6000 + n (beside a colony in the
// system view), for the empire picture file.
constexpr int kFlags = 30;
std::vector<IdPicture> PaintFlags(const Quantiser& quantiser);
// A player's flag as the movies show it: large, on its pole (left or right), the cloth waving
// through kMovieFlagFrames frames of a loop.
constexpr int kMovieFlagFrames = 12;
IndexedImage PaintMovieFlag(const Quantiser& quantiser, int number, int frame, bool poleOnRight);
// The mouse cursors of the main picture file: cursor ids 50 to 270 in steps of 20, each the 20
// pictures id .. id + 19, frames of its animation.
constexpr int kCursorFrames = 20;
std::vector<IdPicture> PaintCursors(const Quantiser& quantiser);
// The shipyard mark beside a colony in the system view (picture 1100 of the main picture file).
IndexedImage PaintShipyard(const Quantiser& quantiser);
// The controls' pictures of the main picture file, by id.
std::vector<IdPicture> PaintControls(const Quantiser& quantiser);
// The message bar's strip, list panel, back button and fold button looks (1000 to 1025).
std::vector<IdPicture> PaintMessageBar(const Quantiser& quantiser);
// The pictures of the screens' list rows in the main picture file (15001-15505, 17001-17013,
// 20002-20379).
std::vector<IdPicture> PaintRowPictures(const Quantiser& quantiser);
// The advisor portraits: three sets of seventeen faces, forty frames each, by picture id.
std::vector<IdPicture> PaintPortraits(const Quantiser& quantiser);
// The species selection screen's stage, for the advisor picture file: standard species i's figure
// coming forward (kFigurePictures + 100 i + frame) and its portrait opening (kPortraitPictures +
// 100 i + frame); custom picture n's portrait (kCustomPortraitPictures + 100 n + frame) and the
// still the species design screen shows of it (kCustomThumbPictures + n); custom pictures 1 to 8
// are standard species 0 to 7, whose records carry those picture numbers.
constexpr int kStandardSpecies = 8;
constexpr int kCustomPortraits = 17;
constexpr int kSpeciesFrames = 12;
constexpr int kFigurePictures = 5000;
constexpr int kPortraitPictures = 6000;
constexpr int kCustomPortraitPictures = 7000;
constexpr int kCustomThumbPictures = 9000;
std::vector<IdPicture> PaintSpeciesFigures(const Quantiser& quantiser);
// A painted bust of one of the seventeen custom faces, dressed in a uniform and lit by a screen's
// light, on that screen (width x height): the advisors share the species portraits' finish.
Canvas PaintAdvisorBust(int face, const Colour& uniform, const Colour& light, int width, int height);

// The research window's background (18000), progress bar (18012), selected slot (18013) and bar
// frame (18014), for the main picture file.
std::vector<IdPicture> PaintResearchPictures(const Quantiser& quantiser);
// The species selection backgrounds 11000 (standard) and 11001 (custom), for the main picture file.
std::vector<IdPicture> PaintSpeciesPictures(const Quantiser& quantiser);
// The species design background (25000) and temperature bands 25010-25012, for the main picture file.
std::vector<IdPicture> PaintSpeciesDesignPictures(const Quantiser& quantiser);
// The technology pictures: for technology n (picture base 100 n) the slot icon 100 n - 1 and the
// turning picture 100 n + frame, frame 0..35.
constexpr int kTechPictureSets = 63;
constexpr int kTechFrames = 36;
std::vector<IdPicture> PaintTechPictures(const Quantiser& quantiser);
// What technology n + 1 is drawn as: the kind of thing and its level within the kind.
struct TechDrawing {
    const char* kind;
    int level;
};
std::vector<TechDrawing> TechDrawings();
// The start and set-up screens: their backgrounds (31000 and 30000 for the two looks of the
// start screen, 10000 for the set-up screen), each in its own look palette's colours.
std::vector<IdPicture> PaintSetupBackgrounds(const LookPalettes& palettes);
// The two star layers of the universe picture file that the galaxy preview and the fleet viewer
// show: 1 the far stars on black, 8 the near stars on transparent; both wrap left to right. And
// the battle skies kBattleSkyPictures + n, one per kind of sector, wrapping both ways.
constexpr int kBattleSkies = 4;
constexpr int kBattleSkyPictures = 40;
// No wider than the screen and lower than it: the battle copies its tiles through an offscreen of
// the screen's size. Still larger than the battle view (600 x 423).
constexpr int kBattleSkyWidth = 640;
constexpr int kBattleSkyHeight = 448;
std::vector<IdPicture> PaintStarTiles(const Quantiser& quantiser);
class ArtFolder;
// The hub's and the universe screen's pictures for the folder of that name (Main, Universe, Infra).
void AddUniverseScreenArt(ArtFolder& folder, const std::string& name, const Quantiser& quantiser,
                          const Palette& palette);

// The planet screen's background (14000), construction panel (14020), habitability gems
// (14014-14016) and installation icons (14030-14035), for the main picture file.
std::vector<IdPicture> PaintSurfaceScreenPictures(const Quantiser& quantiser);
// The surface pictures of the five atmospheres and their animations, for the surface file.
std::vector<IdPicture> PaintSurfacePictures(const Quantiser& quantiser);
// The battle's pictures of the combat picture file, by id (ships, shots, effects, bars, markers,
// backdrops), and the combat screen's panels of the main picture file (24000-24006).
std::vector<IdPicture> PaintCombatPictures(const Quantiser& quantiser);
std::vector<IdPicture> PaintCombatScreen(const Quantiser& quantiser);
// The options screen and its pages (32000, 32100-32104), the developer screen (27000) and the
// end-of-game pictures (16000 victory, 16001 defeat), for the main picture file.
std::vector<IdPicture> PaintMenuScreens(const Quantiser& quantiser);

// The foreign screen's background (15000), the message and compare dialogs' backgrounds (15700,
// 42000) and the player check button's face (15020, pressed 15120), for the main picture file.
std::vector<IdPicture> PaintForeignPictures(const Quantiser& quantiser);

// The dialog backgrounds 37500, 38000, 39000, 40000, 41000 and 43000, each the size of its window, and
// the trade dialog's panels 41200 and 41300, for the main picture file.
std::vector<IdPicture> PaintDialogBackgrounds(const Quantiser& quantiser);

// The ship design screen: background 26000, the diagram's ship 26504 and range bands 26500-26503,
// 26601-26603, 26701-26703, for the main picture file.
std::vector<IdPicture> PaintShipDesignPictures(const Quantiser& quantiser);
// The ship picture file: each style's hulls turning, (style + 1) x 1000 + hull x 100 + frame 1..32,
// and one large view of each, style x 10 + hull + 10.
std::vector<IdPicture> PaintShipFilePictures(const Quantiser& quantiser);

// The design options of the ship design screen, for the technology picture file: option o (0..4)
// of armour grade g, frame f (0..35), as (o + 1) x 100000 + 7000 + 50 g + f.
constexpr int kDesignOptions = 5;
constexpr int kArmourGrades = 4;
constexpr int kOptionFrames = 36;
constexpr int kOptionPictureBase = 7000;
constexpr int kOptionPicturesPerGrade = 50;
std::vector<IdPicture> PaintDesignOptionPictures(const Quantiser& quantiser);
// The fleet screen's background (20000) and its dialogs' (transfer 13400, upgrade 20700), for
// the main picture file.
std::vector<IdPicture> PaintFleetScreenPictures(const Quantiser& quantiser);
// The domestic screen's background (17000) and the build-ship dialog's frame (13700), for the
// main picture file.
std::vector<IdPicture> PaintDomesticPictures(const Quantiser& quantiser);

}  // namespace art
