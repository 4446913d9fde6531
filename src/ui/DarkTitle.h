// The column title above a list: captions of which one marks the sort column. Choosing another
// column tells the list (kSortColumnChosen) to sort by that column's mode.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/Broadcaster.h"
#include "ui/Pane.h"
#include "ui/TitleColumn.h"

class DarkTitle : public Pane, public Broadcaster {
public:
    static constexpr int32_t kClassId = 8034;

    DarkTitle() = default;

    int32_t GetClassType() const override { return kClassId; }
    // The list id, then the columns as an int32 count and each column.
    Stream& Read(Stream& stream) override;
    Stream& Write(Stream& stream) const override;

    // Makes its list (a sibling) hear the sort column.
    void FinishCreate() override;
    // Marks that column alone and tells its sort code; an index outside the columns is reported.
    void SelectColumn(int index);
    // The first selected column; 0 when none.
    int GetSelectedColumn() const;
    const std::vector<TitleColumn>& GetColumns() const { return columns_; }

    void MouseUp(MouseEvent& event, int32_t clicks) override;

protected:
    void Draw() override;

private:
    void Mark(int index);

    std::vector<TitleColumn> columns_;
    int32_t listId_ = 0;
};
