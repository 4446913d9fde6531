// Compiles the ten picture files and the palette file from PCX files named in the designers'
// picture, animation and palette lists.
#include "foundation/PictureBuilder.h"

#include <cstdio>
#include <filesystem>
#include <memory>

#include "foundation/BuildException.h"
#include "foundation/FormatException.h"
#include "foundation/Gxpal.h"
#include "foundation/Gxpict.h"
#include "foundation/MemAlloc.h"
#include "foundation/ResFile.h"
#include "foundation/ResTag.h"
#include "foundation/TextInStream.h"
#include "foundation/TextInputFile.h"
#include "platform/HostFile.h"

namespace {

// Turns designers' lists of PCX names into resource files. A build empties the target, walks its
// lists record by record, adds each loaded picture or palette under its id, and writes once at the
// end. Picture and palette records hold a name and an id; animation records hold a base name, a
// base id and a frame count, from which the frame names and ids are made. A missing or bad input
// throws out of the whole build before that write.
constexpr int32_t kScreenWidth = 640;
constexpr int32_t kScreenHeight = 480;

// The position in this table is the kind number that BuildMainImages (0) to BuildSurfaceImages (9)
// pass, so reordering rows changes what each of them builds.
constexpr PictureBuilder::PictureInputs kInputs[PictureBuilder::kPictureFileKinds] = {
    {"Main", "ImageList.txt", "Demo_AnimationList.txt", false, "Image\\Demo_Main.img"},
    {"Universe", "ImageList.txt", "AnimationList.txt", false, "Image\\Universe.img"},
    {"Planets", nullptr, "Demo_AnimationList.txt", true, "Image\\Demo_Planets.img"},
    {"Combat", "Demo_ImageList.txt", "Demo_AnimationList.txt", false, "Image\\Demo_Combat.img"},
    {"Ship", "Demo_ImageList.txt", "Demo_AnimationList.txt", false, "Image\\Demo_Ships.img"},
    {"Infra", nullptr, "Demo_AnimationList.txt", false, "Image\\Demo_Infra.img"},
    {"Advisors", "ImageList.txt", nullptr, false, "Image\\Advisors.img"},
    {"Tech", "Demo_ImageList.txt", "Demo_AnimationList.txt", false, "Image\\Demo_Tech.img"},
    {"Empire", "ImageList.txt", nullptr, false, "Image\\Empire.img"},
    {"Surface", "Demo_ImageList.txt", "Demo_AnimationList.txt", true, "Image\\Demo_Surface.img"},
};

// Every picture of a file is held at once while it is built, so the pool's budget is off.
class BudgetOverride {
public:
    BudgetOverride() { SetBudgetOverride(true); }
    // Also runs when a list throws, so a failed build does not leave the budget off. It clears the
    // flag instead of restoring an earlier value, so these objects must not be nested.
    ~BudgetOverride() { SetBudgetOverride(false); }
    BudgetOverride(const BudgetOverride&) = delete;
    BudgetOverride& operator=(const BudgetOverride&) = delete;
};

void RequireFile(const std::string& path) {
    if (!platform::HostFile::Exists(path)) throw BuildException(BuildException::kMissingFile, path);
}

// A picture or palette from its PCX file.
template <class Art>
std::unique_ptr<Art> LoadPcx(const std::string& path) {
    // Checked apart from the load, so that a wrong name in a list and an undecodable file are
    // reported as different errors.
    RequireFile(path);
    auto art = std::make_unique<Art>();
    if (!art->LoadFromPcx(path)) throw BuildException(BuildException::kBadPicture, path);
    return art;
}

}  // namespace

const PictureBuilder::PictureInputs& PictureBuilder::InputsOf(int kind) {
    // A kind outside 0 to 9 falls back to row 0, so the index stays inside the table.
    return kInputs[kind >= 0 && kind < kPictureFileKinds ? kind : 0];
}

PictureBuilder::PictureBuilder(std::string artRoot, BuildPreview* preview)
    : root_(std::move(artRoot)), preview_(preview) {}

std::string PictureBuilder::FrameName(const std::string& base, int frame, int digits) {
    char number[16];
    // The width is a minimum: with two digits frame 7 gives "07", but frame 100 still gives "100".
    std::snprintf(number, sizeof number, digits == 3 ? "%03d" : "%02d", frame);
    size_t size = base.size();
    // Setting bit 0x20 turns an ASCII capital into its small letter, so ".PCX" matches too. The
    // size test comes first because shorter names have no fourth character from the end.
    if (size >= 4 && base[size - 4] == '.' && (base[size - 3] | 0x20) == 'p' &&
        (base[size - 2] | 0x20) == 'c' && (base[size - 1] | 0x20) == 'x') {
        // The ending is copied from the base name, which keeps its letter case: "Fly.PCX", frame
        // 7, two digits, becomes "Fly07.PCX".
        return base.substr(0, size - 4) + number + base.substr(size - 4);
    }
    return base + number;
}

Point PictureBuilder::PreviewPlace(int32_t width, int32_t height, bool clampToScreen) {
    // A 100 x 50 picture lands at (270, 215). One 700 wide gets x = 320 - 350 = -30, which stays
    // for an animation frame and becomes 0 when clamped.
    Point at(kScreenWidth / 2 - width / 2, kScreenHeight / 2 - height / 2);
    if (clampToScreen) {
        if (width >= kScreenWidth) {
            at.x = 0;
        }
        if (height >= kScreenHeight) {
            at.y = 0;
        }
    }
    return at;
}

