// Reads movies with FFmpeg's libraries (Smacker and every common format) into 8-bit frames: a
// paletted movie keeps its palette, any other is mapped onto a fixed 3-3-2 colour cube.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/MovieDecoder.h"

struct AVFormatContext;
struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;

namespace platform {

class FFmpegMovieDecoder : public MovieDecoder {
public:
    FFmpegMovieDecoder() = default;
    FFmpegMovieDecoder(const FFmpegMovieDecoder&) = delete;
    FFmpegMovieDecoder& operator=(const FFmpegMovieDecoder&) = delete;
    ~FFmpegMovieDecoder() override;

    bool Open(const std::string& gameName, MovieSound* sound) override;
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    bool ReadFrame(MovieFrame& frame) override;

private:
    void Close();
    void OpenSound(MovieSound* sound);
    // Feeds the next packet to its decoder; false at the end of the file.
    bool FeedPacket();
    void DecodeSound();
    void TakePicture(MovieFrame& frame);

    AVFormatContext* format_ = nullptr;
    AVCodecContext* video_ = nullptr;
    AVCodecContext* audio_ = nullptr;
    AVFrame* picture_ = nullptr;
    AVFrame* samples_ = nullptr;
    AVPacket* packet_ = nullptr;
    SwsContext* scaler_ = nullptr;
    MovieSound* sound_ = nullptr;
    int videoStream_ = -1;
    int audioStream_ = -1;
    int soundChannels_ = 0;
    int width_ = 0;
    int height_ = 0;
    bool draining_ = false;
    int64_t firstTime_ = 0;
    bool haveFirstTime_ = false;
    uint32_t framesRead_ = 0;
    std::array<uint8_t, 768> lastPalette_{};
    std::vector<int16_t> soundBuffer_;
};

}  // namespace platform
