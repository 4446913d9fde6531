// orv2: the game. It opens its 640 x 480 window (full screen, or a normal window when ORV_WINDOWED=1
// or the preferences ask for one), plays the intro movie, shows the start screen and runs until
// its quit command, with sounds and music through SDL2_mixer and movies read by FFmpeg.
// "orv2 --showcase <screen id> [dialog kind | bar]" skips the intro and shows that screen (and the
// dialog over it, or the message bar unfolded) over the standard game of the screenshot checks,
// its clock held. "orv2 --play" plays a
// game through the screens with synthetic input and ends with status 0 when every step passed.
#include <SDL.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "foundation/Exception.h"
#include "foundation/HashStream.h"
#include "foundation/Periodical.h"
#include "foundation/Report.h"
#include "platform/AudioDevice.h"
#include "platform/EventSource.h"
#include "platform/MovieDecoder.h"
#include "platform/SystemServices.h"
#include "platform/Termination.h"
#include "platform/sdl/FFmpegMovieDecoder.h"
#include "platform/sdl/MixerAudioDevice.h"
#include "platform/VirtualKey.h"
#include "platform/sdl/SdlEvents.h"
#include "platform/sdl/SdlInputHand.h"
#include "platform/sdl/SdlMovieEvents.h"
#include "platform/sdl/SdlPresenter.h"
#include "platform/sdl/SdlServices.h"
#include "game/AppState.h"
#include "game/Game.h"
#include "game/GameTimer.h"
#include "net/NetMan.h"
#include "drivers/PlayThrough.h"
#include "setup/HostWin.h"
#include "setup/NetStopWatch.h"
#include "universe/Planet.h"
#include "universe/Sector.h"
#include "universe/Star.h"
#include "universe/Universe.h"
#include "universe/Wormhole.h"
#include "shell/Appl.h"
#include "shell/OrvApp.h"
#include "shell/Prefs.h"
#include "shell/StartUp.h"
#include "drivers/ShowcaseGame.h"

