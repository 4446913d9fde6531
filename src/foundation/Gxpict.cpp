// A picture resource ('PPIC'): 8-bit rows kept run-length coded in the picture memory pool, with
// palette index 1 transparent.
#include "foundation/Gxpict.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "foundation/FormatException.h"
#include "foundation/Pcx.h"
#include "foundation/Report.h"
#include "foundation/Stream.h"

namespace {

// The pixels one row's code gives, or -1 when it runs past the block or past the width.
int32_t RowLength(const uint8_t* data, int32_t size, int32_t offset, int32_t width) {
    // A byte below 192 is one pixel of that value; a byte of 192 + n is followed by the value of n
    // pixels. With width 5, the bytes 195 7 4 4 give 3 + 1 + 1 pixels. A negative offset is not
    // caught here, so callers test for it first.
    int32_t at = offset;
    int32_t pixels = 0;
    while (pixels < width) {
        if (at >= size) {
            return -1;
        }
        uint8_t code = data[at++];
        if (code < 192) {
            ++pixels;
            continue;
        }
        // The value byte after a count must lie inside the block too, because DecodeRow and Draw
        // fetch it without a test.
        if (at >= size) {
            return -1;
        }
        ++at;
        pixels += code - 192;
    }
    // A run can overshoot: with width 4 and 3 pixels done, the code 194 makes 5, and the row is
    // refused.
    return pixels == width ? pixels : -1;
}

}  // namespace

Gxpict::~Gxpict() { FreeData(); }

// The block goes back to the pool it was taken from. Size, bounds and offsets stay as they were,
// so a null data_ is the sign that there are no pixels.
void Gxpict::FreeData() {
    if (data_ != nullptr) {
        pool_->Free(data_);
        data_ = nullptr;
        pool_ = nullptr;
    }
}

int32_t Gxpict::GetRowOffset(int32_t row) const {
    ORV_ASSERT(row >= 0 && row < static_cast<int32_t>(rowOffsets_.size()));
    if (row < 0 || row >= static_cast<int32_t>(rowOffsets_.size())) {
        return 0;
    }
    return rowOffsets_[static_cast<size_t>(row)];
}

void Gxpict::AllocData(int32_t bytes) {
    // The new block comes before the old one goes, so a refused allocation leaves the picture whole.
    MemAlloc& pool = GetPicturePool();
    MemHandle block = pool.AllocOrRelease(bytes);
    FreeData();
    data_ = block;
    pool_ = &pool;
}

// Each successful lock needs its UnlockData; without a block both do nothing, and the pointer is
// null.
uint8_t* Gxpict::LockData() {
    return data_ != nullptr ? static_cast<uint8_t*>(LockMemory(data_)) : nullptr;
}

void Gxpict::UnlockData() {
    if (data_ != nullptr) {
        UnlockMemory(data_);
    }
}

// The bytes must not point into this picture's own block, which AllocData frees before the copy is
// made.
void Gxpict::SetData(const uint8_t* bytes, int32_t count) {
    AllocData(count);
    if (count > 0) {
        std::memcpy(LockData(), bytes, static_cast<size_t>(count));
        UnlockData();
    }
    dataSize_ = count;
    // Bounds and offsets still describe the old rows at this point, so the new block counts as
    // unchecked until the caller or CheckRows has matched them.
    checked_ = false;
}

// Walks every row once and remembers success in checked_, so repeated drawing costs nothing more.
// A failure is not remembered: the next call walks the rows and throws again.
void Gxpict::CheckRows() const {
    if (checked_) {
        return;
    }
    // DecodeRow and Draw index the offsets by row, so there must be exactly one for each row of
    // the height.
    bool sound = data_ != nullptr && static_cast<int32_t>(rowOffsets_.size()) == GetHeight();
    if (sound) {
        const auto* data = static_cast<const uint8_t*>(LockMemory(data_));
        for (int32_t offset : rowOffsets_) {
            if (offset < 0 || RowLength(data, dataSize_, offset, GetWidth()) < 0) {
                // The throw waits until the block is unlocked below.
                sound = false;
                break;
            }
        }
        UnlockMemory(data_);
    }
    if (!sound) {
        throw FormatException(kBogusBounds);
    }
    checked_ = true;
}

