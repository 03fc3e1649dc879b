// The page's elements that show the components, one view per control.
#pragma once

#include <memory>
#include <vector>

#include "components/web/dom.h"

namespace vcl {
class TEdit;
class TBitBtn;
class TStringGrid;
class TStatusBar;
}  // namespace vcl

namespace vcl::web {

// A control's element. The constructor gives it the control's name, place,
// font, colours and enabled state; Sync() brings it up to the control's state.
class ElementView : public ControlView {
public:
    ElementView(TControl& control, const val& parent, const char* tag, const char* className);
    void Sync() override;
    // A repaint while a long run goes on: may show less, as long as what is
    // in sight is right. Returns whether it did, so that a full Sync must follow.
    virtual bool SyncWhileBusy()
    {
        Sync();
        return false;
    }
    // The element that takes the focus for this control.
    virtual val FocusElement() const { return element_; }
    // Whether Tab reaches the control while it is enabled; static texts, group boxes and the
    // counters never take the focus.
    virtual bool TakesFocus() const { return false; }

    val Element() const { return element_; }
    TControl& Control() const { return control_; }
    int Id() const { return id_; }

protected:
    virtual void SyncContent() {}
    virtual void SyncEnabled(bool enabled);

private:
    TControl& control_;
    val element_;
    int id_;
    int shownEnabled_ = -1;  // what the element shows: 0, 1, or -1 before the first Sync
};

class EditView : public ElementView {
public:
    EditView(TEdit& edit, const val& parent);

protected:
    void SyncContent() override;
    void SyncEnabled(bool enabled) override;

private:
    TEdit& edit_;
    std::string shown_;
    val texts_ = val::undefined();  // gives the field a tooltip where it elides its text
    int room_;
};

class ButtonView : public ElementView {
public:
    ButtonView(TBitBtn& button, const val& parent);
    bool TakesFocus() const override { return true; }
    TBitBtn& BitBtn() const { return bitBtn_; }

protected:
    void SyncContent() override;
    void SyncEnabled(bool enabled) override;

private:
    TBitBtn& bitBtn_;
    std::string shownCaption_;
    val caption_ = val::undefined();
};

class GridView : public ElementView {
public:
    GridView(TStringGrid& grid, const val& parent);
    bool TakesFocus() const override { return true; }

protected:
    void SyncContent() override;

private:
    TStringGrid& grid_;
    val texts_ = val::undefined();  // shows a cell's text, with a tooltip where the cell elides it
    int room_;
    std::vector<val> cells_;  // by row, then column
    std::vector<std::string> shown_;
};

class StatusBarView : public ElementView {
public:
    StatusBarView(TStatusBar& bar, const val& parent);

protected:
    void SyncContent() override;

private:
    TStatusBar& bar_;
    val texts_ = val::undefined();  // gives a panel a tooltip where it elides its text
    std::vector<val> panels_;
    std::vector<int> rooms_;
    std::vector<std::string> shown_;
};

// Makes the view of a control as a child of `parent`, chosen by the control's
// class; nullptr for a class that has no view.
std::unique_ptr<ElementView> MakeView(TControl& control, const val& parent);

// The view with this id, or nullptr: the page's events name their view by id.
ElementView* ViewWithId(int id);

}  // namespace vcl::web
