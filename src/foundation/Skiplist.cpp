// Search, insertion and removal of a skip list (Pugh's structure).
#include "foundation/Skiplist.h"

#include "foundation/Report.h"

namespace {

// A new level is added while a draw of 0 to 32767 falls below this: one chance in two.
constexpr int kLevelChance = 16383;

}  // namespace

// The header's links must exist before Clear, which points them all at end_. end_ is recognised by
// address and not by key, so a node may carry INT32_MAX as its own key.
Skiplist::Skiplist() : header_(INT32_MIN), end_(INT32_MAX) {
    header_.SetLevel(kMaxLevel + 1);
    Clear();
}

Skiplist::~Skiplist() { Clear(); }

void Skiplist::Clear() {
    SkipNode* node = level_ > 0 ? header_.GetForward(0) : nullptr;
    while (node && !IsEnd(node)) {
        // The link has to be read before the node that holds it is deleted.
        SkipNode* next = node->GetForward(0);
        delete node;
        node = next;
    }
    for (int level = 0; level <= kMaxLevel; ++level) header_.SetForward(level, &end_);
    level_ = 0;
    count_ = 0;
}

// From seed 1 the first two draws are 41 and 18467: 41 is below kLevelChance and adds a level,
// 18467 ends the loop, so the result is 2.
int Skiplist::RandomLevel() {
    int level = 1;
    while (level < kMaxLevel) {
        seed_ = seed_ * 214013u + 2531011u;
        if (static_cast<int>((seed_ >> 16) & 0x7FFF) >= kLevelChance) break;
        ++level;
    }
    return level;
}

// Each level starts at the node where the level above stopped. The comparison is strict, so the
// node after last[0] is the first whose key is not below key. Entries from level_ up stay
// unfilled, which is why Insert sets last[level_] itself.
void Skiplist::Descend(int32_t key, SkipNode* last[kMaxLevel + 1]) const {
    SkipNode* node = const_cast<SkipNode*>(&header_);
    for (int level = level_ - 1; level >= 0; --level) {
        for (SkipNode* next = node->GetForward(level); !IsEnd(next) && next->GetKey() < key;
             next = node->GetForward(level)) {
            node = next;
        }
        last[level] = node;
    }
}

int32_t Skiplist::Insert(std::unique_ptr<SkipNode> node) {
    ORV_ASSERT(node != nullptr);
    if (!node) return count_;
    SkipNode* last[kMaxLevel + 1] = {};
    Descend(node->GetKey(), last);
    SkipNode* after = level_ > 0 ? last[0]->GetForward(0) : &end_;
    ORV_ASSERT(IsEnd(after) || after->GetKey() != node->GetKey());
    if (!IsEnd(after) && after->GetKey() == node->GetKey()) return count_;

    int levels = RandomLevel();
    if (levels > level_) {
        // The list grows by one level at a time, whatever the draw.
        levels = level_ + 1;
        last[level_] = &header_;
        level_ = levels;
    }
    node->SetLevel(levels);
    // The unique_ptr lets go only after SetLevel, so the node is still freed if allocating its
    // links throws.
    SkipNode* linked = node.release();
    for (int level = 0; level < levels; ++level) {
        linked->SetForward(level, last[level]->GetForward(level));
        last[level]->SetForward(level, linked);
    }
    return ++count_;
}

bool Skiplist::Remove(int32_t key) {
    if (level_ == 0) return false;
    SkipNode* last[kMaxLevel + 1] = {};
    Descend(key, last);
    SkipNode* node = last[0]->GetForward(0);
    if (IsEnd(node) || node->GetKey() != key) return false;
    // A node occupies an unbroken run of levels from 0 up, so the first level whose predecessor
    // points elsewhere ends the unlinking.
    for (int level = 0; level < level_ && last[level]->GetForward(level) == node; ++level) {
        last[level]->SetForward(level, node->GetForward(level));
    }
    delete node;
    --count_;
    while (level_ > 0 && IsEnd(header_.GetForward(level_ - 1))) --level_;
    return true;
}

SkipNode* Skiplist::Find(int32_t key) const {
    if (level_ == 0) return nullptr;
    SkipNode* last[kMaxLevel + 1] = {};
    Descend(key, last);
    SkipNode* node = last[0]->GetForward(0);
    return !IsEnd(node) && node->GetKey() == key ? node : nullptr;
}

SkipNode* Skiplist::GetFirst() const {
    SkipNode* node = header_.GetForward(0);
    return IsEnd(node) ? nullptr : node;
}

SkipNode* Skiplist::GetNext(const SkipNode* node) const {
    if (!node || IsEnd(node) || node->GetLevel() == 0) return nullptr;
    SkipNode* next = node->GetForward(0);
    return IsEnd(next) ? nullptr : next;
}
