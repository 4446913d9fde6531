// An ordered set of nodes keyed by int32, kept as a probabilistic skip list of up to 15 levels.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/SkipNode.h"

class Skiplist {
public:
    static constexpr int kMaxLevel = 15;

    Skiplist();
    virtual ~Skiplist();
    Skiplist(const Skiplist&) = delete;
    Skiplist& operator=(const Skiplist&) = delete;

    // Deletes every node.
    void Clear();
    // Takes the node; a null node or a key already present is reported and the node dropped.
    // Returns the number of nodes.
    int32_t Insert(std::unique_ptr<SkipNode> node);
    // Unlinks and deletes the node with the key; false when there is none.
    bool Remove(int32_t key);
    SkipNode* Find(int32_t key) const;

    int32_t GetCount() const { return count_; }
    int GetLevel() const { return level_; }
    // The smallest node, then each next one through GetNext, until null.
    SkipNode* GetFirst() const;
    SkipNode* GetNext(const SkipNode* node) const;

    // The list's own level generator, so using a list never moves the game's random draws.
    void SeedLevels(uint32_t seed) { seed_ = seed; }

private:
    int RandomLevel();
    // The last node of each level whose key is below key.
    void Descend(int32_t key, SkipNode* last[kMaxLevel + 1]) const;
    bool IsEnd(const SkipNode* node) const { return node == &end_; }

    int32_t count_ = 0;
    int level_ = 0;
    uint32_t seed_ = 1;
    SkipNode header_;
    SkipNode end_;
};
