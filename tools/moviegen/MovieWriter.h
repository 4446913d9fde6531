// Writes a movie FFmpeg can read back: 8-bit frames with their palette (ZMBV, losslessly
// compressed) and 16-bit mono sound, in an AVI container.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct AVStream;

namespace movie {

class MovieWriter {
public:
    static constexpr int kSoundRate = 22050;

    // Writes beside the file and renames it into place at Finish, so a movie that could not be
    // written whole leaves no file. Throws std::runtime_error naming the file and the cause when
    // it cannot be written.
    MovieWriter(const std::string& path, int width, int height, int fps);
    MovieWriter(const MovieWriter&) = delete;
    MovieWriter& operator=(const MovieWriter&) = delete;
    ~MovieWriter();

    // One frame and the sound that plays with it (kSoundRate / fps samples).
    void AddFrame(const std::vector<uint8_t>& pixels, const std::array<uint8_t, 768>& palette,
                  const std::vector<int16_t>& sound);
    void Finish();

private:
    void Send(AVCodecContext* codec, AVStream* stream, AVFrame* frame);

    std::string path_;
    std::string temporary_;
    int width_;
    int height_;
    AVFormatContext* format_ = nullptr;
    AVCodecContext* video_ = nullptr;
    AVCodecContext* audio_ = nullptr;
    AVStream* videoStream_ = nullptr;
    AVStream* audioStream_ = nullptr;
    AVFrame* picture_ = nullptr;
    AVFrame* samples_ = nullptr;
    AVPacket* packet_ = nullptr;
    int64_t frameIndex_ = 0;
    int64_t sampleIndex_ = 0;
    bool finished_ = false;
    bool written_ = false;
};

}  // namespace movie
