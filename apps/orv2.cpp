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
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "AsksForHelp.h"
#include "ParseNumber.h"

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
#include "game/PlayerFeedback.h"
#include "empire/player.h"
#include "net/NetMan.h"
#include "drivers/PlayThrough.h"
#include "setup/HostWin.h"
#include "setup/NetStopWatch.h"
#include "universe/Fleet.h"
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
// that starts, or a list of speeds from given steps ("0,6@40": speed 0, and 6 from step 40 on) or
// from the first fleet under orders ("0,6@order"), so a check can give its orders while the
// planets hardly move, however long a busy machine takes to give them, and then run fast. With
// ORV_DIGEST_STEP=N the game's digest is written to the debug output (ORV_DEBUG=1) once its
// N-th tick or battle step has run, to compare the machines of one game. The digest is taken
// with the first system's star in view, every star, planet and wormhole at its first animation
// frame and every planet's satellites at the start of their orbits: what the screens draw is
// each machine's own. With ORV_MOVIES_STEP=N the first-contact and the defeat movie play back to
// back once the N-th step has run, as two events of one tick can play them: the other machines
// must wait for this one meanwhile, and not stop.
class GameProbe : public Periodical {
public:
    // speeds: {from step (kFromOrder: from the first fleet under orders), speed}, in the order
    // given; digestStep 0: no digest; moviesStep 0: no movies.
    GameProbe(std::vector<std::pair<int64_t, uint8_t>> speeds, int64_t digestStep, int64_t moviesStep)
        : speeds_(std::move(speeds)), step_(digestStep), moviesStep_(moviesStep) {
        if (!speeds_.empty() || step_ > 0 || moviesStep_ > 0) Register();
    }
    void Tick() override {
        Game* game = GetGame();
        GameTimer* timer = GetGameTimer();
        if (game == nullptr || timer == nullptr) return;
        if (timer != timer_ || game != game_) {
            timer_ = timer;
            game_ = game;
            written_ = false;
            moviesPlayed_ = false;
            ordered_ = false;
            speedSet_ = -1;
        }
        if (!ordered_) ordered_ = AnyFleetUnderOrders(game->GetUniverse());
        // The last speed whose step has come.
        for (size_t i = speeds_.size(); i-- > 0;) {
            if (speeds_[i].first == kFromOrder ? !ordered_ : timer->GetRunCount() < speeds_[i].first) continue;
            if (static_cast<int>(i) != speedSet_) {
                timer->SetSpeed(speeds_[i].second);
                speedSet_ = static_cast<int>(i);
            }
            break;
        }
        if (!moviesPlayed_ && moviesStep_ > 0 && timer->GetRunCount() >= moviesStep_) {
            moviesPlayed_ = true;
            GetPlayerFeedback().PlayMovie(player::kFirstContactMovie);
            GetPlayerFeedback().PlayMovie(Game::kPlayerDefeatMovie);
        }
        if (written_ || step_ <= 0 || timer->GetRunCount() < step_) return;
        written_ = true;
        WriteDigest(*game, timer->GetRunCount());
    }
    int32_t MsUntilDue() const override { return kTickSoonMs; }

    static constexpr int64_t kFromOrder = -1;

private:
    static bool AnyFleetUnderOrders(const Universe& universe) {
        for (int32_t i = 0; i < universe.GetSectorCount(); ++i) {
            for (const Fleet* fleet = universe.GetSector(i)->GetFirstFleet(); fleet != nullptr;
                 fleet = fleet->GetNextInSector()) {
                if (fleet->HasOrders()) return true;
            }
        }
        return false;
    }

    static void WriteDigest(Game& game, int64_t runCount) {
        Universe& universe = game.GetUniverse();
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
        game.Write(digest);
        for (auto& [object, frame] : frames) object->SetFrame(frame);
        for (auto& [planet, angles] : satellites) {
            for (int32_t k = 0; k < Planet::kSavedSatellites; ++k) {
                planet->SetSatelliteAngle(k, angles[static_cast<size_t>(k)]);
            }
        }
        if (current != nullptr) universe.SetCurrentSector(current);
        if (selected != nullptr) universe.SetSelectedObject(selected);
        char line[96];
        std::snprintf(line, sizeof line, "Game digest after %" PRId64 " steps: %016" PRIx64 "\n", runCount,
                      digest.GetDigest());
        platform::DebugOutput(line);
    }

    std::vector<std::pair<int64_t, uint8_t>> speeds_;
    int speedSet_ = -1;
    bool ordered_ = false;
    int64_t step_ = 0;
    int64_t moviesStep_ = 0;
    bool moviesPlayed_ = false;
    const GameTimer* timer_ = nullptr;
    const Game* game_ = nullptr;
    bool written_ = false;
};