namespace {

bool WantsWindow() {
    const char* windowed = std::getenv("ORV_WINDOWED");
    if (windowed != nullptr) return std::strcmp(windowed, "1") == 0;
    Prefs prefs;
    prefs.Load();
    return prefs.WantsWindow();
}

// The screen stretched smoothly to fill the display (ORV_SCALING=smooth, or the preference)
// instead of scaled by the largest whole factor.
bool WantsSmoothScaling() {
    if (const char* scaling = std::getenv("ORV_SCALING")) return std::strcmp(scaling, "smooth") == 0;
    Prefs prefs;
    prefs.Load();
    return prefs.WantsSmoothScaling();
}

void UninstallPlatform() {
    platform::InstallMovieDecoderFactory(nullptr);
    platform::InstallAudio(nullptr);
    platform::InstallEvents(nullptr);
    platform::InstallServices(nullptr);
    SDL_Quit();
}


// Checks of a network game set by the environment. ORV_GAME_SPEED is the speed of every game
// that starts, or a list of speeds from given steps ("0,6@40": speed 0, and 6 from step 40 on),
// so a check can give its orders while the planets hardly move and then run fast. With
// ORV_DIGEST_STEP=N the game's digest is written to the debug output (ORV_DEBUG=1) once its
// N-th tick or battle step has run, to compare the machines of one game. The digest is taken
// with the first system's star in view, every star, planet and wormhole at its first animation
// frame and every planet's satellites at the start of their orbits: what the screens draw is
// each machine's own.
class GameProbe : public Periodical {
public:
    GameProbe() {
        if (const char* speeds = std::getenv("ORV_GAME_SPEED")) {
            for (const char* at = speeds; *at != '\0';) {
                char* end = nullptr;
                const long speed = std::strtol(at, &end, 10);
                if (end == at) break;
                long from = 0;
                if (*end == '@') from = std::strtol(end + 1, &end, 10);
                speeds_.emplace_back(from, static_cast<int>(speed));
                at = *end == ',' ? end + 1 : end;
            }
        }
        if (const char* step = std::getenv("ORV_DIGEST_STEP")) step_ = std::atoll(step);
        if (!speeds_.empty() || step_ > 0) Register();
    }
    void Tick() override {
        Game* game = GetGame();
        GameTimer* timer = GetGameTimer();
        if (game == nullptr || timer == nullptr) return;
        if (timer != timer_ || game != game_) {
            timer_ = timer;
            game_ = game;
            written_ = false;
            speedSet_ = -1;
        }
        // The last speed whose step has come.
        for (size_t i = speeds_.size(); i-- > 0;) {
            if (timer->GetRunCount() < speeds_[i].first) continue;
            if (static_cast<int>(i) != speedSet_) {
                timer->SetSpeed(static_cast<uint8_t>(speeds_[i].second));
                speedSet_ = static_cast<int>(i);
            }
            break;
        }
        if (written_ || step_ <= 0 || timer->GetRunCount() < step_) return;
        written_ = true;
        Universe& universe = game->GetUniverse();
        Sector* current = universe.GetCurrentSector();
        UniverseObject* selected = universe.GetSelectedObject();
        if (Sector* first = universe.GetSector(0)) {
            universe.SetCurrentSector(first);
            universe.SetSelectedObject(&first->GetStar());
        }
        std::vector<std::pair<UniverseObject*, int32_t>> frames;
        std::vector<std::pair<Planet*, std::vector<double>>> satellites;
        for (int32_t i = 0; i < universe.GetSectorCount(); ++i) {
            Sector* sector = universe.GetSector(i);
            frames.emplace_back(&sector->GetStar(), sector->GetStar().GetFrame());
            for (Planet* planet = sector->GetFirstPlanet(); planet != nullptr; planet = planet->GetNext()) {
                frames.emplace_back(planet, planet->GetFrame());
                std::vector<double> angles;
                for (int32_t k = 0; k < Planet::kSavedSatellites; ++k) angles.push_back(planet->GetSatelliteAngle(k));
                satellites.emplace_back(planet, std::move(angles));
            }
            for (int32_t w = 0; w < sector->GetWormholeCount(); ++w) {
                if (Wormhole* wormhole = sector->GetWormhole(w)) frames.emplace_back(wormhole, wormhole->GetFrame());
            }
        }
        for (auto& [object, frame] : frames) object->SetFrame(0);
        for (auto& [planet, angles] : satellites) {
            for (int32_t k = 0; k < Planet::kSavedSatellites; ++k) planet->SetSatelliteAngle(k, 0.0);
        }
        HashStream digest;
        game->Write(digest);
        for (auto& [object, frame] : frames) object->SetFrame(frame);
        for (auto& [planet, angles] : satellites) {
            for (int32_t k = 0; k < Planet::kSavedSatellites; ++k) {
                planet->SetSatelliteAngle(k, angles[static_cast<size_t>(k)]);
            }
        }
        if (current != nullptr) universe.SetCurrentSector(current);
        if (selected != nullptr) universe.SetSelectedObject(selected);
        char line[96];
        std::snprintf(line, sizeof line, "Game digest after %" PRId64 " steps: %016" PRIx64 "\n", timer->GetRunCount(),
                      digest.GetDigest());
        platform::DebugOutput(line);
    }
    int32_t MsUntilDue() const override { return kTickSoonMs; }

private:
    std::vector<std::pair<long, int>> speeds_;
    int speedSet_ = -1;
    int64_t step_ = 0;
    const GameTimer* timer_ = nullptr;
    const Game* game_ = nullptr;
    bool written_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    int showcaseScreen = -1;
    int showcaseDialog = -1;
    bool showcaseBar = false;
    bool play = false;
    if (argc == 2 && std::strcmp(argv[1], "--play") == 0) {
        play = true;
    } else if ((argc == 3 || argc == 4) && std::strcmp(argv[1], "--showcase") == 0) {
        showcaseScreen = std::atoi(argv[2]);
        if (argc == 4 && std::strcmp(argv[3], "bar") == 0) {
            showcaseBar = true;
        } else if (argc == 4) {
            showcaseDialog = std::atoi(argv[3]);
        }
    } else if (argc != 1) {
        std::fprintf(stderr, "usage: orv2 [--showcase <screen id> [dialog kind | bar] | --play]\n");
        return 2;
    }
    // Closing the window must reach a playing movie as SDL_QUIT, which the movie leaves queued
    // for the main loop; it is the default, asked for here because both rely on it.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "1");
    // SIGTERM, SIGINT and SIGHUP end the game at the next pass of its loop (saving a running
    // single-player game), not as a quit event queued behind whatever the game is busy with.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    platform::InstallTerminationSignals();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0) {
        std::fprintf(stderr, "orv2: no display: %s\n", SDL_GetError());
        return 1;
    }
    platform::InstallServices(std::make_unique<platform::SdlServices>());
    platform::InstallEvents(std::make_unique<platform::SdlEvents>());
    platform::InstallAudio(std::make_unique<platform::MixerAudioDevice>());
    platform::InstallMovieDecoderFactory([] { return std::make_unique<platform::FFmpegMovieDecoder>(); });
    platform::SdlMovieEvents movieEvents;
    // The one lock-step manager exists before start-up; the main loop polls it in network games.
    GetNetMan();
    Appl::SetNetworkPoll([] {
        GetNetMan().Poll();
        if (OrvApp* app = OrvApp::GetApp()) FollowNetworkStop(GetNetMan(), *app);
    });
    // A host's own port, so several games can run on one machine.
    // 0 is any free port; the host writes which to the debug output.
    if (const char* port = std::getenv("ORV_GAME_PORT")) HostWin::SetPort(static_cast<uint16_t>(std::atoi(port)));
    GameProbe probe;
    try {
        InitApp(std::make_unique<platform::SdlPresenter>(WantsWindow(), WantsSmoothScaling()), &movieEvents);
    } catch (const Exception& e) {
        ReportError("Urv Velnoria II can't start up", "Main", __LINE__);
        std::fprintf(stderr, "orv2: Urv Velnoria II can't start up: %s\n", e.GetMessage());
        CleanUpApp();
        UninstallPlatform();
        return 1;
    }
    int result = 0;
    try {
        if (play) {
            platform::SdlInputHand hand;
            PlayThrough player(hand);
            player.Start();
            // A key ends the intro, as a person skips it.
            hand.Key(platform::kKeyEscape, true);
            hand.Key(platform::kKeyEscape, false);
            OrvApp::GetApp()->RunGame();
            if (!player.Passed()) {
                std::fprintf(stderr, "orv2: the playthrough failed: %s\n",
                             player.IsFinished() ? player.GetFailure().c_str() : "the game ended before it");
                result = 1;
            }
        } else if (showcaseScreen < 0) {
            OrvApp::GetApp()->RunGame();
        } else if (showcase::Show(showcaseScreen, showcaseDialog, showcaseBar)) {
            // ORV_SHOWCASE_RUNNING=1: the game's clock runs (at ORV_GAME_SPEED, else 3), for
            // measuring what a running game costs on that screen.
            if (const char* running = std::getenv("ORV_SHOWCASE_RUNNING"); running != nullptr && std::strcmp(running, "1") == 0) {
                if (GameTimer* timer = GetGameTimer()) timer->Register();
            }
            // Drawn before the first event is taken, so a photographer can tell when to look.
            OrvApp::GetApp()->Refresh();
            char line[64];
            std::snprintf(line, sizeof line, "Showcase screen %d shown after %u ms.\n", showcaseScreen,
                          static_cast<unsigned>(platform::Milliseconds()));
            platform::DebugOutput(line);
            // Where a photographer clicks to pick each kind of object on the map.
            for (const showcase::MapPoint& point : showcase::SelectionPoints()) {
                std::snprintf(line, sizeof line, "Showcase point %s %d %d\n", point.kind.c_str(),
                              static_cast<int>(point.at.x), static_cast<int>(point.at.y));
                platform::DebugOutput(line);
            }
            OrvApp::GetApp()->Run();
        } else {
            std::fprintf(stderr, "orv2: screen %d cannot be shown\n", showcaseScreen);
            result = 1;
        }
    } catch (const Exception& e) {
        std::fprintf(stderr, "orv2: %s\n", e.GetMessage());
        result = 1;
    }
    try {
        CleanUpApp();
    } catch (...) {
        // Shutting down: nothing more can be done about it.
    }
    UninstallPlatform();
    return result;
}
