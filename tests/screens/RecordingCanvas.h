// A map canvas that keeps what a pane draws, for tests to read the draw list.
#pragma once

#include <string>
#include <vector>

#include "screens/MapCanvas.h"

class RecordingCanvas : public MapCanvas {
public:
    struct Call {
        std::string kind;  // "picture", "line", "text", "frame", "fill"
        int file = 0;
        int32_t id = 0;
        int32_t x = 0;
        int32_t y = 0;
        uint8_t colour = 0;
        std::string text;
    };
    void Picture(int fileKind, int32_t id, int32_t x, int32_t y, int /*alignment*/) override {
        calls.push_back({"picture", fileKind, id, x, y, 0, {}});
    }
    void Line(uint8_t colour, int32_t x1, int32_t y1, int32_t /*x2*/, int32_t /*y2*/) override {
        calls.push_back({"line", 0, 0, x1, y1, colour, {}});
    }
    void Text(int /*fontSlot*/, uint8_t /*style*/, uint8_t colour, int32_t x, int32_t y, const std::string& text,
              uint8_t /*alignment*/) override {
        calls.push_back({"text", 0, 0, x, y, colour, text});
    }
    int32_t TextWidth(int /*fontSlot*/, const std::string& text) override { return static_cast<int32_t>(text.size()) * 7; }
    void FrameBox(uint8_t colour, int32_t left, int32_t top, int32_t, int32_t) override {
        calls.push_back({"frame", 0, 0, left, top, colour, {}});
    }
    void FillBox(uint8_t colour, int32_t left, int32_t top, int32_t, int32_t) override {
        calls.push_back({"fill", 0, 0, left, top, colour, {}});
    }
    // The text drawn with its baseline at that row (offset from the pane's top), right of x.
    std::vector<std::string> TextsAt(int32_t y) const {
        std::vector<std::string> texts;
        for (const Call& call : calls) {
            if (call.kind == "text" && call.y == y) texts.push_back(call.text);
        }
        return texts;
    }
    int CountPictures(int file, int32_t id) const {
        int count = 0;
        for (const Call& call : calls) count += call.kind == "picture" && call.file == file && call.id == id ? 1 : 0;
        return count;
    }

    std::vector<Call> calls;
};
