// orvmovie: renders the game's movies from its own art (planets, suns and flags painted by
// orvart) over a generated star field, with a synthesised sound track.
// Usage: orvmovie <art folder> <movie folder>. Nothing is written until every picture is read.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Canvas.h"
#include "MovieWriter.h"
#include "platform/OwnOutput.h"

namespace {

using movie::Canvas;
using movie::Picture;

// Must divide kSoundRate without a remainder: 22050 / 15 gives exactly 1470 samples a frame. With
// a rate that leaves a remainder the division truncates, and the sound would run ahead of the
// pictures a little more with each frame.
constexpr int kFps = 15;
constexpr int kSamplesPerFrame = movie::MovieWriter::kSoundRate / kFps;
constexpr double kPi = 3.14159265358979323846;
constexpr int kFlagFrames = 12;  // the art's waving loop

// Holds every picture for the whole run; the scenes refer to it instead of copying. They pick
// pictures with fixed remainders (20 for planets, 15 for the sun, kFlagFrames for flags), so a
// change to a count here or in ReadArt must be made in the scenes too.
struct Art {
    std::vector<Picture> bigPlanet;    // one turn, 20 frames
    std::vector<Picture> smallPlanet;  // one turn, 20 frames
    std::vector<Picture> sun;          // 15 frames of glow
    std::vector<std::vector<Picture>> flags;  // each flag's waving frames
    std::array<uint8_t, 768> palette{};
};

std::vector<Picture> ReadFrames(const std::filesystem::path& folder, const std::string& base,
                                int count) {
    std::vector<Picture> frames;
    for (int i = 1; i <= count; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "%s%03d.pcx", base.c_str(), i);
        frames.push_back(movie::ReadPcx((folder / name).string()));
    }
    return frames;
}

Art ReadArt(const std::filesystem::path& art) {
    Art result;
    result.bigPlanet = ReadFrames(art / "Planets", "Planet400000_", 20);
    result.smallPlanet = ReadFrames(art / "Planets", "Planet340000_", 20);
    // These files carry two digits and start at 1, so ReadFrames, which writes three, cannot read
    // them.
    for (int i = 1; i <= 15; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "Star4_%02d.pcx", i);
        result.sun.push_back(movie::ReadPcx((art / "Universe" / name).string()));
    }
    // Painted large for the movies, on their poles, so nothing is scaled up.
    for (int flag : {3, 7, 12}) {
        // The order of the list sets the index the scenes use: flag 3 becomes flags[0], 7 becomes
        // flags[1] and 12 becomes flags[2]. Unlike the planets and the sun, these files are
        // numbered from 0, so 00 to 11.
        std::vector<Picture> frames;
        for (int i = 0; i < kFlagFrames; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "Flag%d_%02d.pcx", flag, i);
            frames.push_back(movie::ReadPcx((art / "Movie" / name).string()));
        }
        result.flags.push_back(std::move(frames));
    }
    // Every picture of the game shares the look palettes' common indices.
    result.palette = result.bigPlanet[0].palette;
    return result;
}

