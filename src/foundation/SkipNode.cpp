// Links of a skip-list node.
#include "foundation/SkipNode.h"

#include "foundation/Report.h"

// Replaces the links without carrying any over, so a node must get its levels before it is linked,
// as Skiplist::Insert does.
void SkipNode::SetLevel(int levels) {
    ORV_ASSERT(levels >= 0);
    levels_ = levels > 0 ? levels : 0;
    forward_ = levels_ > 0 ? std::make_unique<SkipNode*[]>(static_cast<size_t>(levels_)) : nullptr;
}

// A level out of range is reported and reads as null.
SkipNode* SkipNode::GetForward(int level) const {
    ORV_ASSERT(level >= 0 && level < levels_);
    return level >= 0 && level < levels_ ? forward_[level] : nullptr;
}

void SkipNode::SetForward(int level, SkipNode* node) {
    ORV_ASSERT(level >= 0 && level < levels_);
    if (level >= 0 && level < levels_) forward_[level] = node;
}
