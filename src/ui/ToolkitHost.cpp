// The toolkit's host: the one running application.
#include "ui/ToolkitHost.h"

ToolkitHost::ToolkitHost() { host_ = this; }

ToolkitHost::~ToolkitHost() {
    if (host_ == this) host_ = nullptr;
}
