// Compiles the ten picture files and the palette file from PCX files named in the designers'
// picture, animation and palette lists.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/Point.h"

class Gxpict;
class ResFile;

// What the designer watches while pictures are converted; headless runs show nothing.
class BuildPreview {
public:
    virtual ~BuildPreview() = default;
    // Before each picture of a picture list and each animation record: a black screen.
    virtual void ClearScreen() = 0;
    // A converted picture, its top-left corner at `at` on the 640 x 480 screen.
    virtual void ShowPicture(const Gxpict& picture, const Point& at) = 0;
};

class PictureBuilder {
public:
    static constexpr int kPictureFileKinds = 10;

    // The inputs of one picture file: its folder under the art root and its lists (null: none).
    struct PictureInputs {
        const char* folder;
        const char* pictureList;
        const char* animationList;
        bool longFrameNumbers;  // three-digit frame numbers
        const char* file;       // the picture file the game opens
    };
    static const PictureInputs& InputsOf(int kind);
    static constexpr const char* kPaletteFolder = "Palettes";
    static constexpr const char* kPaletteList = "PaletteList.txt";
    static constexpr const char* kPaletteFile = "Data\\PalData";

    // The designers' folders ("Main", "Universe", ... and "Palettes") live under artRoot.
    explicit PictureBuilder(std::string artRoot, BuildPreview* preview = nullptr);

    // Each adds the pictures of one list of a folder to the file. A folder, list or PCX file
    // that is missing or unreadable throws BuildException with its name; the file is then not
    // written, so nothing half-built reaches the disk.
    void ReadPictureList(ResFile& file, const std::string& folder, const std::string& list);
    void ReadAnimationList(ResFile& file, const std::string& folder, const std::string& list);
    void ReadAnimationList3(ResFile& file, const std::string& folder, const std::string& list);

    // Empties the file, reads the lists of that kind and writes the file.
    void BuildPictureFile(int kind, ResFile& file);
    void BuildMainImages(ResFile& file) { BuildPictureFile(0, file); }
    void BuildUniverseImages(ResFile& file) { BuildPictureFile(1, file); }
    void BuildPlanetImages(ResFile& file) { BuildPictureFile(2, file); }
    void BuildCombatImages(ResFile& file) { BuildPictureFile(3, file); }
    void BuildShipImages(ResFile& file) { BuildPictureFile(4, file); }
    void BuildInfraImages(ResFile& file) { BuildPictureFile(5, file); }
    void BuildAdvisorImages(ResFile& file) { BuildPictureFile(6, file); }
    void BuildTechImages(ResFile& file) { BuildPictureFile(7, file); }
    void BuildEmpireImages(ResFile& file) { BuildPictureFile(8, file); }
    void BuildSurfaceImages(ResFile& file) { BuildPictureFile(9, file); }
    // The 'CPLT' palettes of "PaletteList.txt".
    void BuildPaletteData(ResFile& file);

    // Frame k of an animation: the base name with a two- or three-digit number in front of its
    // ".pcx" ending (any letter case), or at the end when it has none.
    static std::string FrameName(const std::string& base, int frame, int digits);
    // Where a picture is previewed: centred on the screen; a list picture that is as wide or as
    // high as the screen starts at 0 on that axis, an animation frame does not.
    static Point PreviewPlace(int32_t width, int32_t height, bool clampToScreen);

private:
    std::string FolderPath(const std::string& folder) const;
    std::string OpenList(const std::string& folder, const std::string& list) const;
    void ReadAnimations(ResFile& file, const std::string& folder, const std::string& list, int digits);
    void AddPicture(ResFile& file, const std::string& path, int32_t id, bool clamp);

    std::string root_;
    BuildPreview* preview_;
};
