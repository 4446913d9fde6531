// Keeps the process's installed system backend.
#include "platform/SystemServices.h"

#include "platform/null/NullServices.h"

namespace platform {
namespace {
std::unique_ptr<SystemServices>& Installed() {
    static std::unique_ptr<SystemServices> services = std::make_unique<NullServices>();
    return services;
}
}  // namespace

SystemServices& Services() { return *Installed(); }

std::unique_ptr<SystemServices> InstallServices(std::unique_ptr<SystemServices> services) {
    std::unique_ptr<SystemServices> old = std::move(Installed());
    Installed() = services ? std::move(services) : std::make_unique<NullServices>();
    return old;
}

}  // namespace platform
