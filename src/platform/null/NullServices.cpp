// In-memory system services.
#include "platform/null/NullServices.h"

namespace platform {

namespace {
// Headless runs can be long: keep only the newest output.
constexpr size_t kMaxDebugText = 1 << 20;
constexpr size_t kMaxMessages = 1000;
}  // namespace

void NullServices::DebugOutput(std::string_view text) {
    // On overflow the whole text is dropped, not just its oldest part, so what remains is the
    // newest piece alone, even one longer than the limit.
    if (debugText_.size() + text.size() > kMaxDebugText) debugText_.clear();
    debugText_.append(text);
}

bool NullServices::ShowMessageBox(std::string_view text, std::string_view caption) {
    if (boxesFail_) return false;
    // The 1001st message pushes out the first, keeping the count at 1000.
    if (messages_.size() >= kMaxMessages) messages_.erase(messages_.begin());
    messages_.push_back({std::string(text), std::string(caption)});
    return true;
}

void NullServices::ClearOutput() {
    debugText_.clear();
    messages_.clear();
}

NullServices* InstalledNullServices() { return dynamic_cast<NullServices*>(&Services()); }

}  // namespace platform
