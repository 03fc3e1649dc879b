// The widget of the code table: a table of fixed cells, with the caption of its corner.
#pragma once

#include <QTableWidget>

namespace components::qt {

// A QTableWidget of its own class, so that screen readers get it through GridAccessible.
class Grid : public QTableWidget {
    // For its class name, by which screen readers get its accessible interface.
    Q_OBJECT

public:
    using QTableWidget::QTableWidget;
    // What the top-left cell says, which Qt leaves as a blank button: the index column's name.
    QString cornerCaption;
};

}  // namespace components::qt