Stream& Gxpict::Read(Stream& stream) {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    stream.ReadInt(left).ReadInt(top).ReadInt(right).ReadInt(bottom);
    // The sides are worked out in 64 bits because the corners are raw input: right 2147483647 and
    // left -1 give 2147483648, too much for 32 bits.
    int64_t width = static_cast<int64_t>(right) - left;
    int64_t height = static_cast<int64_t>(bottom) - top;
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) {
        throw FormatException(kBogusBounds);
    }
    // With height 10 and 100 bytes left after the size, 40 belong to the offsets, so a size from
    // 10 to 60 passes.
    int32_t size = 0;
    stream.ReadInt(size);
    // Every row takes at least one byte, and the offsets and rows must be in the stream.
    if (size < height || size > stream.BytesLeft() - 4 * height) {
        throw FormatException(kBogusBounds);
    }
    std::vector<int32_t> offsets(static_cast<size_t>(height));
    for (int32_t& offset : offsets) {
        stream.ReadInt(offset);
    }
    std::vector<uint8_t> data(static_cast<size_t>(size));
    stream.ReadExact(data.data(), size);
    // The rows are proved while they are still in the local buffer, so bad data throws with the
    // old picture untouched.
    for (int32_t offset : offsets) {
        if (offset < 0 || RowLength(data.data(), size, offset, static_cast<int32_t>(width)) < 0) {
            throw FormatException(kBogusBounds);
        }
    }
    // This step can fail for want of memory, so it comes before the bounds and offsets are
    // replaced.
    SetData(data.data(), size);
    bounds_ = Rect(left, top, right, bottom);
    rowOffsets_ = std::move(offsets);
    checked_ = true;
    return stream;
}

Stream& Gxpict::Write(Stream& stream) const {
    stream.WriteInt(bounds_.left).WriteInt(bounds_.top).WriteInt(bounds_.right).WriteInt(bounds_.bottom);
    stream.WriteInt(dataSize_);
    // The number of offsets is not written, as Read takes it from the height.
    for (int32_t offset : rowOffsets_) {
        stream.WriteInt(offset);
    }
    if (dataSize_ > 0) {
        auto* self = const_cast<Gxpict*>(this);  // locking does not change the picture
        stream.Write(self->LockData(), dataSize_);
        self->UnlockData();
    }
    return stream;
}

// Appends one row to out, so runs never cross from row to row. The pixels 5 5 5 200 9 become 195 5
// 193 200 9.
void Gxpict::EncodeRow(const uint8_t* pixels, int32_t width, std::vector<uint8_t>& out) {
    int32_t x = 0;
    while (x < width) {
        uint8_t value = pixels[x];
        int32_t run = 1;
        // A count shares its byte with the 192 mark, so a run stops at kMaxRun and a longer
        // stretch is split.
        while (x + run < width && run < kMaxRun && pixels[x + run] == value) {
            ++run;
        }
        // A lone value of 192 or more needs a count of 1 before it, or it would be read as a count
        // itself.
        if (run > 1 || value >= 192) {
            out.push_back(static_cast<uint8_t>(192 + run));
        }
        out.push_back(value);
        x += run;
    }
}

void Gxpict::SetPixels(int32_t width, int32_t height, const uint8_t* pixels) {
    ORV_ASSERT(width >= 1 && height >= 1 && width <= kMaxSide && height <= kMaxSide);
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) {
        return;
    }
    std::vector<uint8_t> code;
    std::vector<int32_t> offsets(static_cast<size_t>(height));
    for (int32_t row = 0; row < height; ++row) {
        // A row starts where the code so far ends: if the first row took 2 bytes, the second has
        // offset 2.
        offsets[static_cast<size_t>(row)] = static_cast<int32_t>(code.size());
        EncodeRow(pixels + static_cast<size_t>(row) * static_cast<size_t>(width), width, code);
    }
    SetData(code.data(), static_cast<int32_t>(code.size()));
    // The new picture starts at 0,0, whatever corner the old one had.
    bounds_ = Rect(0, 0, width, height);
    rowOffsets_ = std::move(offsets);
    checked_ = true;
}

bool Gxpict::LoadFromPcx(const std::string& path) {
    Pcx pcx;
    if (!pcx.Load(path)) {
        return false;
    }
    SetPixels(pcx.GetWidth(), pcx.GetHeight(), pcx.GetPixels());
    return true;
}

// The caller's buffer must hold GetWidth() bytes. Rows count from 0 at the picture's top edge, not
// from bounds_.top.
void Gxpict::DecodeRow(int32_t row, uint8_t* out) const {
    int32_t width = GetWidth();
    ORV_ASSERT(data_ != nullptr && row >= 0 && row < GetHeight());
    if (data_ == nullptr || row < 0 || row >= GetHeight()) {
        std::memset(out, kTransparent, static_cast<size_t>(std::max(width, 0)));
        return;
    }
    CheckRows();
    const auto* data = static_cast<const uint8_t*>(LockMemory(data_));
    int32_t at = rowOffsets_[static_cast<size_t>(row)];
    int32_t x = 0;
    // Every row was checked, so the code stays inside the block and the width.
    while (x < width) {
        uint8_t code = data[at++];
        if (code < 192) {
            out[x++] = code;
        } else {
            uint8_t value = data[at++];
            // Code 195 runs k through 192, 193 and 194, three pixels; code 192 gives none.
            for (int k = 192; k < code; ++k) {
                out[x++] = value;
            }
        }
    }
    UnlockMemory(data_);
}

