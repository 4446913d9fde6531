// Opening and closing named files.
#include "foundation/File.h"

#include <cerrno>

#include "platform/SystemServices.h"

bool File::Open(bool readOnly, bool openAlways) {
    Close();
    if (!host_.Open(path_, readOnly, openAlways)) {
        // The caller may name the cause by the error number.
        const int error = errno;
        platform::ShowMessageBox(path_, "Couldn't open this file");
        errno = error;
        return false;
    }
    return true;
}

void File::Close() { host_.Close(); }

bool File::Delete() { return platform::HostFile::Delete(path_); }
