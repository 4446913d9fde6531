// A first-in first-out queue of integers, for breadth-first searches and build queues.
#include "foundation/IntQueue.h"

int32_t IntQueue::Pop() {
    if (values_.empty()) {
        return 0;
    }
    int32_t value = values_.front();
    values_.pop_front();
    return value;
}