// The point is measured from the picture's top left corner, and anything outside counts as
// transparent.
bool Gxpict::IsTransparentAt(const Point& point) const {
    if (point.x < 0 || point.x >= GetWidth() || point.y < 0 || point.y >= GetHeight() ||
        data_ == nullptr) {
        return true;
    }
    std::vector<uint8_t> row(static_cast<size_t>(GetWidth()));
    // Runs have no fixed width, so the whole row is decoded to reach one pixel.
    DecodeRow(point.y, row.data());
    return row[static_cast<size_t>(point.x)] == kTransparent;
}

int32_t Gxpict::FindBottomOpaqueRow() const {
    if (data_ == nullptr) {
        return 0;
    }
    std::vector<uint8_t> pixels(static_cast<size_t>(GetWidth()));
    // Row 0 is not looked at, since 0 is the answer whether or not it holds an opaque pixel.
    for (int32_t row = GetHeight() - 1; row >= 1; --row) {
        DecodeRow(row, pixels.data());
        for (uint8_t pixel : pixels) {
            if (pixel != kTransparent) {
                return row;
            }
        }
    }
    return 0;
}

void Gxpict::DrawTo(const PixelBuffer& target, int32_t x, int32_t y, const Rect& clip) const {
    // No palette index is negative, so -1 can mean the picture's own colours and leaves index 0
    // usable as a colour.
    Draw(target, x, y, clip, -1);
}

void Gxpict::DrawInColour(const PixelBuffer& target, int32_t x, int32_t y, uint8_t colour,
                          const Rect& clip) const {
    Draw(target, x, y, clip, colour);
}

void Gxpict::Draw(const PixelBuffer& target, int32_t x, int32_t y, const Rect& clip,
                  int colour) const {
    // The loops below do not test for the block's end, so unsound rows must throw here, before a
    // pixel is changed.
    CheckRows();
    if (data_ == nullptr || target.base == nullptr) {
        return;
    }
    // The part of the picture to draw, in the picture's own coordinates; 64 bits so that no
    // position far off the target overflows.
    const int64_t clipLeft = std::max<int64_t>(clip.left, 0) - x;
    const int64_t clipTop = std::max<int64_t>(clip.top, 0) - y;
    const int64_t clipRight = std::min<int64_t>(clip.right, target.width) - x;
    const int64_t clipBottom = std::min<int64_t>(clip.bottom, target.height) - y;
    // With bounds 0..20, x 70 and a target 80 wide under a wider clip, clipRight is 10, so columns
    // 0 to 9 land on 70 to 79.
    const int32_t left = static_cast<int32_t>(std::max<int64_t>(bounds_.left, clipLeft));
    const int32_t right = static_cast<int32_t>(std::min<int64_t>(bounds_.right, clipRight));
    const int32_t top = static_cast<int32_t>(std::max<int64_t>(bounds_.top, clipTop));
    const int32_t bottom = static_cast<int32_t>(std::min<int64_t>(bounds_.bottom, clipBottom));
    if (left >= right || top >= bottom) {
        return;
    }
    const bool wholeRows = left == bounds_.left && right == bounds_.right;
    const auto* data = static_cast<const uint8_t*>(LockMemory(data_));
    for (int32_t row = top; row < bottom; ++row) {
        // Offsets count from the first row, while row is in picture coordinates that may start
        // elsewhere.
        const uint8_t* code = data + rowOffsets_[static_cast<size_t>(row - bounds_.top)];
        uint8_t* out = target.base + static_cast<ptrdiff_t>(y + row) * target.pitch + x;
        // Decoding starts at the row's left edge even when the visible part begins later, because
        // a run can only be found by passing those before it.
        int32_t at = bounds_.left;
        if (wholeRows) {
            // The whole row is inside: no column tests.
            while (at < right) {
                uint8_t value = *code++;
                int32_t count = 1;
                if (value >= 192) {
                    count = value - 192;
                    value = *code++;
                }
                // Transparent runs leave the target as it is; with a colour given, all other
                // pixels take it, so only the shape shows.
                if (value != kTransparent) {
                    std::memset(out + at, colour < 0 ? value : colour, static_cast<size_t>(count));
                }
                at += count;
            }
            continue;
        }
        while (at < right) {
            uint8_t value = *code++;
            int32_t count = 1;
            if (value >= 192) {
                count = value - 192;
                value = *code++;
            }
            // A run may straddle an edge: at 4, count 6, left 6 and right 9 give 6 to 9, three
            // pixels.
            const int32_t start = std::max(at, left);
            const int32_t end = std::min(at + count, right);
            if (start < end && value != kTransparent) {
                std::memset(out + start, colour < 0 ? value : colour, static_cast<size_t>(end - start));
            }
            at += count;
        }
    }
    UnlockMemory(data_);
}
