// The code table as screen readers see it: a table whose every cell, its headers and corner too, has its text.
#pragma once

#include <QAccessibleWidget>
#include <QPointer>

#include <map>

namespace components::qt {

class Grid;

// As Qt's own table, with the children Qt's item views count on (the header row first, the row
// headers in the first column), but with the corner cell named after the index column, which
// Qt's own leaves unnamed, so that the headers read "Index", "Zeichen", "Anzahl", "Binär".
class GridAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit GridAccessible(Grid* grid);
    ~GridAccessible() override;

    // Makes grids known to Qt's accessibility.
    static void Register();

    void* interface_cast(QAccessible::InterfaceType type) override;
    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

    // QAccessibleTableInterface
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override;
    int selectedCellCount() const override;
    QList<QAccessibleInterface*> selectedCells() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override;
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override;
    int rowCount() const override;
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

    // A cell by its place: row -1 is the header row, column -1 the column of the row headers.
    QAccessibleInterface* Cell(int row, int column) const;
    Grid* View() const;

private:
    mutable std::map<std::pair<int, int>, QAccessible::Id> cells_;  // kept in Qt's cache, which may drop them
};

}  // namespace components::qt
