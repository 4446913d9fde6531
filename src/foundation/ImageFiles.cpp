// Opens the ten picture files, each with the read buffer its users' access pattern wants.
#include "foundation/ImageFiles.h"

#include "foundation/ResFile.h"
#include "platform/HostFile.h"

namespace {

struct PictureFile {
    const char* name;
    int bufferSize;  // 0: the file's size, at most 128 KB
};

// By kind, the index picture users pass to GetResFile.
constexpr PictureFile kPictureFiles[ImageFiles::kKinds] = {
    {"Image\\Demo_Main.img", 0},     {"Image\\Universe.img", 1024},  {"Image\\Demo_Planets.img", 32768},
    {"Image\\Demo_Combat.img", 0},   {"Image\\Demo_Ships.img", 0},   {"Image\\Demo_Infra.img", 0},
    {"Image\\Advisors.img", 0},      {"Image\\Demo_Tech.img", 0},    {"Image\\Empire.img", 0},
    {"Image\\Demo_Surface.img", 0},
};

ResFile* gPictureFiles[ImageFiles::kKinds] = {};

}  // namespace

ImageFiles::ImageFiles() {
    for (int kind = 0; kind < kKinds; ++kind)
        files_[kind] = std::make_unique<ResFile>(StringC(platform::ResolvePath(kPictureFiles[kind].name).c_str()),
                                                 kPictureFiles[kind].bufferSize);
    // Published only once all are open, so a failed start leaves no pointer to a closed file.
    for (int kind = 0; kind < kKinds; ++kind) gPictureFiles[kind] = files_[kind].get();
}

ImageFiles::~ImageFiles() {
    for (int kind = 0; kind < kKinds; ++kind) {
        if (gPictureFiles[kind] == files_[kind].get()) gPictureFiles[kind] = nullptr;
        files_[kind].reset();
    }
}

ResFile* GetResFile(int kind) {
    if (kind < 0 || kind >= ImageFiles::kKinds) return nullptr;
    return gPictureFiles[kind];
}
