// The screens' host: the one running application.
#include "screens/ScreenHost.h"

ScreenHost::ScreenHost() { host_ = this; }

ScreenHost::~ScreenHost() {
    if (host_ == this) host_ = nullptr;
}
