// The generated movies decode through FFmpeg frame by frame, with their palette and sound, and
// input that is not a movie is refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/null/NullMovieSound.h"
#include "platform/sdl/FFmpegMovieDecoder.h"

namespace {

// Each movie is read to its end while frames, palette changes and lit pictures are counted; the
// totals are then held against the table and the sound the decoder delivered.
TEST(FFmpegMovieDecoder, GeneratedMoviesDecodeFrameByFrameWithPaletteAndSound) {
    struct MovieCase {
        const char* name;  // as the game names it
        int width, height, frames;
    };
    const MovieCase movies[] = {
        {"Movie\\Orv2.Smk", 640, 400, 120},          {"Movie\\DemoEnd.smk", 640, 400, 75},
        {"Movie\\First Contact.smk", 480, 320, 75},  {"Movie\\PlayerDefeat.Smk", 480, 320, 75},
        {"Movie\\OtherPlayerElim.smk", 480, 320, 60},
    };
    for (const MovieCase& test : movies) {
        SCOPED_TRACE(test.name);
        // The sound outlives the decoder, which ends it on closing.
        platform::NullMovieSound sound;
        platform::FFmpegMovieDecoder decoder;
        ASSERT_TRUE(decoder.Open(std::string(ORV_RUN_DIR) + "\\" + test.name, &sound));
        EXPECT_EQ(decoder.Width(), test.width);
        EXPECT_EQ(decoder.Height(), test.height);
        EXPECT_EQ(sound.Rate(), 22050);
        EXPECT_EQ(sound.Channels(), 1);

        platform::MovieFrame frame;
        int frames = 0;
        int paletteChanges = 0;
        int litFrames = 0;
        // Frames are 66.67 ms apart, so whole milliseconds step by 66 or 67 and the tolerance of 1
        // takes both. The difference is unsigned: a time that ran backwards would wrap to a huge
        // value and fail.
        uint32_t lastTime = 0;
        while (decoder.ReadFrame(frame)) {
            // One palette index per pixel with no padding between rows: 640 x 400 gives 256000
            // bytes.
            ASSERT_EQ(frame.pixels.size(), size_t(test.width) * test.height);
            if (frames == 0) {
                EXPECT_TRUE(frame.newPalette) << "the first frame brings its palette";
                EXPECT_EQ(frame.timeMs, 0u);
            } else {
                // 15 frames a second.
                EXPECT_NEAR(frame.timeMs - lastTime, 67, 1) << "frame " << frames;
            }
            paletteChanges += frame.newPalette ? 1 : 0;
            int lit = 0;
            for (uint8_t index : frame.pixels) lit += index != 0 ? 1 : 0;
            // More than 100 pixels off index 0 make a frame lit, so a few stray dots do not count
            // as a picture.
            litFrames += lit > 100 ? 1 : 0;
            lastTime = frame.timeMs;
            ++frames;
        }
        EXPECT_EQ(frames, test.frames);
        EXPECT_GT(paletteChanges, 5) << "the movies fade in and out through their palette";
        EXPECT_GT(litFrames, test.frames / 2) << "mostly black: nothing drawn";
        // The sound lasts as long as the pictures and is not silence.
        EXPECT_NEAR(double(sound.Frames()) / 22050.0, test.frames / 15.0, 0.1);
        EXPECT_GT(sound.Peak(), 3000);
        EXPECT_FALSE(decoder.ReadFrame(frame)) << "stays at the end";
    }
}

TEST(FFmpegMovieDecoder, MissingOrDamagedFilesAreRefused) {
    platform::NullMovieSound sound;
    platform::FFmpegMovieDecoder decoder;
    EXPECT_FALSE(decoder.Open("Movie\\Nothing.smk", nullptr));
    {
        // The inner scope closes the stream, so the text is on disk before Open reads it.
        std::ofstream junk("junk.smk", std::ios::binary | std::ios::trunc);
        // The text starts with the signature of a Smacker file, so the refusal must come from what
        // follows those four bytes.
        junk << "SMK2 this is not a movie at all, only a few words";
    }
    EXPECT_FALSE(decoder.Open("junk.smk", nullptr));
    // A real movie cut short decodes what is there and ends.
    std::filesystem::path whole = std::string(ORV_RUN_DIR) + "/Movie/First Contact.smk";
    {
        std::ifstream in(whole, std::ios::binary);
        // The extra parentheses keep this from being parsed as a function declaration.
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::ofstream cut("cut.smk", std::ios::binary | std::ios::trunc);
        cut.write(bytes.data(), static_cast<std::streamsize>(bytes.size() / 3));
    }
    // The decoder that refused two files is used again here, so a failed Open must leave it
    // usable.
    ASSERT_TRUE(decoder.Open("cut.smk", &sound));
    platform::MovieFrame frame;
    int frames = 0;
    while (decoder.ReadFrame(frame) && frames < 1000) ++frames;
    EXPECT_GT(frames, 0);
    // The whole movie has 75 frames, so the cut must cost some. The loop's bound of 1000 stops a
    // decoder that never reports the end.
    EXPECT_LT(frames, 75);
}

}  // namespace
