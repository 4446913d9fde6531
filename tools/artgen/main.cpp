// orvart: paints the game's own pictures and palettes as PCX files with the lists the resource
// builder reads. Usage: orvart <output folder> [picture folder ...]: with folders named, only
// those are painted again (for looking at one recipe quickly). `orvart --sheets <folder> [sheet]`
// writes the contact sheets instead (or the one named); `orvart --tech-kinds` lists what each
// technology is drawn as, and `orvart --ship-likeness` how far each pair of styles' outlines of
// each hull kind coincide.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "ArtFolder.h"
#include "ContactSheet.h"
#include "LookPalettes.h"
#include "Painters.h"
#include "PcxWriter.h"
#include "Quantiser.h"
#include "ShipArt.h"
#include "platform/OwnOutput.h"

namespace {

using art::ArtFolder;

// The picture folders and the lists the builder reads from each.
struct FolderLists {
    const char* folder;
    const char* pictureList;    // null: none
    const char* animationList;  // null: none
};

constexpr FolderLists kFolders[] = {
    {"Main", "ImageList.txt", "Demo_AnimationList.txt"},
    {"Universe", "ImageList.txt", "AnimationList.txt"},
    {"Planets", nullptr, "Demo_AnimationList.txt"},
    {"Combat", "Demo_ImageList.txt", "Demo_AnimationList.txt"},
    {"Ship", "Demo_ImageList.txt", "Demo_AnimationList.txt"},
    {"Infra", nullptr, "Demo_AnimationList.txt"},
    {"Advisors", "ImageList.txt", nullptr},
    {"Tech", "Demo_ImageList.txt", "Demo_AnimationList.txt"},
    {"Empire", "ImageList.txt", nullptr},
    {"Surface", "Demo_ImageList.txt", "Demo_AnimationList.txt"},
};

// The universe screens show look palette 5; every picture keeps to the shared indices anyway.
constexpr int kUniverseLook = 5;

// Each picture as the file prefix + id + ".pcx" of the list.
void AddPictures(ArtFolder& folder, const std::string& list, const std::string& prefix,
                 const std::vector<art::IdPicture>& pictures) {
    for (const art::IdPicture& picture : pictures) {
        folder.AddPicture(list, prefix + std::to_string(picture.id) + ".pcx", picture.id, picture.image);
    }
}

void PaintPalettes(const std::filesystem::path& root, const art::LookPalettes& palettes) {
    std::filesystem::create_directories(root / "Palettes");
    // Each palette file is a 16 x 16 swatch of every index, so it is also a picture of itself.
    art::IndexedImage swatch{16, 16, std::vector<uint8_t>(256)};
    for (int i = 0; i < 256; ++i) {
        swatch.pixels[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
    }
    std::string list;
    for (int look = 0; look < art::kLookPaletteCount; ++look) {
        char name[16];
        std::snprintf(name, sizeof name, "Look%02d.pcx", look);
        art::WritePcx((root / "Palettes" / name).string(), swatch, palettes.Get(look));
        list += std::string(name) + "\t" + std::to_string(1000 + look) + "\r\n";
    }
    art::WriteText(root / "Palettes" / "PaletteList.txt", list);
}

void PaintUniverse(ArtFolder& folder, const art::Quantiser& quantiser, const art::Palette& palette) {
    AddPictures(folder, "ImageList.txt", "Stars", art::PaintStarTiles(quantiser));
    AddPictures(folder, "ImageList.txt", "Map", art::PaintMapPictures(quantiser, palette));
    // Star kind k: system view 5000 + 50k + frame, small map 6000 + 50k + frame.
    for (int kind = 0; kind < art::kStarKinds; ++kind) {
        for (bool large : {true, false}) {
            std::vector<art::IndexedImage> frames;
            for (int frame = 0; frame < art::kStarFrames; ++frame) {
                frames.push_back(art::PaintStar(quantiser, kind, frame, large));
            }
            int baseId = (large ? 5000 : 6000) + 50 * kind - 1;
            std::string base = std::string(large ? "Star" : "MapStar") + std::to_string(kind) + "_.pcx";
            folder.AddAnimation("AnimationList.txt", base, baseId, frames, 2);
        }
    }
    std::vector<art::IndexedImage> frames;
    for (int frame = 0; frame < art::kWormholeFrames; ++frame) {
        frames.push_back(art::PaintWormhole(quantiser, frame));
    }
    folder.AddAnimation("AnimationList.txt", "Wormhole_.pcx", 7999, frames, 2);
}

void PaintPlanets(ArtFolder& folder, const art::Quantiser& quantiser) {
    for (const art::PlanetKind& kind : art::PlanetKinds()) {
        std::vector<art::IndexedImage> frames = art::PaintPlanet(quantiser, kind);
        std::string base = "Planet" + std::to_string(kind.baseId) + "_.pcx";
        folder.AddAnimation("Demo_AnimationList.txt", base, kind.baseId, frames, 3);
    }
}

// The movies' flags, read by the movie renderer (no picture list names them): the two peoples of
// the first contact, their poles on the outer sides, and the eliminated one.
void PaintMovieFlags(const std::filesystem::path& root, const art::Quantiser& quantiser, const art::Palette& palette) {
    std::filesystem::create_directories(root / "Movie");
    const struct {
        int number;
        bool poleOnRight;
    } flags[] = {{3, false}, {7, true}, {12, false}};
    for (const auto& flag : flags) {
        for (int frame = 0; frame < art::kMovieFlagFrames; ++frame) {
            char name[32];
            std::snprintf(name, sizeof name, "Flag%d_%02d.pcx", flag.number, frame);
            art::WritePcx((root / "Movie" / name).string(), art::PaintMovieFlag(quantiser, flag.number, frame, flag.poleOnRight),
                          palette);
        }
    }
}

// What a command line that asks for nothing this tool does gets: the usage and this status, with
// nothing written.
constexpr int kUsageExit = 2;

void Usage(std::FILE* out) {
    std::fprintf(out,
                 "usage: orvart <output folder> [picture folder ...] | --sheets <folder> [sheet] | --tech-kinds |\n"
                 "              --ship-likeness | --help\n"
                 "picture folders: Movie");
    for (const FolderLists& lists : kFolders) std::fprintf(out, " %s", lists.folder);
    std::fprintf(out, "\nsheets:");
    for (std::string_view sheet : art::kContactSheets) std::fprintf(out, " %.*s", static_cast<int>(sheet.size()), sheet.data());
    std::fprintf(out, "\n");
}

// A word that begins with a dash where a folder belongs is an option, and none is known there.
bool IsFolderWord(const std::string& word) { return !word.empty() && word.front() != '-'; }

bool IsPictureFolder(const std::string& name) {
    return name == "Movie" || std::any_of(std::begin(kFolders), std::end(kFolders),
                                           [&name](const FolderLists& lists) { return name == lists.folder; });
}

bool IsHelp(const std::string& word) { return word == "--help" || word == "-h"; }

// Whether the arguments ask for something this tool does, each word where it belongs; what is
// wrong with a word that is no picture folder or sheet goes to the standard error first.
bool AreArgumentsRight(const std::vector<std::string>& words) {
    if (words.empty()) return false;
    const std::string& first = words.front();
    if (first == "--sheets") {
        if (words.size() != 2 && words.size() != 3) return false;
        if (!std::all_of(words.begin() + 1, words.end(), IsFolderWord)) return false;
        if (words.size() == 3 && !art::IsContactSheet(words[2])) {
            std::fprintf(stderr, "orvart: there is no sheet %s\n", words[2].c_str());
            return false;
        }
        return true;
    }
    if (first == "--tech-kinds" || first == "--ship-likeness") return words.size() == 1;
    if (!IsFolderWord(first)) return false;
    for (auto word = words.begin() + 1; word != words.end(); ++word) {
        if (IsPictureFolder(*word)) continue;
        if (IsFolderWord(*word)) std::fprintf(stderr, "orvart: there is no picture folder %s\n", word->c_str());
        return false;
    }
    return true;
}

int Paint(int argc, char** argv) {
    const std::vector<std::string> words(argv + 1, argv + argc);
    if (std::any_of(words.begin(), words.end(), IsHelp)) {
        Usage(stdout);
        return 0;
    }
    if (!AreArgumentsRight(words)) {
        Usage(stderr);
        return kUsageExit;
    }
    try {
        if (std::string(argv[1]) == "--sheets") {
            art::LookPalettes palettes;
            art::Quantiser quantiser(palettes);
            art::PaintContactSheets(argv[2], quantiser, palettes, argc == 4 ? argv[3] : "");
            return 0;
        }
        if (std::string(argv[1]) == "--tech-kinds") {
            int number = 0;
            for (const art::TechDrawing& drawing : art::TechDrawings()) std::printf("%d\t%s\t%d\n", ++number, drawing.kind, drawing.level);
            return 0;
        }
        if (std::string(argv[1]) == "--ship-likeness") {
            for (int hull = 0; hull < art::kShipHulls; ++hull) {
                std::vector<art::Canvas> ships;
                for (int style = 0; style < art::kShipStyles; ++style) ships.push_back(art::PaintShip(style, hull, 0).standing);
                for (int a = 0; a < art::kShipStyles; ++a) {
                    for (int b = a + 1; b < art::kShipStyles; ++b) {
                        const double overlap = art::OutlineOverlap(ships[static_cast<size_t>(a)], ships[static_cast<size_t>(b)]);
                        std::printf("%d\t%d\t%d\t%.3f\n", hull, a, b, overlap);
                    }
                }
            }
            return 0;
        }
        std::filesystem::path root = argv[1];
        const std::vector<std::string> only(argv + 2, argv + argc);
        auto wanted = [&](const std::string& name) {
            return only.empty() || std::find(only.begin(), only.end(), name) != only.end();
        };
        // Only the folders this tool owns are cleared, so nothing stale is listed or built.
        for (const FolderLists& lists : kFolders) {
            if (wanted(lists.folder)) std::filesystem::remove_all(root / lists.folder);
        }
        std::filesystem::remove_all(root / "Palettes");
        if (wanted("Movie")) std::filesystem::remove_all(root / "Movie");
        art::LookPalettes palettes;
        art::Quantiser quantiser(palettes);
        const art::Palette& universePalette = palettes.Get(kUniverseLook);
        PaintPalettes(root, palettes);
        if (wanted("Movie")) PaintMovieFlags(root, quantiser, universePalette);
        for (const FolderLists& lists : kFolders) {
            if (!wanted(lists.folder)) continue;
            ArtFolder folder(root, lists.folder, universePalette);
            if (lists.pictureList) {
                folder.DeclareList(lists.pictureList);
            }
            if (lists.animationList) {
                folder.DeclareList(lists.animationList);
            }
            std::string name = lists.folder;
            if (name == "Universe") {
                PaintUniverse(folder, quantiser, universePalette);
            } else if (name == "Planets") {
                PaintPlanets(folder, quantiser);
            } else if (name == "Empire") {
                AddPictures(folder, "ImageList.txt", "Flag", art::PaintFlags(quantiser));
            } else if (name == "Advisors") {
                AddPictures(folder, "ImageList.txt", "Portrait", art::PaintPortraits(quantiser));
                AddPictures(folder, "ImageList.txt", "Species", art::PaintSpeciesFigures(quantiser));
            } else if (name == "Tech") {
                AddPictures(folder, "Demo_ImageList.txt", "Tech", art::PaintTechPictures(quantiser));
                AddPictures(folder, "Demo_ImageList.txt", "Option", art::PaintDesignOptionPictures(quantiser));
            } else if (name == "Combat") {
                AddPictures(folder, "Demo_ImageList.txt", "C", art::PaintCombatPictures(quantiser));
            } else if (name == "Ship") {
                AddPictures(folder, "Demo_ImageList.txt", "S", art::PaintShipFilePictures(quantiser));
            } else if (name == "Surface") {
                AddPictures(folder, "Demo_ImageList.txt", "Surface", art::PaintSurfacePictures(quantiser));
            } else if (name == "Main") {
                AddPictures(folder, "ImageList.txt", "Combat", art::PaintCombatScreen(quantiser));
                AddPictures(folder, "ImageList.txt", "Planet", art::PaintSurfaceScreenPictures(quantiser));
                AddPictures(folder, "ImageList.txt", "Screen", art::PaintSetupBackgrounds(palettes));
                folder.AddPicture("ImageList.txt", "Shipyard.pcx", 1100, art::PaintShipyard(quantiser));
                AddPictures(folder, "ImageList.txt", "Control", art::PaintControls(quantiser));
                AddPictures(folder, "ImageList.txt", "Row", art::PaintRowPictures(quantiser));
                AddPictures(folder, "ImageList.txt", "Bar", art::PaintMessageBar(quantiser));
                AddPictures(folder, "ImageList.txt", "Research", art::PaintResearchPictures(quantiser));
                AddPictures(folder, "ImageList.txt", "Species", art::PaintSpeciesPictures(quantiser));
                AddPictures(folder, "ImageList.txt", "Design", art::PaintSpeciesDesignPictures(quantiser));
                AddPictures(folder, "ImageList.txt", "Foreign", art::PaintForeignPictures(quantiser));
                AddPictures(folder, "ImageList.txt", "Menu", art::PaintMenuScreens(quantiser));
                AddPictures(folder, "ImageList.txt", "Dialog", art::PaintDialogBackgrounds(quantiser));
                AddPictures(folder, "ImageList.txt", "ShipDesign", art::PaintShipDesignPictures(quantiser));
                AddPictures(folder, "ImageList.txt", "Cursor", art::PaintCursors(quantiser));
                AddPictures(folder, "ImageList.txt", "Fleet", art::PaintFleetScreenPictures(quantiser));
                AddPictures(folder, "ImageList.txt", "Domestic", art::PaintDomesticPictures(quantiser));
            }
            art::AddUniverseScreenArt(folder, name, quantiser, universePalette);
            folder.WriteLists();
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "orvart: %s\n", e.what());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    platform::KeepOwnOutput();
    return platform::OwnOutputStatus("orvart", Paint(argc, argv));
}
