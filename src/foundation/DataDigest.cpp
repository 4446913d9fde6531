// Folds the data files read into one digest.
#include "foundation/DataDigest.h"

#include <map>
#include <vector>

#include "foundation/HashStream.h"
#include "platform/HostFile.h"

namespace {

// By game name, so the order files open in does not matter, and one opened again counts once.
// Program-wide: the data files are the program's, read as they open, and no game's.
std::map<std::string, uint64_t> gFiles;

std::map<std::string, uint64_t>& Files() { return gFiles; }

}  // namespace

void DataDigest::Read(const std::string& gameName, const std::string& hostPath) {
    HashStream hash;
    platform::HostFile file;
    // The holder has just opened it; one that cannot be read again still differs from one that can.
    if (file.Open(hostPath, true, false)) {
        std::vector<uint8_t> chunk(65536);
        for (int64_t count; (count = file.Read(chunk.data(), static_cast<int64_t>(chunk.size()))) > 0;) {
            hash.Write(chunk.data(), static_cast<int32_t>(count));
        }
    }
    Files()[gameName] = hash.GetDigest();
}

uint64_t DataDigest::Get() {
    HashStream hash;
    for (const auto& [name, digest] : Files()) {
        hash.Write(name.data(), static_cast<int32_t>(name.size() + 1));
        uint8_t bytes[8];
        for (int i = 0; i < 8; ++i) bytes[i] = static_cast<uint8_t>(digest >> (8 * i));
        hash.Write(bytes, sizeof bytes);
    }
    return hash.GetDigest();
}
