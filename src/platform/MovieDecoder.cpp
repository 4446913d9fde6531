// Keeps the installed movie decoder factory.
#include "platform/MovieDecoder.h"

namespace platform {
namespace {

// Headless runs have no movies: every one is skipped.
class NoMovieDecoder : public MovieDecoder {
public:
    bool Open(const std::string&, MovieSound*) override { return false; }
    bool CanDecode() const override { return false; }
    int Width() const override { return 0; }
    int Height() const override { return 0; }
    bool ReadFrame(MovieFrame&) override { return false; }
};

MovieDecoderFactory& Installed() {
    static MovieDecoderFactory factory;
    return factory;
}

}  // namespace

std::unique_ptr<MovieDecoder> MakeMovieDecoder() {
    if (Installed()) {
        if (std::unique_ptr<MovieDecoder> decoder = Installed()()) return decoder;
    }
    return std::make_unique<NoMovieDecoder>();
}

void InstallMovieDecoderFactory(MovieDecoderFactory factory) { Installed() = std::move(factory); }

}  // namespace platform
