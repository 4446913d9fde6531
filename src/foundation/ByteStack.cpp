// A stack of bytes: the message bar's history of the screens the player went through.
#include "foundation/ByteStack.h"

#include "foundation/Report.h"

uint8_t ByteStack::Pop() {
    ORV_ASSERT(!values_.empty());
    if (values_.empty()) {
        return 0;
    }
    uint8_t value = values_.back();
    values_.pop_back();
    return value;
}
