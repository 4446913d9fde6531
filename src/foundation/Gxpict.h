// A picture resource ('PPIC'): 8-bit rows kept run-length coded in the picture memory pool, with
// palette index 1 transparent.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/MemAlloc.h"
#include "foundation/PixelBuffer.h"
#include "foundation/Point.h"
#include "foundation/Rect.h"
#include "foundation/Resource.h"

class Gxpict : public Resource {
public:
    static constexpr int32_t kClassId = 1003;
    static constexpr uint8_t kTransparent = 1;
    // The longest run one code byte carries.
    static constexpr int kMaxRun = 63;
    // Wider or taller pictures are refused as bogus.
    static constexpr int32_t kMaxSide = 4096;
    static constexpr const char* kBogusBounds = "Bogus image bounds";

    Gxpict() = default;
    ~Gxpict() override;

    int32_t GetClassType() const override { return kClassId; }
    // Checks everything it reads: bounds, data size, every row offset and every row's runs must
    // fit, or FormatException "Bogus image bounds" is thrown and the picture stays as it was.
    Stream& Read(Stream& stream) override;
    Stream& Write(Stream& stream) const override;

    const Rect& GetBounds() const { return bounds_; }
    int32_t GetWidth() const { return bounds_.GetWidth(); }
    int32_t GetHeight() const { return bounds_.GetHeight(); }
    int32_t GetDataSize() const { return dataSize_; }
    int32_t GetRowOffset(int32_t row) const;

    // The pixel block of the picture pool; when the pool refuses, the pictures nobody holds are
    // released and the request tried once more (OutOfMemoryException after that).
    void AllocData(int32_t bytes);
    uint8_t* LockData();
    void UnlockData();
    // Replaces the coded rows by these bytes. They are checked against the row offsets before
    // they are next decoded.
    void SetData(const uint8_t* bytes, int32_t count);
    // Throws FormatException "Bogus image bounds" unless every row offset lies inside the data and
    // every row's runs add up to the width.
    void CheckRows() const;

    // Codes the rows of width x height pixels (width per row, top to bottom); bounds become
    // (0, 0, width, height).
    void SetPixels(int32_t width, int32_t height, const uint8_t* pixels);
    // Decodes a PCX file into this picture; false (the picture unchanged) when it cannot be read.
    bool LoadFromPcx(const std::string& path);

    // The width pixels of one row.
    void DecodeRow(int32_t row, uint8_t* out) const;

    // Draws the picture with its bounds' origin at (x, y) of the target, only inside clip and
    // the target; pixels of index 1 are left alone. Rows are decoded straight into the target
    // and runs are cut at the clip. A picture whose rows do not check throws FormatException
    // and draws nothing.
    void DrawTo(const PixelBuffer& target, int32_t x, int32_t y, const Rect& clip) const;
    // The same with every pixel that is not index 1 written in one colour: the picture's shape.
    void DrawInColour(const PixelBuffer& target, int32_t x, int32_t y, uint8_t colour,
                      const Rect& clip) const;
    // True outside the picture and on pixels of index 1 (hit tests of shaped panes).
    bool IsTransparentAt(const Point& point) const;
    // The lowest row, searching up from the bottom to row 1, with a pixel that is not index 1;
    // 0 when there is none.
    int32_t FindBottomOpaqueRow() const;

    // One row in the stored code: runs of 1 to 63, a lone pixel below 192 written as itself.
    static void EncodeRow(const uint8_t* pixels, int32_t width, std::vector<uint8_t>& out);

private:
    void FreeData();
    // colour < 0 draws the picture's own pixels.
    void Draw(const PixelBuffer& target, int32_t x, int32_t y, const Rect& clip, int colour) const;

    Rect bounds_;
    MemAlloc* pool_ = nullptr;  // the pool the block came from
    MemHandle data_ = nullptr;
    std::vector<int32_t> rowOffsets_;
    int32_t dataSize_ = 0;
    mutable bool checked_ = true;  // the rows were checked since the data last changed
};
