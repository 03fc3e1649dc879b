// The Qt widgets that show the components, one view per control.
#pragma once

#include <QWidget>

#include <cstdint>
#include <memory>
#include <vector>

#include "core/text_edit.h"

#include "components/controls.h"

class QLineEdit;
class QPushButton;
class QTableWidget;
class QLabel;

namespace vcl {
class TMemo;
class TEdit;
class TBitBtn;
class TStringGrid;
class TStatusBar;
}  // namespace vcl

namespace vcl::qt {

class TextBox;

// A control's widget. Sync() brings the widget up to the control's state.
// The constructor gives the widget the control's name, enabled state, font,
// colours and place, once for every kind of view.
class WidgetView : public ControlView {
public:
    WidgetView(TControl& control, QWidget* widget);
    void Sync() override;
    // A repaint while a long run goes on: may show less, as long as what is
    // in sight is right. Returns whether it did, so that a full Sync must follow.
    virtual bool SyncWhileBusy()
    {
        Sync();
        return false;
    }
    QWidget* Widget() const { return widget_; }
    TControl& Control() const { return control_; }

protected:
    virtual void SyncContent() {}

private:
    TControl& control_;
    QWidget* widget_;
};

class MemoView : public WidgetView {
public:
    MemoView(TMemo& memo, QWidget* parent);
    bool SyncWhileBusy() override;
    TextBox* Box() const { return box_; }

protected:
    void SyncContent() override;

private:
    TMemo& memo_;
    TextBox* box_;
    std::uint64_t shownRevision_ = ~std::uint64_t{0};
};

class EditView : public WidgetView {
public:
    EditView(TEdit& edit, QWidget* parent);

protected:
    void SyncContent() override;

private:
    TEdit& edit_;
    QLineEdit* line_;
};

class ButtonView : public WidgetView {
public:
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
    GridView(TStringGrid& grid, QWidget* parent);
    QTableWidget* Table() const { return table_; }

protected:
    void SyncContent() override;

private:
    int CellRoom() const;  // the width a cell's text has

    TStringGrid& grid_;
    QTableWidget* table_;
    QObject* corner_ = nullptr;  // draws the caption of the top-left cell
};

class StatusBarView : public WidgetView {
public:
    StatusBarView(TStatusBar& bar, QWidget* parent);

protected:
    void SyncContent() override;

private:
    TStatusBar& bar_;
    std::vector<QLabel*> panels_;
};

// Makes the view of a control as a child of `parent`, chosen by the
// control's class; nullptr for a class that has no view.
std::unique_ptr<WidgetView> MakeView(TControl& control, QWidget* parent);

}  // namespace vcl::qt
