// A row naming a technology in the research and design lists, with an optional prefix and a
// column with the technology's size for the local player.
#pragma once

#include "screens/TextRow.h"

class TechItem : public TextRow {
public:
    TechItem(int32_t key, int32_t tech);
    void Draw(DrawPort& port, const Rect& rect) override;
    bool IsTechItem() const override { return true; }
    bool IsPresent() const override;
    int32_t GetTechId() const override { return tech_; }

    void SetPrefix(const StringC& prefix) { prefix_ = prefix; }
    // The right end of the size column from the row's left; 0 shows none.
    void SetNumberColumn(int32_t x) { numberColumn_ = x; }
    // Units of the technology the row stands for: the size column shows their total size.
    void SetCount(int32_t count) { count_ = count; }
    int32_t GetCount() const { return count_; }

protected:
    TechItem(int32_t key, int32_t tech, int32_t width, int32_t height, int fontSlot);

private:
    int32_t tech_;
    StringC prefix_;
    int32_t numberColumn_ = 0;
    int32_t count_ = 1;
};
