// File positions, reads and writes through the host's file calls.
#include "foundation/FileStream.h"

#include <limits>

#include "foundation/FileException.h"
#include "foundation/Report.h"
#include "platform/HostFile.h"

namespace {

// Positions and sizes of the game's files fit in 32 bits; a larger one is a failure.
int32_t Checked(int64_t value, const char* failure) {
    if (value < 0 || value > std::numeric_limits<int32_t>::max()) throw FileException(failure);
    return static_cast<int32_t>(value);
}

}  // namespace

int32_t FileStream::Tell() { return Checked(host_.Tell(), "Getting Marker"); }

int32_t FileStream::Seek(int32_t pos) {
    Checked(host_.Seek(pos), "Setting Marker");
    return pos;
}

int32_t FileStream::GetSize() { return Checked(host_.Size(), "Getting Marker"); }

int32_t FileStream::SetSize(int32_t size) {
    if (!host_.Truncate(size)) throw FileException("Setting Size");
    return size;
}

int32_t FileStream::Read(void* buffer, int32_t count) {
    ORV_ASSERT(count >= 0);
    if (count <= 0) return 0;
    return Checked(host_.Read(buffer, count), "Reading Data");
}

int32_t FileStream::Write(const void* buffer, int32_t count) {
    ORV_ASSERT(count >= 0);
    if (count <= 0) return 0;
    // The cause goes with the failure: a full disk and the size limit are the user's to mend.
    if (host_.Write(buffer, count) != count) {
        throw FileException(KeepMessage("Writing Data: " + platform::SystemErrorWords(platform::LastSystemError())));
    }
    return count;
}

bool FileStream::IsEof() {
    char byte;
    if (Read(&byte, 1) == 0) return true;
    Seek(Tell() - 1);
    return false;
}
