// Opening and closing named files.
#include "foundation/File.h"

#include "platform/SystemServices.h"

bool File::Open(bool readOnly, bool openAlways) {
    Close();
    if (!host_.Open(path_, readOnly, openAlways)) {
        // The caller may name the cause by the error number.
        const int error = platform::LastSystemError();
        platform::ShowMessageBox(path_, "Couldn't open this file");
        platform::SetLastSystemError(error);
        return false;
    }
    return true;
}

void File::Close() { host_.Close(); }

bool File::Delete() { return platform::HostFile::Delete(path_); }
