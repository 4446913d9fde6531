// Keeps the process's installed system backend.
#include "platform/SystemServices.h"

#include <cstdio>

#include "platform/null/NullServices.h"

namespace platform {
namespace {

// Set when the installed backend is destroyed at exit. A plain bool has no destructor, so it
// can still be read by the destructors of other statics that run later.
bool gBackendGone = false;

struct InstalledBackend {
    std::unique_ptr<SystemServices> services = std::make_unique<NullServices>();
    ~InstalledBackend() { gBackendGone = true; }
};

InstalledBackend& Installed() {
    static InstalledBackend backend;
    return backend;
}

// What is left once the backend is gone: debugger output goes to the standard error stream,
// which the C library keeps open until the very end; nothing else is answered.
class LeftoverServices final : public SystemServices {
public:
    uint32_t Milliseconds() override { return 0; }
    DateTime UtcNow() override { return {}; }
    void DebugOutput(std::string_view text) override {
        std::fwrite(text.data(), 1, text.size(), stderr);
    }
    bool ShowMessageBox(std::string_view text, std::string_view caption) override {
        std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(caption.size()), caption.data(),
                     static_cast<int>(text.size()), text.data());
        return false;
    }
    // Nothing runs after exit that could wait for time to pass.
    void Sleep(uint32_t) override {}
};

}  // namespace

SystemServices& Services() {
    if (gBackendGone) {
        // Never destroyed: later destructors may still report through it.
        static LeftoverServices* leftover = new LeftoverServices;
        return *leftover;
    }
    return *Installed().services;
}

uint32_t Milliseconds() { return Services().Milliseconds(); }

DateTime UtcNow() { return Services().UtcNow(); }

std::unique_ptr<SystemServices> InstallServices(std::unique_ptr<SystemServices> services) {
    if (gBackendGone) return services;
    std::unique_ptr<SystemServices> old = std::move(Installed().services);
    Installed().services = services ? std::move(services) : std::make_unique<NullServices>();
    return old;
}

}  // namespace platform
