// The movie player.
#include "draw/OrvMovie.h"

#include <algorithm>
#include <utility>

#include "game/NetworkLink.h"
#include "game/PlayerFeedback.h"
#include "game/TextMessage.h"
#include "platform/HostFile.h"
#include "platform/MovieEvents.h"
#include "platform/MovieSound.h"
#include "platform/SystemServices.h"
#include "draw/MovieScreen.h"
#include "draw/SoundManager.h"

namespace {
// The longest sleep between looks at the input, so a key is noticed quickly.
constexpr uint32_t kMaxWaitMs = 20;
// The look palette a movie that restores the palette fades to.
constexpr int kRestoredLook = 1;
}  // namespace

OrvMovie::OrvMovie(const std::string& fileName)
    : OrvMovie(fileName, platform::MakeMovieDecoder(), GetMovieScreen(), GetMovieEvents(),
               GetSoundManager().GetMovieSound()) {}

OrvMovie::OrvMovie(const std::string& fileName, std::unique_ptr<platform::MovieDecoder> decoder,
                   MovieScreen* screen, platform::MovieEvents* events, platform::MovieSound* sound)
    : decoder_(std::move(decoder)), screen_(screen), events_(events), sound_(sound) {
    opened_ = Open(fileName);
}

OrvMovie::~OrvMovie() {
    if (!opened_) return;
    // Closing the decoder ends its sound.
    decoder_.reset();
    platform::DebugOutput("Move stop.\n");
}

bool OrvMovie::Open(const std::string& fileName) {
    // Without a window there is nowhere to show it: skipped like a missing file.
    const bool playable = screen_ && events_ && decoder_;
    bool found = playable && decoder_->Open(fileName, sound_);
    platform::DebugOutput("Move start.\n");
    if (!found) {
        if (playable && decoder_->CanDecode() && platform::HostFile::Exists(platform::ResolvePath(fileName))) ShowFailure();
        decoder_.reset();
        return false;
    }
    return CreateBuffer();
}

bool OrvMovie::CreateBuffer() {
    int width = decoder_->Width();
    int height = decoder_->Height();
    if (width <= 0 || height <= 0 || width > platform::MovieDecoder::kMaxSide ||
        height > platform::MovieDecoder::kMaxSide) {
        ShowFailure();
        decoder_.reset();
        return false;
    }
    frame_.pixels.reserve(static_cast<size_t>(width) * static_cast<size_t>(height));
    return true;
}

void OrvMovie::Play(bool restorePalette) {
    if (!opened_) return;
    screen_->ClearScreen();
    events_->FlushInput();
    bool done = !decoder_->ReadFrame(frame_);
    uint32_t start = platform::Milliseconds();
    NetworkLink* link = GetNetworkLink();
    while (!done) {
        // The other machines of a network game wait for this one while the movie holds it.
        if (link != nullptr && link->IsNetworkGame()) link->TurnWhileHeld();
        switch (events_->TakeInput()) {
            case platform::MovieInput::Key:
            case platform::MovieInput::Button:
            case platform::MovieInput::Quit:
                done = true;
                break;
            case platform::MovieInput::Ignored:
                break;
            case platform::MovieInput::None: {
                uint32_t elapsed = platform::Milliseconds() - start;
                if (elapsed >= frame_.timeMs) {
                    done = ShowNextFrame();
                } else {
                    events_->Wait(std::min(frame_.timeMs - elapsed, kMaxWaitMs));
                }
                break;
            }
        }
    }
    if (sound_) sound_->End();
    if (restorePalette) {
        screen_->FadeToLookPalette(kRestoredLook);
    } else {
        screen_->ClearScreen();
    }
    screen_->RedrawCurrentScreen();
}

namespace {
OrvMovie::FailureTeller& Teller() {
    static OrvMovie::FailureTeller teller;
    return teller;
}
}  // namespace

void OrvMovie::SetFailureTeller(FailureTeller teller) { Teller() = std::move(teller); }

void OrvMovie::ShowFailure() {
    if (Teller()) {
        Teller()(kFailureText);
        return;
    }
    // Without the application no screen shows; a desktop box would hold a network game on every
    // machine until it is clicked.
    if (IsNetworkGame()) {
        GetPlayerFeedback().PostMessage(std::make_unique<TextMessage>(StringC(kFailureText)));
    } else {
        platform::ShowMessageBox(kFailureText, "Error");
    }
}

bool OrvMovie::ShowNextFrame() {
    int width = decoder_->Width();
    int height = decoder_->Height();
    if (frame_.pixels.size() == static_cast<size_t>(width) * static_cast<size_t>(height)) {
        if (frame_.newPalette) screen_->SetMoviePalette(frame_.palette);
        // Centred; a movie larger than the screen shows its middle.
        int x = (kScreenWidth - width) / 2;
        int y = (kScreenHeight - height) / 2;
        int left = std::max(0, -x);
        int top = std::max(0, -y);
        int shownWidth = std::min(width - left, kScreenWidth);
        int shownHeight = std::min(height - top, kScreenHeight);
        const uint8_t* first = frame_.pixels.data() + static_cast<size_t>(top) * width + left;
        screen_->ShowMovieFrame(first, width, shownWidth, shownHeight, x + left, y + top);
    }
    return !decoder_->ReadFrame(frame_);
}
