// A text box in the page: its memo's TextBoxControl, drawn as the rows in sight over a scroller
// whose height is the text's, so that a code of tens of millions of characters shows, scrolls
// and takes edits at once. The keyboard, the clipboard and an input method reach it through a
// hidden <textarea> that holds the focus.
#pragma once

#include "components/caret_page.h"
#include "components/components_fwd.h"
#include "components/text_box_control.h"

#include "components/web/web_views.h"

namespace vcl::web {

class MemoView : public ElementView {
public:
    using Shows = TMemo;
    MemoView(TMemo& memo, const val& parent);
    ~MemoView() override;
    bool SyncWhileBusy() override;
    val FocusElement() const override { return input_; }
    bool TakesFocus() const override { return true; }

    TMemo& Memo() const { return memo_; }
    // What the page's events act on; the view redraws itself when the control says it changed.
    TextBoxControl& Box() const { return box_; }
    // The box's room changed: it is measured anew.
    void Resized();
    // The hidden text field holds the lines around the caret, for screen readers and input
    // methods: offsets there, and a selection made there (by a screen reader, say) made the box's.
    const CaretPage& Page() const { return page_; }
    void SelectInPage(std::size_t anchor, std::size_t caret);
    // Whether a program's write is told to screen readers once it is shown: not the first text.
    bool announce = false;

protected:
    void SyncContent() override;
    void SyncEnabled(bool enabled) override;

private:
    void Render();
    void ShowPage(bool edited);

    TMemo& memo_;
    TextBoxControl& box_;
    CaretPage page_;
    val parts_ = val::undefined();  // built by the page's script
    val input_ = val::undefined();  // the hidden <textarea> that holds the focus
};

}  // namespace vcl::web
