// A sorted chain of list rows: keys ascend, and rows of equal key follow the list's comparator
// (without one each new row goes before the rows of its key). It holds one reference on each row.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/Comparator.h"

class ListItem;

class ItemList {
public:
    // Makes the comparator of a sort mode; null for a mode that has none. The screens install it
    // with their comparators.
    using ComparatorFactory = std::unique_ptr<Comparator> (*)(int32_t mode);

    ItemList();
    virtual ~ItemList();
    ItemList(const ItemList&) = delete;
    ItemList& operator=(const ItemList&) = delete;

    // Releases every row.
    virtual void RemoveAll();
    // After every Update; the list pane shows or hides its scroll bar and redraws.
    virtual void Changed() {}

    // Takes a reference on the row and links it in its place; a row already in a list is
    // reported and not added.
    void AddItem(ListItem* row, bool update);
    // Unlinks and releases a row of this list; any other row changes nothing.
    void RemoveItem(ListItem* row);
    // Recounts the rows and their sizes, then Changed.
    void Update();
    // The comparator of the mode, from the installed factory; rows keep their order until Resort.
    void SetSortMode(int32_t mode);
    void SetComparator(std::unique_ptr<Comparator> comparator);
    bool HasComparator() const { return comparator_ != nullptr; }
    // Inserts every row again in the current order of keys and comparator.
    void Resort();

    // The first selected row after row (from the head for null).
    ListItem* GetNextSelected(ListItem* row) const;
    // The first enabled row with an odd key.
    ListItem* FindFirstSelectable() const;
    ListItem* GetFirst() const { return first_; }
    int32_t GetCount() const { return count_; }
    int32_t GetTotalHeight() const { return totalHeight_; }
    int32_t GetTotalWidth() const { return totalWidth_; }
    bool Contains(const ListItem* row) const;

    static void SetComparatorFactory(ComparatorFactory factory) { factory_ = factory; }

private:
    void Insert(ListItem* row);
    void ComputeTotals();

    ListItem* first_ = nullptr;
    std::unique_ptr<Comparator> comparator_;
    int32_t count_ = 0;
    int32_t totalHeight_ = 0;
    int32_t totalWidth_ = 0;

    inline static ComparatorFactory factory_ = nullptr;
};
