// An 8-bit picture with its palette as a PNG file, read and written through libpng.
#include "draw/PngFile.h"

#include <png.h>

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

// libpng reports an error by a long jump back to the setjmp of the function that called it. Those
// functions (ReadIndexed, WriteIndexed) and the callbacks below hold no object with a destructor
// and read no local after the jump, so the jump skips nothing C++ would have run; everything that
// owns memory lives in their callers.
namespace {

[[noreturn]] void OnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }

void OnWarning(png_structp, png_const_charp) {}

struct Input {
    const uint8_t* data = nullptr;
    size_t size = 0;
    size_t at = 0;
};

void ReadInput(png_structp png, png_bytep out, size_t count) {
    auto* input = static_cast<Input*>(png_get_io_ptr(png));
    if (count > input->size - input->at) png_error(png, "cut short");
    std::memcpy(out, input->data + input->at, count);
    input->at += count;
}

struct Picture {
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    std::vector<uint8_t> pixels;
    PaletteEntries palette{};
};

// The structures of one read, destroyed however the read ends.
struct ReadStructs {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    ReadStructs() = default;
    ReadStructs(const ReadStructs&) = delete;
    ReadStructs& operator=(const ReadStructs&) = delete;
    ~ReadStructs() { png_destroy_read_struct(&png, &info, nullptr); }
};

struct WriteStructs {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    WriteStructs() = default;
    WriteStructs(const WriteStructs&) = delete;
    WriteStructs& operator=(const WriteStructs&) = delete;
    ~WriteStructs() { png_destroy_write_struct(&png, &info); }
};

// Reads what Write makes and nothing looser: every chunk's checksum is checked, each of libpng's
// "benign" errors (extra image data, a pixel past the palette, a broken ancillary chunk) refuses
// the file, the image must end with its end chunk, and a side may not pass kMaxSide.
bool ReadIndexed(png_structp png, png_infop info, Input& input, Picture& picture) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_read_fn(png, &input, ReadInput);
    png_set_crc_action(png, PNG_CRC_ERROR_QUIT, PNG_CRC_ERROR_QUIT);
    png_set_benign_errors(png, 0);
    png_set_user_limits(png, PngFile::kMaxSide, PngFile::kMaxSide);
    png_read_info(png, info);
    int depth = 0;
    int colourType = 0;
    int interlace = 0;
    png_get_IHDR(png, info, &picture.width, &picture.height, &depth, &colourType, &interlace, nullptr, nullptr);
    png_colorp colours = nullptr;
    int count = 0;
    if (depth != 8 || colourType != PNG_COLOR_TYPE_PALETTE || interlace != PNG_INTERLACE_NONE ||
        png_get_PLTE(png, info, &colours, &count) != PNG_INFO_PLTE || count > 256) {
        return false;
    }
    for (int i = 0; i < count; ++i) {
        picture.palette[static_cast<size_t>(i)] = {colours[i].red, colours[i].green, colours[i].blue, PaletteFlagsFor(i)};
    }
    picture.pixels.resize(static_cast<size_t>(picture.width) * picture.height);
    for (png_uint_32 y = 0; y < picture.height; ++y) {
        png_read_row(png, picture.pixels.data() + static_cast<size_t>(y) * picture.width, nullptr);
    }
    png_read_end(png, nullptr);
    return true;
}

// Rows unfiltered, packed at the strongest level, all in one IDAT chunk.
bool WriteIndexed(png_structp png, png_infop info, std::FILE* file, const PngFile& picture) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, file);
    const auto width = static_cast<png_uint_32>(picture.GetWidth());
    const auto height = static_cast<png_uint_32>(picture.GetHeight());
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_color colours[256];
    for (size_t i = 0; i < 256; ++i) {
        const PaletteEntry& entry = picture.GetPalette()[i];
        colours[i] = {entry.red, entry.green, entry.blue};
    }
    png_set_PLTE(png, info, colours, 256);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, 9);
    const size_t rowsSize = static_cast<size_t>(width + 1) * height;
    png_set_compression_buffer_size(png, rowsSize + rowsSize / 1000 + 64);
    png_write_info(png, info);
    for (png_uint_32 y = 0; y < height; ++y) {
        png_write_row(png, picture.GetPixels().data() + static_cast<size_t>(y) * width);
    }
    png_write_end(png, nullptr);
    return true;
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

PngFile::PngFile(const PixelBuffer& pixels, const PaletteEntries& palette) : palette_(palette) {
    if (pixels.base == nullptr || pixels.width <= 0 || pixels.height <= 0) {
        return;
    }
    width_ = pixels.width;
    height_ = pixels.height;
    pixels_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_));
    for (int32_t y = 0; y < height_; ++y) {
        std::memcpy(pixels_.data() + static_cast<size_t>(y) * static_cast<size_t>(width_),
                    pixels.base + static_cast<ptrdiff_t>(y) * pixels.pitch, static_cast<size_t>(width_));
    }
}

void PngFile::Clear() {
    width_ = 0;
    height_ = 0;
    pixels_.clear();
    palette_ = {};
}

uint8_t PngFile::GetPixel(int32_t x, int32_t y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return 0;
    }
    return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

bool PngFile::Write(const std::string& path) const {
    if (width_ <= 0 || height_ <= 0) {
        return false;
    }
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    const WriteStructs structs;
    if (!file || !structs.info || !WriteIndexed(structs.png, structs.info, file.get(), *this)) {
        return false;
    }
    return std::fclose(file.release()) == 0;
}

bool PngFile::Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Clear();
        return false;
    }
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    return Decode(bytes.data(), bytes.size());
}

bool PngFile::Decode(const uint8_t* data, size_t size) {
    Clear();
    if (data == nullptr) {
        return false;
    }
    Input input{data, size, 0};
    Picture picture;
    const ReadStructs structs;
    if (!structs.info || !ReadIndexed(structs.png, structs.info, input, picture)) {
        return false;
    }
    width_ = static_cast<int32_t>(picture.width);
    height_ = static_cast<int32_t>(picture.height);
    pixels_ = std::move(picture.pixels);
    palette_ = picture.palette;
    return true;
}