// The palette index nearest a colour, never the transparent one.
uint8_t Nearest(const std::array<uint8_t, 768>& palette, int red, int green, int blue) {
    int best = 0;
    // Larger than the greatest possible distance, 3 * 255 * 255 = 195075, so the first index tried
    // always replaces the starting value. On a tie the lowest index wins, because the comparison
    // is strict.
    int bestDistance = 1 << 30;
    for (int i = 0; i < 256; ++i) {
        if (i == movie::kTransparent) continue;
        int dr = palette[size_t(i) * 3] - red;
        int dg = palette[size_t(i) * 3 + 1] - green;
        int db = palette[size_t(i) * 3 + 2] - blue;
        int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return uint8_t(best);
}

// Fades a whole picture through its palette, leaving the pixels alone. The red shift comes first,
// then the level: (100, 200, 50) with a shift of 0.7 has brightness 200 and becomes about (170,
// 60, 15), and a level of 0.5 halves that. Level 0 makes every colour black.
std::array<uint8_t, 768> Faded(const std::array<uint8_t, 768>& palette, double level,
                               double redShift = 0) {
    std::array<uint8_t, 768> faded{};
    for (size_t i = 0; i < 256; ++i) {
        // Burning: colours go to red by their brightness, so black stays black.
        double bright = std::max({palette[i * 3], palette[i * 3 + 1], palette[i * 3 + 2]}) * 1.0;
        double red = palette[i * 3] * (1 - redShift) + bright * redShift;
        double green = palette[i * 3 + 1] * (1 - redShift);
        double blue = palette[i * 3 + 2] * (1 - redShift);
        faded[i * 3] = uint8_t(std::clamp(red * level, 0.0, 255.0));
        faded[i * 3 + 1] = uint8_t(std::clamp(green * level, 0.0, 255.0));
        faded[i * 3 + 2] = uint8_t(std::clamp(blue * level, 0.0, 255.0));
    }
    return faded;
}

// A star field flying towards the viewer; the same stars in every movie.
class StarField {
public:
    explicit StarField(const std::array<uint8_t, 768>& palette) {
        // A fixed seed makes each StarField start with the same stars. The generator relies on
        // unsigned wrap-around, and its top 24 bits give a value from 0 up to but not including 1.
        uint32_t seed = 20251;
        auto next = [&seed] {
            seed = seed * 1664525u + 1013904223u;
            return double(seed >> 8) / double(1 << 24);
        };
        for (int i = 0; i < 500; ++i) stars_.push_back({next() * 2 - 1, next() * 2 - 1, next()});
        for (int level = 0; level < 8; ++level) {
            // Greys run from 50 to 253 with a touch of blue; the top level would need 273 in blue,
            // so it is capped at 255.
            int grey = 50 + level * 29;
            greys_[size_t(level)] = Nearest(palette, grey, grey, std::min(255, grey + 20));
        }
    }
    // Moves every star `speed` nearer; streaks when fast.
    void Draw(Canvas& canvas, double speed) {
        int cx = canvas.Width() / 2;
        int cy = canvas.Height() / 2;
        double reach = canvas.Width() * 0.6;
        for (Star& star : stars_) {
            double oldZ = star.z;
            star.z -= speed;
            // A star that comes too near goes back by 1, to the far end. This also keeps z above
            // 0.02, so the divisions below never meet zero, as long as speed stays well under 1.
            if (star.z <= 0.02) star.z += 1.0;
            // The 0.999 cap matters: 0.999 * 8 truncates to 7, the last grey, while 1.0 would
            // index past the array. The lower bound covers a star whose z is still above 1 just
            // after it went back.
            double brightness = std::clamp(1.0 - star.z, 0.0, 0.999);
            uint8_t colour = greys_[size_t(brightness * 8)];
            // Perspective: the nearer the star, the further from the centre. At width 640, a star
            // with x = 0.5 is at 320 + 76 = 396 when z is 0.5 and at 473 when z is 0.25. By z =
            // 0.1 it is past the right edge, so Plot is handed points outside the canvas.
            int x = cx + int(star.x / star.z * reach * 0.2);
            int y = cy + int(star.y / star.z * reach * 0.2);
            canvas.Plot(x, y, colour);
            // A star that has just gone back has a larger z than before and gets no streak;
            // otherwise a line would join its old place near the edge to its new one near the
            // centre.
            if (speed > 0.01 && oldZ > star.z) {
                // A streak back to where the star was.
                int ox = cx + int(star.x / oldZ * reach * 0.2);
                int oy = cy + int(star.y / oldZ * reach * 0.2);
                int steps = std::max(std::abs(x - ox), std::abs(y - oy));
                // Both ends are left out, the new one because it is already plotted. When the star
                // has not moved a pixel, steps is 0 and the loop does not run, so nothing is
                // divided by zero.
                for (int s = 1; s < steps; ++s) {
                    canvas.Plot(ox + (x - ox) * s / steps, oy + (y - oy) * s / steps, colour);
                }
            } else if (brightness > 0.8) {
                canvas.Plot(x + 1, y, colour);
            }
        }
    }

private:
    struct Star {
        double x, y, z;
    };
    std::vector<Star> stars_;
    std::array<uint8_t, 8> greys_{};
};

// Sound: a time in seconds gives one sample; the tracks are sums of these.
double Drone(double t, double base) {
    return 0.18 * std::sin(2 * kPi * base * t) + 0.1 * std::sin(2 * kPi * base * 1.5 * t) +
           0.06 * std::sin(2 * kPi * base * 2.01 * t);
}

// Advances the caller's seed and reads all 32 bits as a signed number, giving -1 up to but not
// including 1. The result depends on how many calls came before, so samples must be asked for in
// order.
double Noise(uint32_t& seed) {
    seed = seed * 1664525u + 1013904223u;
    return double(int32_t(seed)) / 2147483648.0;
}

// Both functions may keep state between calls, such as star positions and the noise seed, so
// Render calls draw once a frame and sound once a sample, in rising order.
struct Scene {
    const char* file;
    int width;
    int height;
    int frames;
    // Draws frame i and gives its palette.
    std::function<std::array<uint8_t, 768>(int, Canvas&)> draw;
    // The sample at time t (seconds).
    std::function<double(double)> sound;
};

// The first and last frames come out at 0 when both fades are set; a length of 0 turns that fade
// off and avoids the division. With 120 frames and fades of 15, frame 15 reaches 1 and frame 112
// is at 7 / 15, about 0.47.
double FadeLevel(int frame, int frames, int fadeIn, int fadeOut) {
    double in = fadeIn > 0 ? std::min(1.0, double(frame) / fadeIn) : 1.0;
    double out = fadeOut > 0 ? std::min(1.0, double(frames - 1 - frame) / fadeOut) : 1.0;
    return std::clamp(std::min(in, out), 0.0, 1.0);
}

void Render(const Scene& scene, const std::filesystem::path& folder) {
    movie::MovieWriter writer((folder / scene.file).string(), scene.width, scene.height, kFps);
    Canvas canvas(scene.width, scene.height);
    std::vector<int16_t> sound(kSamplesPerFrame);
    for (int frame = 0; frame < scene.frames; ++frame) {
        canvas.Clear(0);
        std::array<uint8_t, 768> palette = scene.draw(frame, canvas);
        for (int i = 0; i < kSamplesPerFrame; ++i) {
            // Time runs on across frames, not from zero in each, so the waves join without a click
            // at frame borders.
            double t = double(frame * kSamplesPerFrame + i) / movie::MovieWriter::kSoundRate;
            // The sound has its own fade of 8 frames in and 12 out, whatever fade the scene gives
            // its palette.
            double fade = FadeLevel(frame, scene.frames, 8, 12);
            // The clamp must come before the conversion, since a sum of tracks can pass 1. Full
            // scale is 30000, inside the 32767 a sample can hold.
            sound[size_t(i)] = int16_t(std::clamp(scene.sound(t) * fade, -1.0, 1.0) * 30000);
        }
        writer.AddFrame(canvas.Pixels(), palette, sound);
    }
    // Reached only when every frame was added; an exception before this leaves the movie
    // unfinished, with no file under its name.
    writer.Finish();
}

void Usage(std::FILE* out) { std::fprintf(out, "usage: orvmovie <art folder> <movie folder> | --help\n"); }

// The folders of the art that the movies read, each painted by orvart.
constexpr const char* kArtFolders[] = {"Planets", "Universe", "Movie"};

// What keeps the art folder from giving the movies their pictures, in words; empty when nothing.
std::string ArtFolderFault(const std::filesystem::path& art) {
    // The error_code overloads report trouble as false instead of throwing, so a folder that
    // cannot be examined is described as missing. Single pictures are not checked here; ReadArt is
    // the first to open them.
    std::error_code error;
    if (!std::filesystem::exists(art, error)) return "the art folder " + art.string() + " does not exist";
    if (!std::filesystem::is_directory(art, error)) return art.string() + " is not a folder";
    for (const char* name : kArtFolders) {
        if (!std::filesystem::is_directory(art / name, error)) {
            return "the art folder " + art.string() + " is missing its folder " + name + " (orvart paints it)";
        }
    }
    return {};
}

int Make(int argc, char** argv) {
    // Help is looked for before the arguments are judged, so it works in any position and with any
    // number of words.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            Usage(stdout);
            return 0;
        }
    }
    // Two folders; a word that begins with a dash is an option, and none is known.
    if (argc != 3 || argv[1][0] == '\0' || argv[1][0] == '-' || argv[2][0] == '\0' || argv[2][0] == '-') {
        Usage(stderr);
        return 2;
    }
    if (const std::string fault = ArtFolderFault(argv[1]); !fault.empty()) {
        std::fprintf(stderr, "orvmovie: %s\n", fault.c_str());
        return 1;
    }
    try {
        // Every picture is read before the movie folder is made.
        const Art art = ReadArt(argv[1]);
        std::filesystem::path folder = argv[2];
        std::filesystem::create_directories(folder);
        const auto& palette = art.palette;
        // Drawing colours are looked up once in the shared palette, and Faded later dims them
        // together with the art.
        const uint8_t flash = Nearest(palette, 255, 250, 220);
        const uint8_t ember = Nearest(palette, 255, 120, 30);
        const uint8_t blaze = Nearest(palette, 220, 40, 20);
        const uint8_t glow = Nearest(palette, 90, 160, 255);

        // Draw moves the stars, so each scene has its own field; with a shared one, a scene's
        // opening would depend on the frames drawn before it.
        StarField introStars(palette);
        StarField endStars(palette);
        StarField contactStars(palette);
        StarField defeatStars(palette);
        StarField elimStars(palette);
        // Shared by the first and fourth scenes: the noise of the second use goes on from where
        // the first stopped, so changing the length or order of the scenes changes it.
        uint32_t noiseSeed = 7;

        // The functions capture by reference, so they must run while the locals above are alive,
        // as they do in the loop below.
        std::vector<Scene> scenes = {
            {"Orv2.Smk", 640, 400, 120,
             [&](int i, Canvas& canvas) {
                 // Warp through the stars, then a world turns into view beside its sun.
                 double speed = i < 45 ? 0.004 + 0.03 * std::sin(kPi * i / 45.0) : 0.003;
                 introStars.Draw(canvas, speed);
                 if (i >= 40) {
                     double grow = std::min(1.0, (i - 40) / 60.0);
                     canvas.Draw(art.sun[size_t(i % 15)], 120, 90, 1.0 + grow);
                     // Each picture is held for two frames, so a turn takes 40 frames. The planet
                     // grows from scale 1 at frame 40 to 4 at frame 100.
                     canvas.Draw(art.bigPlanet[size_t((i / 2) % 20)], 380, 220, 1.0 + 3.0 * grow);
                 }
                 return Faded(palette, FadeLevel(i, 120, 15, 15));
             },
             [&](double t) {
                 // Three seconds are 45 frames, so the rush of noise rises and falls with the star
                 // speed while the drone comes up underneath.
                 double warp = t < 3.0 ? std::sin(kPi * t / 3.0) : 0.0;
                 return 0.25 * warp * Noise(noiseSeed) * (0.5 + 0.5 * std::sin(2 * kPi * 3 * t)) +
                        Drone(t, 55) * std::min(1.0, t / 3.0);
             }},
            {"DemoEnd.smk", 640, 400, 75,
             [&](int i, Canvas& canvas) {
                 // The world turns away into the dark.
                 endStars.Draw(canvas, 0.002);
                 double shrink = 1.0 - i / 75.0;
                 canvas.Draw(art.bigPlanet[size_t((i / 2) % 20)], 320, 200, 0.2 + 3.8 * shrink);
                 return Faded(palette, FadeLevel(i, 75, 8, 30));
             },
             [&](double t) { return Drone(t, 73.4 - 6 * t); }},
            {"First Contact.smk", 480, 320, 75,
             [&](int i, Canvas& canvas) {
                 // Two peoples' flags come from either side, poles outward, and meet.
                 contactStars.Draw(canvas, 0.002);
                 double meet = std::min(1.0, i / 45.0);
                 // The cosine makes the flags start and stop gently. They move from x = -80 and
                 // 560, both 80 outside the 480 wide picture, to 160 and 320, equally far from the
                 // centre at 240.
                 double ease = 0.5 - 0.5 * std::cos(kPi * meet);
                 const size_t wave = size_t(i % kFlagFrames);
                 canvas.Draw(art.flags[0][wave], int(-80 + ease * 240), 170, 1.0);
                 // The offset of 5 keeps the two flags from waving in step.
                 canvas.Draw(art.flags[1][(wave + 5) % kFlagFrames], int(560 - ease * 240), 170, 1.0);
                 if (i >= 45) {
                     double radius = (i - 45) * 8.0;
                     canvas.Ring(240, 160, radius, 3, i % 2 ? flash : glow);
                     canvas.Ring(240, 160, radius * 0.6, 2, glow);
                 }
                 return Faded(palette, FadeLevel(i, 75, 8, 12));
             },
             [&](double t) {
                 // Matches the picture, where the flags meet at frame 45. From then on both
                 // gliding tones are the same 330 Hz sine and add up to one of 0.3, and the chime
                 // starts and dies away.
                 double meet = std::min(1.0, t / 3.0);
                 double chime = t > 3.0 ? std::exp(-(t - 3.0) * 1.5) : 0.0;
                 return 0.15 * std::sin(2 * kPi * (220 + 110 * meet) * t) +
                        0.15 * std::sin(2 * kPi * (440 - 110 * meet) * t) +
                        0.3 * chime * std::sin(2 * kPi * 660 * t) +
                        0.2 * chime * std::sin(2 * kPi * 990 * t);
             }},
            {"PlayerDefeat.Smk", 480, 320, 75,
             [&](int i, Canvas& canvas) {
                 // The home world burns.
                 defeatStars.Draw(canvas, 0.001);
                 canvas.Draw(art.smallPlanet[size_t((i / 2) % 20)], 240, 160, 4.0);
                 for (int burst = 0; burst < 4; ++burst) {
                     // Bursts start at frames 0, 12, 24 and 36 and last 24 each, so two at most
                     // overlap and the last ends before frame 60. Their centres lie 2.1 radians
                     // apart on an oval about the planet's centre.
                     int start = burst * 12;
                     if (i < start || i >= start + 24) continue;
                     double radius = (i - start) * 3.0;
                     int x = 240 + int(60 * std::cos(burst * 2.1));
                     int y = 160 + int(50 * std::sin(burst * 2.1));
                     canvas.Ring(x, y, radius, 4, (i - start) < 6 ? flash : ember);
                     canvas.Ring(x, y, radius * 0.7, 3, blaze);
                 }
                 // Reddening grows until frame 53 and stops at 0.7, which leaves 30 percent of
                 // green and blue.
                 double red = std::min(0.7, i / 75.0);
                 return Faded(palette, FadeLevel(i, 75, 5, 25), red);
             },
             [&](double t) {
                 double bursts = 0;
                 for (int burst = 0; burst < 4; ++burst) {
                     // 0.8 seconds is 12 frames, the spacing of the drawn bursts; change both
                     // together.
                     double since = t - burst * 0.8;
                     // Without this test a burst still to come would be enormous, not silent: the
                     // last one would give exp(7.2), over 1300, at time 0.
                     if (since >= 0) bursts += std::exp(-since * 3.0);
                 }
                 return 0.35 * bursts * Noise(noiseSeed) + Drone(t, 49 - 4 * t);
             }},
            {"OtherPlayerElim.smk", 480, 320, 60,
             [&](int i, Canvas& canvas) {
                 // A people's flag falls away among the stars.
                 elimStars.Draw(canvas, 0.002);
                 double fall = i / 60.0;
                 // The flag sinks from y = 150 to 189 and shrinks from scale 1.2 to about 0.32,
                 // while the ring closes from radius 100 to 11.5 around the same point.
                 canvas.Draw(art.flags[2][size_t(i % kFlagFrames)], 240, int(150 + 40 * fall), 1.2 * (1.0 - 0.75 * fall));
                 canvas.Ring(240, int(150 + 40 * fall), 90 * (1.0 - fall) + 10, 2, glow);
                 return Faded(palette, FadeLevel(i, 60, 8, 20));
             },
             [&](double t) { return 0.25 * std::sin(2 * kPi * (330 - 60 * t) * t) + Drone(t, 55); }},
        };
        // Movies are rendered one after another, so when one fails, those finished before it stay
        // in the folder.
        for (const Scene& scene : scenes) Render(scene, folder);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "orvmovie: %s\n", error.what());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Comes before Make, which is the first to print. The exit code is what OwnOutputStatus
    // returns when given Make's result: 0 for success or help, 1 for a failure, 2 for wrong usage.
    platform::KeepOwnOutput();
    return platform::OwnOutputStatus("orvmovie", Make(argc, argv));
}
