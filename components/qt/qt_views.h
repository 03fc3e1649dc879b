// The Qt widgets that show the components, one view per control.
#pragma once

#include <QWidget>

#include <vector>

#include "components/components_fwd.h"
#include "components/controls.h"
#include "components/view_registry.h"

class QLineEdit;
class QPushButton;
class QTableWidget;
class QLabel;

namespace components::qt {

class Grid;
class TextBox;

// A control's widget. The constructor gives the widget the control's name,
// font, colours and place, once for every kind of view; its first Sync, by
// the window that made it, the rest of the control's state.
class WidgetView : public ControlView {
public:
    WidgetView(TControl& control, QWidget* widget);
    QWidget* Widget() const { return widget_; }

protected:
    void SyncEnabled(bool enabled) override;

private:
    QWidget* widget_;
};

class MemoView : public WidgetView {
public:
    using Shows = TMemo;
    MemoView(TMemo& memo, QWidget* parent);
    bool SyncWhileBusy() override;

protected:
    void SyncContent() override;

private:
    TextBox* textBox_;
};

class EditView : public WidgetView {
public:
    using Shows = TEdit;
    EditView(TEdit& edit, QWidget* parent);

protected:
    void SyncContent() override;

private:
    TEdit& edit_;
    QLineEdit* line_;
};

class ButtonView : public WidgetView {
public:
    using Shows = TBitBtn;
    ButtonView(TBitBtn& button, QWidget* parent);
    QPushButton* Button() const { return button_; }
    TBitBtn& BitBtn() const { return bitBtn_; }

protected:
    void SyncContent() override;

private:
    TBitBtn& bitBtn_;
    QPushButton* button_;
};

class GridView : public WidgetView {
public:
    using Shows = TStringGrid;
    GridView(TStringGrid& grid, QWidget* parent);
    Grid* Table() const { return table_; }

protected:
    void SyncContent() override;

private:
    int CellRoom() const;  // the width a cell's text has

    TStringGrid& grid_;
    Grid* table_;
    QObject* corner_ = nullptr;  // draws the caption of the top-left cell
};

class StatusBarView : public WidgetView {
public:
    using Shows = TStatusBar;
    StatusBarView(TStatusBar& bar, QWidget* parent);

protected:
    void SyncContent() override;

private:
    TStatusBar& bar_;
    std::vector<QLabel*> panels_;
};

// Static texts, group boxes and panels: a widget that shows the control's
// fixed look, with nothing to follow afterwards.
class StaticTextView : public WidgetView {
public:
    using Shows = TStaticText;
    StaticTextView(TStaticText& text, QWidget* parent);
};

class GroupBoxView : public WidgetView {
public:
    using Shows = TGroupBox;
    GroupBoxView(TGroupBox& box, QWidget* parent);
};

class PanelView : public WidgetView {
public:
    using Shows = TPanel;
    PanelView(TPanel& panel, QWidget* parent);
};

// The view class of each component class, made as a child of a widget.
const ViewRegistry<QWidget*>& QtViews();

}  // namespace components::qt
