// Answering screen readers from the code table's widget: its cells, headers and corner.
#include "components/qt/grid_accessible.h"

#include <QAbstractButton>
#include <QHeaderView>

#include "components/qt/grid.h"

namespace components::qt {
namespace {

// Describes the grid to screen readers as a table with addressable headers and corner. After
// Register, Qt reaches GridAccessible through GridFactory, and GridAccessible makes a GridCell for
// a place when it is first asked for. Qt's cache holds the cells, while cells_ remembers only
// their ids. A cell stores just its place and reads text, geometry and state from the grid at each
// query, so a changed table needs no update here. Places count from -1 for headers, child indexes
// from 0.
QAccessibleInterface* GridFactory(const QString& className, QObject* object)
{
    // Qt asks for the object's class and then for each of its bases: the name is the grid's alone.
    if (className == QLatin1String(Grid::staticMetaObject.className()))
        return new GridAccessible(static_cast<Grid*>(object));
    // Null lets Qt go on to the object's base classes and to other factories.
    return nullptr;
}

// A cell of the grid: a data cell, a header cell of a column (row -1) or of a row (column -1), or
// the corner (both -1).
class GridCell : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    GridCell(Grid* grid, int row, int column) : grid_(grid), row_(row), column_(column) {}

    // A screen reader may still hold a cell when the grid is gone; the QPointer is null by then.
    bool isValid() const override { return !grid_.isNull(); }
    // A cell has no QObject by which Qt could find it, so Cell registers it under an id.
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(grid_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}

    QAccessible::Role role() const override
    {
        // The row is tested first, so the corner (-1, -1) counts as a column header.
        return row_ < 0 ? QAccessible::ColumnHeader : column_ < 0 ? QAccessible::RowHeader : QAccessible::Cell;
    }

    QString text(QAccessible::Text t) const override
    {
        if (grid_.isNull())
            return {};
        if (t == QAccessible::Description)  // a row header: the name of its column, the corner's caption
            return row_ >= 0 && column_ < 0 ? grid_->cornerCaption : QString();
        if (t != QAccessible::Name)
            return {};
        if (row_ < 0 && column_ < 0)
            return grid_->cornerCaption;
        // Each of the three lookups gives null where no item was set; such a place reads as an
        // empty text.
        const QTableWidgetItem* item = row_ < 0      ? grid_->horizontalHeaderItem(column_)
                                       : column_ < 0 ? grid_->verticalHeaderItem(row_)
                                                     : grid_->item(row_, column_);
        return item != nullptr ? item->text() : QString();
    }

    QRect rect() const override
    {
        if (grid_.isNull())
            return {};
        if (row_ < 0 && column_ < 0) {
            // QTableWidget has no accessor for its corner button, so it is looked up by its type
            // among the grid's children.
            const auto* corner = grid_->findChild<QAbstractButton*>();
            return corner ? QRect(corner->mapToGlobal(QPoint(0, 0)), corner->size()) : QRect();
        }
        if (row_ < 0 || column_ < 0) {
            const QHeaderView* header = row_ < 0 ? grid_->horizontalHeader() : grid_->verticalHeader();
            const int section = row_ < 0 ? column_ : row_;
            // The position already allows for scrolling. With columns 50 wide and no scrolling,
            // column 2 starts at 100, and its rectangle is 50 wide and as high as the header.
            const int at = header->sectionViewportPosition(section);
            const QRect local = row_ < 0 ? QRect(at, 0, header->sectionSize(section), header->height())
                                         : QRect(0, at, header->width(), header->sectionSize(section));
            return {header->viewport()->mapToGlobal(local.topLeft()), local.size()};
        }
        // visualRect answers in the viewport's coordinates, so the viewport, not the grid with its
        // headers, has to map them to the screen.
        const QRect local = grid_->visualRect(grid_->model()->index(row_, column_));
        return {grid_->viewport()->mapToGlobal(local.topLeft()), local.size()};
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        // Headers and the corner keep the default state: they can be neither selected nor focused.
        if (grid_.isNull() || row_ < 0 || column_ < 0)
            return s;
        s.focusable = true;
        s.selectable = true;
        s.selected = isSelected();
        // The same rule as focusChild: the current cell has the focus only while the grid itself
        // has it.
        s.focused = s.selected && grid_->hasFocus();
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this) : nullptr;
    }

    // QAccessibleTableCellInterface
    bool isSelected() const override
    {
        // Selected means current here, not what Qt's selection model holds. selectedCells and
        // selectedCellCount follow the same rule, and the three have to agree.
        return !grid_.isNull() && row_ >= 0 && column_ >= 0 && grid_->currentRow() == row_ &&
               grid_->currentColumn() == column_;
    }
    QList<QAccessibleInterface*> columnHeaderCells() const override
    {
        // Only data cells name their headers; a header or the corner gets an empty list.
        return row_ >= 0 && column_ >= 0 ? QList<QAccessibleInterface*>{Table()->Cell(-1, column_)}
                                         : QList<QAccessibleInterface*>{};
    }
    QList<QAccessibleInterface*> rowHeaderCells() const override
    {
        return row_ >= 0 && column_ >= 0 ? QList<QAccessibleInterface*>{Table()->Cell(row_, -1)}
                                         : QList<QAccessibleInterface*>{};
    }
    int columnIndex() const override { return column_; }
    int rowIndex() const override { return row_; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    // The cast relies on GridFactory being the one that answers for a Grid.
    GridAccessible* Table() const { return static_cast<GridAccessible*>(parent()); }

    // Becomes null when the widget is destroyed, unlike a plain pointer, which would dangle.
    QPointer<Grid> grid_;
    int row_;
    int column_;
};

}  // namespace

