// A text box in the page: its TextBoxControl drawn as the rows in sight over a scroller whose
// height is the text's, so that a code of tens of millions of characters shows, scrolls and takes
// edits at once. The keyboard, the clipboard and an input method reach it through a hidden
// <textarea> that holds the focus.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "components/caret_page.h"
#include "components/controls.h"
#include "components/text_box_control.h"

#include "components/web/dom.h"

namespace components::web {

// Shows and edits its control's document in an element of the page: the page's script builds
// its parts and hands its events to the program by the box's id (see page_events.cpp); this
// draws what the control says and keeps the text field for screen readers to itself.
class TextBox {
public:
    // In `element`, in the box's font, with the name screen readers call it.
    TextBox(TextBoxControl& box, const val& element, int id, const TFont& font, std::string_view accessibleName,
            TRect bounds);
    ~TextBox();
    TextBox(const TextBox&) = delete;
    TextBox& operator=(const TextBox&) = delete;

    TextBoxControl& Box() const { return box_; }
    val Input() const { return input_; }
    void SetEnabled(bool enabled);

    // Brings the box up to the program's last write of its document: the caret goes to the
    // start, the view to the top. While `busy`, only the top is laid out. Returns whether it showed
    // anything new.
    bool SyncText(bool busy);
    // The box's room changed: it is measured anew.
    void Resized();
    // The hidden text field holds the lines around the caret, for screen readers and input
    // methods: offsets there, and a selection made there (by a screen reader, say) made the box's.
    const CaretPage& Page() const { return page_; }
    void SelectInPage(std::size_t anchor, std::size_t caret);
    // Selects [from, to) of the page for an edit there. The box's selection as the page shows it
    // stays the box's whole selection, which may run on past the page.
    void SelectForEdit(std::size_t from, std::size_t to);

private:
    void Render();
    // The field's page after a change (`edited`: of the text, by `edit` where one edit made it).
    void ShowPage(bool edited, const nuvik::TextEdit* edit = nullptr);

    TextBoxControl& box_;
    CaretPage page_;
    std::vector<bool> rowsWithMarks_;  // the rows in sight that show marks
    val parts_ = val::undefined();     // built by the page's script
    val input_ = val::undefined();     // the hidden <textarea> that holds the focus
};

}  // namespace components::web
