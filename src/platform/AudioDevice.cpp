// Keeps the process's installed sound output.
#include "platform/AudioDevice.h"

#include "platform/null/NullAudioDevice.h"

namespace platform {
namespace {
// Holds the one output in a function-local static, built silent on first use, so Audio has a
// device to dereference.
std::unique_ptr<AudioDevice>& Installed() {
    static std::unique_ptr<AudioDevice> device = std::make_unique<NullAudioDevice>();
    return device;
}
}  // namespace

AudioDevice& Audio() { return *Installed(); }

std::unique_ptr<AudioDevice> InstallAudio(std::unique_ptr<AudioDevice> device) {
    std::unique_ptr<AudioDevice> old = std::move(Installed());
    // A reference taken earlier from Audio lasts only while the caller keeps the returned device.
    Installed() = device ? std::move(device) : std::make_unique<NullAudioDevice>();
    return old;
}

}  // namespace platform
