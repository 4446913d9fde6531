// One element of a skip list: its key and its links to the next node on each of its levels.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/Persistent.h"

class SkipNode : public Persistent {
public:
    explicit SkipNode(int32_t key = 0) : key_(key) {}

    // The key is fixed: a list keeps its nodes in key order.
    int32_t GetKey() const { return key_; }

    // A fresh set of links, all pointing nowhere; the old ones are dropped.
    void SetLevel(int levels);
    int GetLevel() const { return levels_; }
    SkipNode* GetForward(int level) const;
    void SetForward(int level, SkipNode* node);

private:
    int32_t key_;
    int levels_ = 0;
    std::unique_ptr<SkipNode*[]> forward_;
};