// How the command line asks orv2 to run: the game, the playthrough or one screen shown.
struct Mode {
    bool play = false;
    int showcaseScreen = -1;
    DialogKind showcaseDialog = DialogKind::None;
    bool showcaseBar = false;
};

// Reads the command line into the mode; false for one that asks for nothing orv2 does, after
// saying what is wrong with a screen it cannot show.
bool ReadMode(int argc, char** argv, Mode& mode) {
    if (argc == 2 && std::strcmp(argv[1], "--play") == 0) {
        mode.play = true;
    } else if ((argc == 3 || argc == 4) && std::strcmp(argv[1], "--showcase") == 0) {
        // Numbers read whole, as the headless programs read theirs; a screen below 0 would run
        // the game instead.
        if (!ParseNumber(std::string_view(argv[2]), mode.showcaseScreen) || mode.showcaseScreen < 0) return false;
        if (argc == 4 && std::strcmp(argv[3], "bar") == 0) {
            mode.showcaseBar = true;
        } else if (argc == 4) {
            int32_t dialog = 0;
            if (!ParseNumber(std::string_view(argv[3]), dialog) || dialog < 0) return false;
            mode.showcaseDialog = static_cast<DialogKind>(dialog);
        }
        const std::string fault = showcase::RequestFault(mode.showcaseScreen, static_cast<int32_t>(mode.showcaseDialog),
                                                         mode.showcaseBar);
        if (!fault.empty()) {
            std::fprintf(stderr, "orv2: %s\n", fault.c_str());
            return false;
        }
    } else if (argc != 1) {
        return false;
    }
    return true;
}

// The number settings of the environment, each read whole as the headless programs read their
// arguments: a value out of range or with anything else in it is refused, never wrapped.
struct NumberSettings {
    // ORV_GAME_PORT: a host's own port, so several games can run on one machine; 0 is any
    // free port, which the host writes to the debug output.
    std::optional<uint16_t> port;
    // ORV_GAME_SPEED: {from step, speed} (see GameProbe).
    std::vector<std::pair<int64_t, uint8_t>> speeds;
    // ORV_DIGEST_STEP: 0 writes no digest.
    int64_t digestStep = 0;
    // ORV_MOVIES_STEP: 0 plays no movies.
    int64_t moviesStep = 0;
};

// "0,6@40": speeds the game timer knows, each from a step (0 without one) or from the first
// order ("6@order").
bool ParseSpeeds(std::string_view text, std::vector<std::pair<int64_t, uint8_t>>& speeds) {
    for (;;) {
        const size_t comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        const size_t at = item.find('@');
        uint8_t speed = 0;
        int64_t from = 0;
        if (!ParseNumber(item.substr(0, at), speed) || GameTimer::PeriodOfSpeed(speed) < 0) return false;
        if (at != std::string_view::npos && item.substr(at + 1) == "order") {
            from = GameProbe::kFromOrder;
        } else if (at != std::string_view::npos && (!ParseNumber(item.substr(at + 1), from) || from < 0)) {
            return false;
        }
        speeds.emplace_back(from, speed);
        if (comma == std::string_view::npos) return true;
        text.remove_prefix(comma + 1);
    }
}

bool Refuse(const char* setting, const char* value, const char* what) {
    std::fprintf(stderr, "orv2: %s must be %s, not \"%s\"\n", setting, what, value);
    return false;
}

bool ReadNumberSettings(NumberSettings& settings) {
    if (const char* port = std::getenv("ORV_GAME_PORT")) {
        uint16_t number = 0;
        if (!ParseNumber(std::string_view(port), number)) return Refuse("ORV_GAME_PORT", port, "a port 0 to 65535");
        settings.port = number;
    }
    if (const char* speeds = std::getenv("ORV_GAME_SPEED"); speeds != nullptr && !ParseSpeeds(speeds, settings.speeds)) {
        return Refuse("ORV_GAME_SPEED", speeds, "speeds 0 to 6, each from a step or the first order (\"0,6@40\", \"0,6@order\")");
    }
    if (const char* step = std::getenv("ORV_DIGEST_STEP")) {
        if (!ParseNumber(std::string_view(step), settings.digestStep) || settings.digestStep < 0) {
            return Refuse("ORV_DIGEST_STEP", step, "a step count");
        }
    }
    if (const char* step = std::getenv("ORV_MOVIES_STEP")) {
        if (!ParseNumber(std::string_view(step), settings.moviesStep) || settings.moviesStep < 0) {
            return Refuse("ORV_MOVIES_STEP", step, "a step count");
        }
    }
    return true;
}

