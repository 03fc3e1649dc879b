// The page's elements that show the components, one view per control.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "components/components_fwd.h"
#include "components/text_box_control.h"
#include "components/view_registry.h"

#include "components/web/dom.h"

namespace components::web {

// A control's element. The constructor gives it the control's name, place,
// font and colours; its first Sync, by the page that made it, the rest of
// the control's state, the enabled state among it.
class ElementView : public ControlView {
public:
    ElementView(TControl& control, const val& parent, const char* tag, const char* className);
    ~ElementView() override;
    // The element that takes the focus for this control.
    virtual val FocusElement() const { return element_; }
    // Whether Tab reaches the control while it is enabled; static texts, group boxes and the
    // counters never take the focus.
    virtual bool TakesFocus() const { return false; }

    val Element() const { return element_; }
    int Id() const { return id_; }

protected:
    void SyncEnabled(bool enabled) override;
    // Called before the element is disabled: the focus goes on to the next control in tab order.
    void PassFocusOn(bool enabled);

private:
    val element_;
    int id_;
};

class TextBox;

// A text box: its memo's control, drawn and edited by a TextBox in the view's element.
class MemoView : public ElementView {
public:
    using Shows = TMemo;
    MemoView(TMemo& memo, const val& parent);
    ~MemoView() override;
    bool SyncWhileBusy() override;
    val FocusElement() const override;
    bool TakesFocus() const override { return true; }

    TMemo& Memo() const { return memo_; }
    // What the page's events act on; the view redraws itself when the control says it changed.
    TextBoxControl& Box() const;
    TextBox& ShownBox() const { return *textBox_; }
    // Whether a program's write is told to screen readers once it is shown: not the first text.
    bool announce = false;

protected:
    void SyncContent() override;
    void SyncEnabled(bool enabled) override;

private:
    TMemo& memo_;
    std::unique_ptr<TextBox> textBox_;
};

class EditView : public ElementView {
public:
    using Shows = TEdit;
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
    using Shows = TBitBtn;
    ButtonView(TBitBtn& button, const val& parent);
    ~ButtonView() override;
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
    using Shows = TStringGrid;
    GridView(TStringGrid& grid, const val& parent);
    ~GridView() override;
    bool TakesFocus() const override { return true; }
    TStringGrid& Grid() const { return grid_; }

protected:
    void SyncContent() override;

private:
    TStringGrid& grid_;
    val texts_ = val::undefined();  // shows a cell's text, with a tooltip where the cell elides it
    int room_;
    std::vector<val> cells_;  // by row, then column
    std::vector<std::string> shown_;
    std::vector<bool> shownMarked_;  // by row
    int shownCol_ = -1, shownRow_ = -1;
};

class StatusBarView : public ElementView {
public:
    using Shows = TStatusBar;
    StatusBarView(TStatusBar& bar, const val& parent);
    // Whether the new words of an announced panel are told to screen readers: not the first ones.
    bool announce = false;

protected:
    void SyncContent() override;

private:
    TStatusBar& bar_;
    val texts_ = val::undefined();  // gives a panel a tooltip where it elides its text
    std::vector<val> panels_;
    std::vector<int> rooms_;
    std::vector<std::string> shown_;
};

// Static texts, group boxes and panels: an element of the control's fixed look.
class StaticTextView : public ElementView {
public:
    using Shows = TStaticText;
    StaticTextView(TStaticText& text, const val& parent);
};

class GroupBoxView : public ElementView {
public:
    using Shows = TGroupBox;
    GroupBoxView(TGroupBox& box, const val& parent);
};

class PanelView : public ElementView {
public:
    using Shows = TPanel;
    PanelView(TPanel& panel, const val& parent);
};

// The view class of each component class, made in an element of the page.
const ViewRegistry<val>& PageViews();

// The view with this id, or nullptr: the page's events name their view by id.
ElementView* ViewWithId(int id);

// The views of one class by their ids, for the events that go to that kind of view alone (a
// box's keys, a button's click): a view of such a class enters itself here while it exists.
template <class View>
std::unordered_map<int, View*>& ViewsOfClass()
{
    static std::unordered_map<int, View*> views;
    return views;
}
template <class View>
View* ViewWithId(int id)
{
    const auto& views = ViewsOfClass<View>();
    const auto view = views.find(id);
    return view != views.end() ? view->second : nullptr;
}

}  // namespace components::web
