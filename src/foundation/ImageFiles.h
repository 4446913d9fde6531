// Holder of the ten picture files, one per kind of picture user (main screens, universe, planets...).
#pragma once

#include <array>
#include <memory>

class ResFile;

class ImageFiles {
public:
    static constexpr int kKinds = 10;

    // Opens the ten files in kind order; when one cannot be opened none stays open and the file
    // layer's exception goes on.
    ImageFiles();
    virtual ~ImageFiles();
    ImageFiles(const ImageFiles&) = delete;
    ImageFiles& operator=(const ImageFiles&) = delete;

private:
    std::array<std::unique_ptr<ResFile>, kKinds> files_;
};

// The picture file of a kind 0 to 9; null for any other kind or while no holder exists.
ResFile* GetResFile(int kind);