// SDL and the game's services on it: window, input, sound and movies.
bool InstallPlatform() {
    // Closing the window must reach a playing movie as SDL_QUIT, which the movie leaves queued
    // for the main loop; it is the default, asked for here because both rely on it.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "1");
    // SIGTERM, SIGINT and SIGHUP end the game at the next pass of its loop (saving a running
    // single-player game), not as a quit event queued behind whatever the game is busy with.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    platform::InstallTerminationSignals();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0) {
        std::fprintf(stderr, "orv2: no display: %s\n", SDL_GetError());
        return false;
    }
    platform::InstallServices(std::make_unique<platform::SdlServices>());
    platform::InstallEvents(std::make_unique<platform::SdlEvents>());
    platform::InstallAudio(std::make_unique<platform::MixerAudioDevice>());
    platform::InstallMovieDecoderFactory([] { return std::make_unique<platform::FFmpegMovieDecoder>(); });
    return true;
}

void StartNetwork(std::optional<uint16_t> port) {
    // The one lock-step manager exists before start-up; the main loop polls it in network games.
    GetNetMan();
    Appl::SetNetworkPoll([] {
        GetNetMan().Poll();
        if (OrvApp* app = OrvApp::GetApp()) FollowNetworkStop(GetNetMan(), *app);
    });
    if (port) HostWin::SetPort(*port);
}

// The game through the window with synthetic input; 0 when every step passed.
// The synthetic player cannot press a desktop box's button, which would hold the game for good:
// what the game would show in one goes to the standard error stream.
class PlayServices final : public platform::SdlServices {
public:
    bool ShowMessageBox(std::string_view text, std::string_view caption) override {
        std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(caption.size()), caption.data(),
                     static_cast<int>(text.size()), text.data());
        return false;
    }
};

int PlayThroughGame() {
    platform::InstallServices(std::make_unique<PlayServices>());
    platform::SdlInputHand hand;
    PlayThrough player(hand);
    player.Start();
    // A key ends the intro, as a person skips it.
    hand.Key(platform::kKeyEscape, true);
    hand.Key(platform::kKeyEscape, false);
    OrvApp::GetApp()->RunGame();
    if (player.Passed()) return 0;
    std::fprintf(stderr, "orv2: the playthrough failed: %s\n",
                 player.IsFinished() ? player.GetFailure().c_str() : "the game ended before it");
    return 1;
}

int ShowScreen(int screen, DialogKind dialog, bool bar) {
    if (!showcase::Show(static_cast<ScreenId>(screen), dialog, bar)) {
        std::fprintf(stderr, "orv2: screen %d cannot be shown\n", screen);
        return 1;
    }
    // ORV_SHOWCASE_RUNNING=1: the game's clock runs (at ORV_GAME_SPEED, else 3), for
    // measuring what a running game costs on that screen.
    if (const char* running = std::getenv("ORV_SHOWCASE_RUNNING"); running != nullptr && std::strcmp(running, "1") == 0) {
        if (GameTimer* timer = GetGameTimer()) timer->Register();
    }
    // Drawn before the first event is taken, so a photographer can tell when to look.
    OrvApp::GetApp()->Refresh();
    char line[64];
    std::snprintf(line, sizeof line, "Showcase screen %d shown after %u ms.\n", screen,
                  static_cast<unsigned>(platform::Milliseconds()));
    platform::DebugOutput(line);
    // Where a photographer clicks to pick each kind of object on the map.
    for (const showcase::MapPoint& point : showcase::SelectionPoints()) {
        std::snprintf(line, sizeof line, "Showcase point %s %d %d\n", point.kind.c_str(), static_cast<int>(point.at.x),
                      static_cast<int>(point.at.y));
        platform::DebugOutput(line);
    }
    OrvApp::GetApp()->Run();
    return 0;
}

// Runs what the mode asks for; the exit status.
int Run(const Mode& mode) {
    if (mode.play) return PlayThroughGame();
    if (mode.showcaseScreen >= 0) return ShowScreen(mode.showcaseScreen, mode.showcaseDialog, mode.showcaseBar);
    OrvApp::GetApp()->RunGame();
    return 0;
}

void Usage(std::FILE* out) { std::fprintf(out, "usage: orv2 [--showcase <screen id> [dialog kind | bar] | --play | --help]\n"); }

}  // namespace

int main(int argc, char** argv) {
    platform::RefuseWritesPastSizeLimit();
    if (AsksForHelp(argc, argv)) {
        Usage(stdout);
        return 0;
    }
    Mode mode;
    if (!ReadMode(argc, argv, mode)) {
        Usage(stderr);
        return 2;
    }
    NumberSettings settings;
    if (!ReadNumberSettings(settings)) return 2;
    if (!InstallPlatform()) return 1;
    platform::SdlMovieEvents movieEvents;
    StartNetwork(settings.port);
    GameProbe probe(std::move(settings.speeds), settings.digestStep, settings.moviesStep);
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
        result = Run(mode);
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