std::string PictureBuilder::FolderPath(const std::string& folder) const {
    std::string path = platform::ResolvePathIn(root_, folder);
    std::error_code error;
    // With the error code argument a failed lookup returns false instead of throwing a filesystem
    // error, so it too ends in the BuildException below.
    if (!std::filesystem::is_directory(path, error)) {
        throw BuildException(BuildException::kMissingFolder, root_ + "/" + folder);
    }
    return path;
}

std::string PictureBuilder::OpenList(const std::string& folder, const std::string& list) const {
    std::string path = platform::ResolvePathIn(FolderPath(folder), list);
    RequireFile(path);
    return path;
}

void PictureBuilder::AddPicture(ResFile& file, const std::string& path, int32_t id, bool clamp) {
    auto picture = LoadPcx<Gxpict>(path);
    // The preview has to come before AddResource, because the move below leaves this pointer null.
    if (preview_ != nullptr) {
        preview_->ShowPicture(*picture, PreviewPlace(picture->GetWidth(), picture->GetHeight(), clamp));
    }
    file.AddResource(std::move(picture), kTagPicture, id);
}

void PictureBuilder::ReadPictureList(ResFile& file, const std::string& folder, const std::string& list) {
    std::string path = OpenList(folder, list);
    std::string folderPath = FolderPath(folder);
    TextInputFile reader(path);
    while (!reader.AtEnd()) {
        // Name and id are read in the order they stand in the list; the name is looked up in the
        // list's own folder.
        const std::string name = reader.Text().ReadToken();
        int32_t id = 0;
        reader.Text().ReadInt(id);
        if (preview_ != nullptr) {
            preview_->ClearScreen();
        }
        AddPicture(file, platform::ResolvePathIn(folderPath, name), id, true);
    }
}

void PictureBuilder::ReadAnimations(ResFile& file, const std::string& folder, const std::string& list,
                                    int digits) {
    std::string path = OpenList(folder, list);
    std::string folderPath = FolderPath(folder);
    TextInputFile reader(path);
    while (!reader.AtEnd()) {
        const std::string base = reader.Text().ReadToken();
        int32_t baseId = 0;
        uint16_t frames = 0;
        reader.Text().ReadInt(baseId).ReadUShort(frames);
        // The sum is the last frame's id, taken in 64 bits so that it cannot overflow. Base
        // 2147483600 passes with 47 frames and is refused with 48, before any frame of that record
        // is loaded.
        if (int64_t{baseId} + frames > INT32_MAX) {
            throw FormatException("animation frames beyond the largest id");
        }
        if (preview_ != nullptr) {
            preview_->ClearScreen();
        }
        // Frame 0 does not exist: n frames take the n ids after the base id.
        for (int frame = 1; frame <= frames; ++frame) {
            // For "Fly.pcx", base id 500 and 3 frames, two digits wide, this adds "Fly01.pcx" as
            // 501 up to "Fly03.pcx" as 503. A count of 0 adds nothing.
            AddPicture(file, platform::ResolvePathIn(folderPath, FrameName(base, frame, digits)), baseId + frame, false);
        }
    }
}

void PictureBuilder::ReadAnimationList(ResFile& file, const std::string& folder, const std::string& list) {
    ReadAnimations(file, folder, list, 2);
}

void PictureBuilder::ReadAnimationList3(ResFile& file, const std::string& folder, const std::string& list) {
    ReadAnimations(file, folder, list, 3);
}

void PictureBuilder::BuildPictureFile(int kind, ResFile& file) {
    const PictureInputs& inputs = InputsOf(kind);
    // Must stay in scope until the write is done, since the pictures of both lists are held
    // together until then.
    BudgetOverride override;
    file.ReleaseAll();
    if (inputs.pictureList != nullptr) {
        ReadPictureList(file, inputs.folder, inputs.pictureList);
    }
    if (inputs.animationList != nullptr) {
        // The row, not the list, decides the digit count, so it has to match how the frame files
        // in that folder are numbered.
        if (inputs.longFrameNumbers) {
            ReadAnimationList3(file, inputs.folder, inputs.animationList);
        } else {
            ReadAnimationList(file, inputs.folder, inputs.animationList);
        }
    }
    file.Write();
}

void PictureBuilder::BuildPaletteData(ResFile& file) {
    // Both lookups come before ReleaseAll, so a missing folder or list throws while the file
    // object still holds its old contents.
    std::string path = OpenList(kPaletteFolder, kPaletteList);
    std::string folderPath = FolderPath(kPaletteFolder);
    file.ReleaseAll();
    TextInputFile reader(path);
    while (!reader.AtEnd()) {
        const std::string name = reader.Text().ReadToken();
        int32_t id = 0;
        reader.Text().ReadInt(id);
        // Palettes take the id from the list unchanged; GetPalette looks for number n under 1000 +
        // n, so the list must already use those ids.
        file.AddResource(LoadPcx<Gxpal>(platform::ResolvePathIn(folderPath, name)), kTagPalette, id);
    }
    file.Write();
}
