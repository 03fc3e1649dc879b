// The string grid's cells.
#include "components/string_grid.h"

#include <stdexcept>
#include <utility>

#include "components/form.h"

namespace components {

// Keeps the cells in one array, row after row, and a mark for each row. The setters report a
// change only when something differs, and a newly selected cell reaches its handler through the
// form's events.
TStringGrid::TStringGrid(std::string name, TWinControl* parent, TRect bounds, int colCount, int rowCount)
    : TControl(std::move(name), parent, bounds), colCount_(colCount), rowCount_(rowCount),
      cells_(static_cast<std::size_t>(colCount * rowCount)), marked_(static_cast<std::size_t>(rowCount))
{
}

std::size_t TStringGrid::IndexOf(int col, int row) const
{
    // The column needs its own check: one too large would land in the next row.
    if (col < 0 || col >= colCount_ || row < 0 || row >= rowCount_)
        throw std::out_of_range("Zelle au\xDF"
                                "erhalb des Gitters");
    // With 5 columns, column 2 of row 3 is 3 * 5 + 2 = 17.
    return static_cast<std::size_t>(row * colCount_ + col);
}

const std::string& TStringGrid::Cells(int col, int row) const { return cells_[IndexOf(col, row)]; }

void TStringGrid::SetCells(int col, int row, std::string_view text)
{
    std::string& cell = cells_[IndexOf(col, row)];
    if (cell == text)
        return;
    cell.assign(text);
    Changed();
}

void TStringGrid::SelectCell(int col, int row)
{
    if (col < FixedCols || col >= colCount_ || row < FixedRows || row >= rowCount_ || (col == Col && row == Row))
        return;
    Col = col;
    Row = row;
    TForm* form = FormOf(*this);
    // The exchange comes last, so the flag is set only when an event is posted. Further moves
    // before it runs share that one call.
    if (!OnSelectCell || form == nullptr || std::exchange(selectPending_, true))
        return;
    form->PostEvent(
        [this](TObject*) {
            // Cleared before the handler, so a selection made inside it posts again.
            selectPending_ = false;
            OnSelectCell(this);
        },
        this);
}

void TStringGrid::SetMarkedRows(const std::vector<bool>& rows)
{
    std::vector<bool> marked = rows;
    // RowMarked relies on one entry for each row; missing ones become unmarked.
    marked.resize(static_cast<std::size_t>(rowCount_));
    if (marked == marked_)
        return;
    marked_ = std::move(marked);
    Changed();
}

}  // namespace components
