// A grid of text cells with fixed header rows and columns.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "components/control_visitor.h"
#include "components/controls.h"

namespace components {

class TStringGrid : public TControl {
public:
    TStringGrid(std::string name, TWinControl* parent, TRect bounds, int colCount, int rowCount);
    static constexpr ComponentClass Class{"TStringGrid", &TControl::Class};
    const ComponentClass& ClassType() const override { return Class; }
    void Accept(ControlVisitor& visitor) override { visitor.Visit(*this); }
    bool CanFocus() const override { return Enabled(); }

    int ColCount() const { return colCount_; }
    int RowCount() const { return rowCount_; }

    // Cells are addressed by column, then row, both from 0; row 0 and
    // column 0 are the fixed ones.
    const std::string& Cells(int col, int row) const;
    void SetCells(int col, int row, std::string_view text);

    int FixedCols = 1;
    int FixedRows = 1;
    int DefaultColWidth = 64;
    int DefaultRowHeight = 24;
    bool Editing = false;
    int Col = 1;  // the current cell
    int Row = 1;

    // The user made another cell the current one (a click, the arrow keys): its view says so
    // here, and OnSelectCell runs as the form's handlers do, once the user's action is over.
    void SelectCell(int col, int row);
    TNotifyEvent OnSelectCell;

    // Rows drawn marked, their cells framed, as a link to what the text boxes show marks them.
    bool RowMarked(int row) const { return row >= 0 && row < rowCount_ && marked_[static_cast<std::size_t>(row)]; }
    void SetMarkedRows(const std::vector<bool>& rows);

private:
    std::size_t IndexOf(int col, int row) const;

    int colCount_;
    int rowCount_;
    std::vector<std::string> cells_;
    std::vector<bool> marked_;
    bool selectPending_ = false;
};

}  // namespace components
