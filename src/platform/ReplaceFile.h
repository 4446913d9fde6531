// Whole files written so that a kill or a power cut leaves either the old file or the new one.
#pragma once

#include <cstddef>
#include <string>

namespace platform {

// Writes the bytes into a new file beside the target (a host path), "." + its name + ".new", created by this
// call alone (a link standing there is not followed, and a leftover of a killed write is
// replaced unless a write in progress holds it), flushes it to the disk, renames it over the
// target and flushes the folder. False when the file cannot be made, written, flushed or renamed:
// the target is then as it was and the temporary file gone.
bool ReplaceFile(const std::string& target, const void* bytes, size_t size);

}  // namespace platform
