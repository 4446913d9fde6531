// The sorted row chain of the lists.
#include "ui/ItemList.h"

#include "foundation/Report.h"
#include "ui/ListItem.h"

// Keeps rows in a singly linked chain through their next_ pointers and holds a reference on each
// from AddItem until removal. Insert finds the place; Update then recounts the totals and calls
// Changed, so a caller that adds with update false must call Update itself before the totals are
// right. Resort reuses Insert after the comparator has changed. During this constructor the
// Changed that runs is the base's empty one.
ItemList::ItemList() { Update(); }

ItemList::~ItemList() {
    // The base's own RemoveAll: a deriving list is gone by now.
    ListItem* row = first_;
    first_ = nullptr;
    while (row != nullptr) {
        // Read before Release, which may destroy the row.
        ListItem* next = row->next_;
        row->next_ = nullptr;
        row->Release();
        row = next;
    }
}

void ItemList::RemoveAll() {
    ListItem* row = first_;
    first_ = nullptr;
    while (row != nullptr) {
        ListItem* next = row->next_;
        row->next_ = nullptr;
        row->Release();
        row = next;
    }
    Update();
}

bool ItemList::Contains(const ListItem* row) const {
    for (ListItem* at = first_; at != nullptr; at = at->next_) {
        if (at == row) return true;
    }
    return false;
}

void ItemList::AddItem(ListItem* row, bool update) {
    if (row == nullptr) return;
    // A linked row belongs to a chain already; linking it twice would tie a loop.
    if (row->next_ != nullptr || Contains(row)) {
        ReportAssertion("ItemList", __LINE__);
        return;
    }
    row->AddRef();
    Insert(row);
    if (update) Update();
}

// Walks to the first row that must come after the new one. With keys 1, 3, 5 a new 3 goes before
// the old 3 when no comparator is set; a comparator answer other than 1 sends it on, and it stops
// before 5.
void ItemList::Insert(ListItem* row) {
    if (first_ == nullptr) {
        first_ = row;
        return;
    }
    ListItem* previous = nullptr;
    for (ListItem* at = first_;; at = at->next_) {
        int8_t answer = -1;
        if (at->GetKey() == row->GetKey()) {
            answer = comparator_ != nullptr ? comparator_->Compare(*at, *row) : 1;
        } else if (row->GetKey() < at->GetKey()) {
            answer = 1;
        }
        if (answer == 1) {
            row->next_ = at;
            if (previous != nullptr) {
                previous->next_ = row;
            } else {
                first_ = row;
            }
            return;
        }
        if (at->next_ == nullptr) {
            at->next_ = row;
            return;
        }
        previous = at;
    }
}

void ItemList::RemoveItem(ListItem* row) {
    ListItem* previous = nullptr;
    for (ListItem* at = first_; at != nullptr; previous = at, at = at->next_) {
        if (at != row) continue;
        if (previous != nullptr) {
            previous->next_ = at->next_;
        } else {
            first_ = at->next_;
        }
        // Cut so the released row can join a list again; AddItem refuses a row whose next_ is set.
        at->next_ = nullptr;
        at->Release();
        Update();
        return;
    }
}

void ItemList::Update() {
    ComputeTotals();
    Changed();
}

void ItemList::ComputeTotals() {
    count_ = 0;
    totalHeight_ = 0;
    totalWidth_ = 0;
    for (ListItem* row = first_; row != nullptr; row = row->next_) {
        ++count_;
        totalHeight_ += row->GetHeight();
        totalWidth_ += row->GetWidth();
    }
}

void ItemList::SetSortMode(int32_t mode) {
    comparator_.reset();
    if (factory_ != nullptr) comparator_ = factory_(mode);
}

void ItemList::SetComparator(std::unique_ptr<Comparator> comparator) { comparator_ = std::move(comparator); }

// Without a comparator, rows of equal key come out reversed: A, B becomes B, A, as B is inserted
// before A.
void ItemList::Resort() {
    ListItem* row = first_;
    first_ = nullptr;
    while (row != nullptr) {
        ListItem* next = row->next_;
        row->next_ = nullptr;
        // The list's reference moves with the row.
        Insert(row);
        row = next;
    }
    Update();
}

ListItem* ItemList::GetNextSelected(ListItem* row) const {
    for (ListItem* at = row != nullptr ? row->next_ : first_; at != nullptr; at = at->next_) {
        if (at->IsSelected()) return at;
    }
    return nullptr;
}

ListItem* ItemList::FindFirstSelectable() const {
    for (ListItem* at = first_; at != nullptr; at = at->next_) {
        if (at->IsSelectable()) return at;
    }
    return nullptr;
}