GridAccessible::GridAccessible(Grid* grid) : QAccessibleWidget(grid, QAccessible::Table) {}

GridAccessible::~GridAccessible()
{
    // Registered cells would otherwise stay in Qt's cache after their table. Ids that the cache
    // has already dropped are skipped.
    for (const auto& [place, id] : cells_)
        if (QAccessible::accessibleInterface(id) != nullptr)
            QAccessible::deleteAccessibleInterface(id);
}

void GridAccessible::Register()
{
    // Qt forgets its factories with its application object, and installs one only once.
    QAccessible::installFactory(GridFactory);
}

Grid* GridAccessible::View() const { return static_cast<Grid*>(widget()); }

void* GridAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // Qt finds the table functions only through this answer; other interfaces are left to the base
    // class.
    if (type == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessibleInterface* GridAccessible::Cell(int row, int column) const
{
    // With 3 rows and 4 columns, rows -1 to 2 and columns -1 to 3 are valid.
    if (row < -1 || column < -1 || row >= rowCount() || column >= columnCount())
        return nullptr;
    // The same place gives the same object as long as the cache keeps it. An id whose cell was
    // dropped finds nothing, and a new cell then replaces it in the map.
    if (const auto kept = cells_.find({row, column}); kept != cells_.end())
        if (QAccessibleInterface* cell = QAccessible::accessibleInterface(kept->second))
            return cell;
    auto* cell = new GridCell(View(), row, column);
    // Registering hands the cell to Qt's cache, which owns it from here on; callers must not
    // delete it.
    cells_[{row, column}] = QAccessible::registerAccessibleInterface(cell);
    return cell;
}

// The children as Qt's item views count them: row by row, the header row first, each row with its
// header first.
int GridAccessible::childCount() const { return (rowCount() + 1) * (columnCount() + 1); }

QAccessibleInterface* GridAccessible::child(int index) const
{
    // With 4 columns a row has 5 children: index 0 is the corner, and index 7 gives row 7 / 5 - 1
    // = 0 and column 7 % 5 - 1 = 1.
    const int width = columnCount() + 1;
    return index < 0 || index >= childCount() ? nullptr : Cell(index / width - 1, index % width - 1);
}

int GridAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    const QAccessibleTableCellInterface* cell =
        child != nullptr ? const_cast<QAccessibleInterface*>(child)->tableCellInterface() : nullptr;
    // The inverse of child: with 4 columns, row 0 and column 1 give 1 * 5 + 1 + 1 = 7. The two
    // must change together.
    return cell != nullptr ? (cell->rowIndex() + 1) * (columnCount() + 1) + cell->columnIndex() + 1 : -1;
}

QAccessibleInterface* GridAccessible::childAt(int x, int y) const
{
    // The point comes in screen coordinates. indexAt yields places in the model, so a header or
    // the corner is never the answer.
    const QModelIndex index = View()->indexAt(View()->viewport()->mapFromGlobal(QPoint(x, y)));
    return index.isValid() ? Cell(index.row(), index.column()) : nullptr;
}

QAccessibleInterface* GridAccessible::focusChild() const
{
    // currentRow is -1 while no cell is current, which Cell would take for the header row; hence
    // the check.
    return View()->hasFocus() && View()->currentRow() >= 0 ? Cell(View()->currentRow(), View()->currentColumn())
                                                           : nullptr;
}

QAccessibleInterface* GridAccessible::cellAt(int row, int column) const
{
    // Cell would accept -1 as a header's place, but the table interface counts data cells only.
    return row >= 0 && column >= 0 ? Cell(row, column) : nullptr;
}

int GridAccessible::selectedCellCount() const { return View()->currentRow() >= 0 ? 1 : 0; }

QList<QAccessibleInterface*> GridAccessible::selectedCells() const
{
    return View()->currentRow() >= 0 ? QList<QAccessibleInterface*>{Cell(View()->currentRow(), View()->currentColumn())}
                                     : QList<QAccessibleInterface*>{};
}

QString GridAccessible::columnDescription(int column) const
{
    // A column without a header item is described by an empty text.
    const QTableWidgetItem* item = View()->horizontalHeaderItem(column);
    return item != nullptr ? item->text() : QString();
}

QString GridAccessible::rowDescription(int row) const
{
    const QTableWidgetItem* item = View()->verticalHeaderItem(row);
    return item != nullptr ? item->text() : QString();
}

int GridAccessible::columnCount() const { return View()->columnCount(); }

int GridAccessible::rowCount() const { return View()->rowCount(); }

}  // namespace components::qt
