// Movie writing through libavformat and libavcodec.
#include "MovieWriter.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "platform/OwnOutput.h"

namespace movie {

namespace {
// A failure of the system's calls (FFmpeg's errors of an error number) in the words every program
// gives a failed write; FFmpeg's own errors in its words.
void Check(int result, const std::string& what, const std::string& path) {
    if (result >= 0) return;
    // Error numbers come back negated and small, such as -28, while FFmpeg's own codes lie far
    // below -4096.
    if (result > -4096) throw std::runtime_error(path + ": " + what + ": " + platform::WriteErrorWords(-result));
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(result, text, sizeof text);
    throw std::runtime_error(path + ": " + what + ": " + text);
}
}  // namespace

// Sets up the container, both encoders and their streams, then opens the file and writes the
// header, which needs the parameters of both streams. Frames can be added once this returns.
MovieWriter::MovieWriter(const std::string& path, int width, int height, int fps)
    : path_(path), temporary_(path + ".new"), width_(width), height_(height) {
    // The container is named outright, so the ending of the temporary name plays no part in
    // choosing it.
    Check(avformat_alloc_output_context2(&format_, nullptr, "avi", path.c_str()), "container", path);
    const AVCodec* zmbv = avcodec_find_encoder(AV_CODEC_ID_ZMBV);
    const AVCodec* pcm = avcodec_find_encoder(AV_CODEC_ID_PCM_S16LE);
    if (!zmbv || !pcm) throw std::runtime_error(path + ": FFmpeg lacks the ZMBV or PCM encoder");

    videoStream_ = avformat_new_stream(format_, nullptr);
    video_ = avcodec_alloc_context3(zmbv);
    video_->width = width;
    video_->height = height;
    video_->pix_fmt = AV_PIX_FMT_PAL8;
    // One tick is one frame, so the picture's timestamp is simply its index.
    video_->time_base = AVRational{1, fps};
    video_->framerate = AVRational{fps, 1};
    // A key frame every two seconds keeps the file small and seeking possible.
    video_->gop_size = 2 * fps;
    // Quick zlib and a short motion search: the build makes these on every clean build.
    video_->compression_level = 1;
    video_->me_range = 4;
    // This flag has to be set before the encoder is opened, as that is when the encoder prepares
    // its global header.
    if (format_->oformat->flags & AVFMT_GLOBALHEADER) video_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    Check(avcodec_open2(video_, zmbv, nullptr), "video encoder", path);
    // Copied after opening, so that what the encoder filled in while opening reaches the stream
    // too.
    Check(avcodec_parameters_from_context(videoStream_->codecpar, video_), "video stream", path);
    videoStream_->time_base = video_->time_base;

    audioStream_ = avformat_new_stream(format_, nullptr);
    audio_ = avcodec_alloc_context3(pcm);
    audio_->sample_fmt = AV_SAMPLE_FMT_S16;
    audio_->sample_rate = kSoundRate;
    av_channel_layout_default(&audio_->ch_layout, 1);
    audio_->time_base = AVRational{1, kSoundRate};
    Check(avcodec_open2(audio_, pcm, nullptr), "sound encoder", path);
    Check(avcodec_parameters_from_context(audioStream_->codecpar, audio_), "sound stream", path);
    audioStream_->time_base = audio_->time_base;

    // Output goes to the temporary name, so a movie already at the path stays until Finish renames
    // the new one.
    Check(avio_open(&format_->pb, temporary_.c_str(), AVIO_FLAG_WRITE), "open", path);
    Check(avformat_write_header(format_, nullptr), "header", path);

    picture_ = av_frame_alloc();
    picture_->format = AV_PIX_FMT_PAL8;
    picture_->width = width;
    picture_->height = height;
    Check(av_frame_get_buffer(picture_, 0), "frame", path);
    // No buffer yet: its size depends on the sound given with each frame.
    samples_ = av_frame_alloc();
    packet_ = av_packet_alloc();
}

MovieWriter::~MovieWriter() {
    av_packet_free(&packet_);
    av_frame_free(&picture_);
    av_frame_free(&samples_);
    avcodec_free_context(&video_);
    avcodec_free_context(&audio_);
    if (format_) {
        // Finish leaves this null once it has closed the file, so the file is not closed twice.
        // Freeing the context does not close it.
        if (format_->pb) avio_closep(&format_->pb);
        avformat_free_context(format_);
    }
    // A movie not finished whole leaves nothing behind.
    if (!written_) std::remove(temporary_.c_str());
}

// The pixels must hold at least width times height indices, row after row. The palette goes with
// every frame, so it may change during the movie. Sound may be of any length, or empty.
void MovieWriter::AddFrame(const std::vector<uint8_t>& pixels,
                           const std::array<uint8_t, 768>& palette,
                           const std::vector<int16_t>& sound) {
    // The encoder may still hold the last frame's buffer; this gives a fresh copy if so.
    Check(av_frame_make_writable(picture_), "frame", path_);
    // Rows are copied singly because FFmpeg may pad each line beyond the width.
    for (int y = 0; y < height_; ++y) {
        std::memcpy(picture_->data[0] + y * picture_->linesize[0], pixels.data() + size_t(y) * width_,
                    size_t(width_));
    }
    auto* colours = reinterpret_cast<uint32_t*>(picture_->data[1]);
    for (size_t i = 0; i < 256; ++i) {
        // Opaque alpha on top, then red, green and blue: 255, 128, 0 becomes 0xFFFF8000.
        colours[i] = 0xFF000000u | (uint32_t(palette[i * 3]) << 16) |
                     (uint32_t(palette[i * 3 + 1]) << 8) | palette[i * 3 + 2];
    }
    picture_->pts = frameIndex_++;
    Send(video_, videoStream_, picture_);

    if (sound.empty()) return;
    // Dropping the old buffer also resets the frame's fields, so all of them are set again below.
    av_frame_unref(samples_);
    samples_->format = AV_SAMPLE_FMT_S16;
    samples_->sample_rate = kSoundRate;
    av_channel_layout_default(&samples_->ch_layout, 1);
    samples_->nb_samples = int(sound.size());
    Check(av_frame_get_buffer(samples_, 0), "sound frame", path_);
    std::memcpy(samples_->data[0], sound.data(), sound.size() * sizeof(int16_t));
    // Sound time counts samples, so it follows the sound actually given and not the frame count.
    samples_->pts = sampleIndex_;
    sampleIndex_ += int64_t(sound.size());
    Send(audio_, audioStream_, samples_);
}

// One frame may yield no packet or several, so packets are taken until the encoder has none ready.
// A null frame tells it to give up what it still holds.
void MovieWriter::Send(AVCodecContext* codec, AVStream* stream, AVFrame* frame) {
    Check(avcodec_send_frame(codec, frame), "encode", path_);
    while (avcodec_receive_packet(codec, packet_) == 0) {
        // The muxer may have changed the stream's time base when writing the header, so timestamps
        // are converted from the encoder's.
        av_packet_rescale_ts(packet_, codec->time_base, stream->time_base);
        packet_->stream_index = stream->index;
        Check(av_interleaved_write_frame(format_, packet_), "write", path_);
    }
}

// Drains both encoders before the trailer, then closes and renames. No frame can follow, since a
// drained encoder takes no more.
void MovieWriter::Finish() {
    if (finished_) return;
    finished_ = true;
    Send(video_, videoStream_, nullptr);
    Send(audio_, audioStream_, nullptr);
    Check(av_write_trailer(format_), "trailer", path_);
    // Buffered writes that failed show in the context's error and in its closing flush.
    Check(format_->pb->error, "write", path_);
    Check(avio_closep(&format_->pb), "write", path_);
    if (std::rename(temporary_.c_str(), path_.c_str()) != 0) Check(AVERROR(errno), "rename", path_);
    // Set last, so a failure in any earlier step lets the destructor remove the temporary file.
    written_ = true;
}

}  // namespace movie
