// Movies through libavformat and libavcodec.
#include "platform/sdl/FFmpegMovieDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cstring>

#include "platform/HostFile.h"
#include "platform/MovieSound.h"

namespace platform {
namespace {

// Returns a decoder opened for the stream, or null when FFmpeg has none for its codec or it won't
// open. The caller owns the context. The stream's parameters go in before avcodec_open2, as many
// decoders need its size, rate or extra data to start.
AVCodecContext* OpenCodec(AVStream* stream) {
    const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
    if (!codec) return nullptr;
    AVCodecContext* context = avcodec_alloc_context3(codec);
    if (!context) return nullptr;
    if (avcodec_parameters_to_context(context, stream->codecpar) < 0 ||
        avcodec_open2(context, codec, nullptr) < 0) {
        avcodec_free_context(&context);
        return nullptr;
    }
    return context;
}

// One sample of any decoded format as 16 bits.
int16_t SampleAt(const AVFrame* frame, int channel, int index, int channels) {
    auto format = static_cast<AVSampleFormat>(frame->format);
    bool planar = av_sample_fmt_is_planar(format) != 0;
    // Planar formats keep each channel in its own plane, the others interleave all in plane 0: in
    // stereo, sample 5 of channel 1 is slot 5 of plane 1, or slot 5 * 2 + 1 = 11 of plane 0.
    int slot = planar ? index : index * channels + channel;
    const uint8_t* data = frame->extended_data[planar ? channel : 0];
    // Taking the packed twin of the format lets one case serve both layouts.
    switch (av_get_packed_sample_fmt(format)) {
        // Unsigned bytes are centred on 128: 0 becomes -32768, 128 silence and 255 becomes 32512.
        case AV_SAMPLE_FMT_U8: return static_cast<int16_t>((data[slot] - 128) << 8);
        case AV_SAMPLE_FMT_S16: return reinterpret_cast<const int16_t*>(data)[slot];
        case AV_SAMPLE_FMT_S32: return static_cast<int16_t>(reinterpret_cast<const int32_t*>(data)[slot] >> 16);
        case AV_SAMPLE_FMT_FLT: {
            // Decoded floats can overshoot full scale, and 1.2 * 32767 would not fit 16 bits.
            float value = std::clamp(reinterpret_cast<const float*>(data)[slot], -1.0f, 1.0f);
            return static_cast<int16_t>(value * 32767.0f);
        }
        case AV_SAMPLE_FMT_DBL: {
            double value = std::clamp(reinterpret_cast<const double*>(data)[slot], -1.0, 1.0);
            return static_cast<int16_t>(value * 32767.0);
        }
        default: return 0;
    }
}

}  // namespace

FFmpegMovieDecoder::~FFmpegMovieDecoder() { Close(); }

// Closes whatever was open, so one decoder can play movie after movie. Each failure past the first
// goes through Close, which copes with a half-built state.
bool FFmpegMovieDecoder::Open(const std::string& gameName, MovieSound* sound) {
    Close();
    av_log_set_level(AV_LOG_QUIET);
    std::string path = ResolvePath(gameName);
    if (avformat_open_input(&format_, path.c_str(), nullptr, nullptr) < 0) {
        // A failed avformat_open_input has already freed the context, so there is nothing to
        // close.
        format_ = nullptr;
        return false;
    }
    if (avformat_find_stream_info(format_, nullptr) < 0) {
        Close();
        return false;
    }
    videoStream_ = av_find_best_stream(format_, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (videoStream_ < 0 || !(video_ = OpenCodec(format_->streams[videoStream_]))) {
        Close();
        return false;
    }
    width_ = video_->width;
    height_ = video_->height;
    picture_ = av_frame_alloc();
    samples_ = av_frame_alloc();
    packet_ = av_packet_alloc();
    // The size is checked here because TakePicture sizes its buffers from it.
    if (width_ <= 0 || height_ <= 0 || width_ > kMaxSide || height_ > kMaxSide || !picture_ ||
        !samples_ || !packet_) {
        Close();
        return false;
    }
    // Sound comes last, when the picture can no longer be refused, so Begin is not called for a
    // movie that fails to open. A movie without usable sound still opens and plays silent.
    OpenSound(sound);
    return true;
}

void FFmpegMovieDecoder::OpenSound(MovieSound* sound) {
    if (!sound) return;
    // Passing the video stream asks for the audio that belongs to the same programme.
    audioStream_ = av_find_best_stream(format_, AVMEDIA_TYPE_AUDIO, -1, videoStream_, nullptr, 0);
    if (audioStream_ < 0) return;
    audio_ = OpenCodec(format_->streams[audioStream_]);
    if (!audio_ || audio_->sample_rate <= 0 || audio_->ch_layout.nb_channels <= 0) {
        avcodec_free_context(&audio_);
        audioStream_ = -1;
        return;
    }
    // More than two channels: the first two, left and right.
    soundChannels_ = std::min(audio_->ch_layout.nb_channels, 2);
    sound_ = sound;
    sound_->Begin(audio_->sample_rate, soundChannels_);
}

// Works from any state: FFmpeg's free calls accept null and clear the pointer they are given,
// except sws_freeContext, whose pointer is cleared by hand. firstTime_ and lastPalette_ may stay
// stale, since haveFirstTime_ and framesRead_ keep them from being used.
void FFmpegMovieDecoder::Close() {
    if (sound_) sound_->End();
    sound_ = nullptr;
    sws_freeContext(scaler_);
    scaler_ = nullptr;
    av_packet_free(&packet_);
    av_frame_free(&picture_);
    av_frame_free(&samples_);
    avcodec_free_context(&video_);
    avcodec_free_context(&audio_);
    avformat_close_input(&format_);
    videoStream_ = audioStream_ = -1;
    width_ = height_ = 0;
    draining_ = false;
    haveFirstTime_ = false;
    framesRead_ = 0;
}

// Asks the decoder for a picture first and feeds it a packet only when it wants more, so a packet
// is not sent to a full decoder. Sound is queued on the way, as FeedPacket meets it.
bool FFmpegMovieDecoder::ReadFrame(MovieFrame& frame) {
    if (!video_) return false;
    for (;;) {
        int result = avcodec_receive_frame(video_, picture_);
        if (result == 0) {
            // The frame's buffer and the row copies rely on the size found by Open, so a picture
            // of another size is passed over.
            if (picture_->width != width_ || picture_->height != height_) continue;
            TakePicture(frame);
            return true;
        }
        if (result != AVERROR(EAGAIN)) return false;  // the end, or a decoder that gave up
        if (!FeedPacket()) {
            if (draining_) return false;
            // The null packet tells the decoder that the file is over, and it then gives up the
            // pictures it still holds back. It is sent once; draining_ ends the loop if the
            // decoder asks for more after that.
            draining_ = true;
            avcodec_send_packet(video_, nullptr);
        }
    }
}

// Reads until one video packet has been handed over, decoding sound packets in between and
// skipping other streams.
bool FFmpegMovieDecoder::FeedPacket() {
    for (;;) {
        if (av_read_frame(format_, packet_) < 0) return false;
        if (packet_->stream_index == videoStream_) {
            // A damaged packet is dropped; the movie goes on with the next.
            avcodec_send_packet(video_, packet_);
            // Each packet read holds a reference of its own, which must be dropped before the next
            // read.
            av_packet_unref(packet_);
            return true;
        }
        if (packet_->stream_index == audioStream_ && audio_) {
            if (avcodec_send_packet(audio_, packet_) == 0) DecodeSound();
        }
        av_packet_unref(packet_);
    }
}

void FFmpegMovieDecoder::DecodeSound() {
    while (avcodec_receive_frame(audio_, samples_) == 0) {
        int channels = samples_->ch_layout.nb_channels;
        int count = samples_->nb_samples;
        // A frame with fewer channels than Begin was told would make SampleAt read a plane or slot
        // that isn't there.
        if (channels < soundChannels_ || count <= 0) continue;
        soundBuffer_.resize(static_cast<size_t>(count) * static_cast<size_t>(soundChannels_));
        for (int i = 0; i < count; ++i) {
            for (int channel = 0; channel < soundChannels_; ++channel) {
                soundBuffer_[static_cast<size_t>(i * soundChannels_ + channel)] =
                    SampleAt(samples_, channel, i, channels);
            }
        }
        // The count is per channel: 1024 in stereo stands for 2048 values in the buffer.
        sound_->Queue(soundBuffer_.data(), static_cast<size_t>(count));
    }
}

void FFmpegMovieDecoder::TakePicture(MovieFrame& frame) {
    size_t width = static_cast<size_t>(width_);
    frame.pixels.resize(width * static_cast<size_t>(height_));
    std::array<uint8_t, 768> palette{};
    if (picture_->format == AV_PIX_FMT_PAL8) {
        // Decoded rows may be padded, so linesize can exceed the width and the picture is copied
        // row by row.
        for (int y = 0; y < height_; ++y) {
            std::memcpy(frame.pixels.data() + static_cast<size_t>(y) * width,
                        picture_->data[0] + static_cast<ptrdiff_t>(y) * picture_->linesize[0], width);
        }
        // The palette lies in the second plane as 32-bit words, alpha on top: 0xFF102030 gives red
        // 0x10, green 0x20, blue 0x30.
        const auto* colours = reinterpret_cast<const uint32_t*>(picture_->data[1]);
        for (size_t i = 0; i < 256; ++i) {
            palette[i * 3] = static_cast<uint8_t>(colours[i] >> 16);
            palette[i * 3 + 1] = static_cast<uint8_t>(colours[i] >> 8);
            palette[i * 3 + 2] = static_cast<uint8_t>(colours[i]);
        }
    } else {
        // The scaler is kept between frames and rebuilt only if the format changes. The size stays
        // the same; only the colours are converted.
        scaler_ = sws_getCachedContext(scaler_, width_, height_,
                                       static_cast<AVPixelFormat>(picture_->format), width_,
                                       height_, AV_PIX_FMT_RGB8, SWS_POINT, nullptr, nullptr,
                                       nullptr);
        if (scaler_) {
            uint8_t* planes[4] = {frame.pixels.data(), nullptr, nullptr, nullptr};
            int pitches[4] = {width_, 0, 0, 0};
            sws_scale(scaler_, picture_->data, picture_->linesize, 0, height_, planes, pitches);
        }
        // The 3-3-2 cube: red in the top three bits, blue in the bottom two.
        for (size_t i = 0; i < 256; ++i) {
            // Index 146 is binary 100 100 10: red and green 4 * 255 / 7 = 145, blue 2 * 255 / 3 =
            // 170.
            palette[i * 3] = static_cast<uint8_t>(((i >> 5) & 7) * 255 / 7);
            palette[i * 3 + 1] = static_cast<uint8_t>(((i >> 2) & 7) * 255 / 7);
            palette[i * 3 + 2] = static_cast<uint8_t>((i & 3) * 255 / 3);
        }
    }
    // The first frame announces its palette even if it equals the one left from an earlier movie.
    frame.newPalette = framesRead_ == 0 || palette != lastPalette_;
    frame.palette = palette;
    lastPalette_ = palette;

    // Due by its time stamp; without one, by the frame rate.
    AVStream* stream = format_->streams[videoStream_];
    int64_t stamp = picture_->best_effort_timestamp;
    if (stamp != AV_NOPTS_VALUE) {
        // Times count from the first stamp, as a file's stamps need not start at zero. With a time
        // base of 1/90000, a stamp 180000 later is due at 2000 ms; one before the first is clamped
        // to 0.
        if (!haveFirstTime_) {
            firstTime_ = stamp;
            haveFirstTime_ = true;
        }
        int64_t ms = av_rescale_q(stamp - firstTime_, stream->time_base, AVRational{1, 1000});
        frame.timeMs = static_cast<uint32_t>(std::clamp<int64_t>(ms, 0, INT32_MAX));
    } else {
        // A rate of zero could not be inverted, so 15 frames a second stands in: frame 30 is then
        // due at 2000 ms.
        AVRational rate = stream->avg_frame_rate.num > 0 ? stream->avg_frame_rate : AVRational{15, 1};
        frame.timeMs = static_cast<uint32_t>(
            av_rescale_q(framesRead_, av_inv_q(rate), AVRational{1, 1000}));
    }
    ++framesRead_;
}

}  // namespace platform
