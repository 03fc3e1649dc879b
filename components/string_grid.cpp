// The string grid's cells.
#include "components/string_grid.h"

#include <stdexcept>

namespace components {

TStringGrid::TStringGrid(std::string name, TWinControl* parent, TRect bounds, int colCount, int rowCount)
    : TControl(std::move(name), parent, bounds), colCount_(colCount), rowCount_(rowCount),
      cells_(static_cast<std::size_t>(colCount * rowCount))
{
}

std::size_t TStringGrid::IndexOf(int col, int row) const
{
    if (col < 0 || col >= colCount_ || row < 0 || row >= rowCount_)
        throw std::out_of_range("Zelle au\xDF"
                                "erhalb des Gitters");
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

}  // namespace components
