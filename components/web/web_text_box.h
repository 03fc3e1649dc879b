// A text box in the page that lays out and draws only the lines in sight, over the
// components' editing model, so that a code of tens of millions of characters shows,
// scrolls and takes edits at once. The keyboard, the clipboard and an input method
// reach it through a hidden <textarea> that holds the focus.
#pragma once

#include <cstdint>
#include <string>

#include "components/text_editor.h"

#include "components/web/web_views.h"

namespace vcl {
class TMemo;
}

namespace vcl::web {

class TextBoxView : public ElementView {
public:
    TextBoxView(TMemo& memo, const val& parent);
    bool SyncWhileBusy() override;
    val FocusElement() const override { return input_; }
    bool TakesFocus() const override { return true; }
    const TextEditor& Editor() const { return editor_; }

    // The page's events, in CSS pixels from the text's top left corner.
    // Key: `key` as the browser names it; returns whether the box used it.
    bool Key(const std::string& key, bool ctrl, bool shift, bool alt);
    void Typed(const std::string& utf8);
    void Paste(const std::string& utf8);
    // The selection as the clipboard takes it; `cut` also deletes it.
    std::string Copy(bool cut);
    enum class MouseAction { Press, Drag, Release };
    void Mouse(MouseAction action, double x, double y, bool shift, int clicks);
    // A text or a file's bytes dropped at a point.
    void DropText(const std::string& utf8, double x, double y);
    void DropFile(const std::string& bytes, double x, double y);
    void Scrolled(double fraction);
    void Resized();

protected:
    void SyncContent() override;
    void SyncEnabled(bool enabled) override;

private:
    void StartOver(std::size_t lines);
    void Changed(const TextEditor::Change& change);
    void Render();
    void EnsureCaretVisible();
    std::size_t Columns() const;
    std::size_t VisibleLines() const;
    std::size_t MaxFirstLine() const;
    std::size_t LineCount() const;
    std::size_t PositionAt(double x, double y, bool& atLineEnd) const;

    TMemo& memo_;
    TextEditor editor_;
    val box_ = val::undefined();    // the parts built by the page's script
    val input_ = val::undefined();  // the hidden <textarea> that holds the focus
    void Measure();

    double charWidth_ = 8;
    int lineHeight_ = 16;
    // The room for text, measured when the box is built and when its size changes, so that
    // drawing never waits for the page's layout.
    std::size_t columns_ = 1;
    std::size_t visibleLines_ = 1;
    std::size_t firstLine_ = 0;
    std::uint64_t shownRevision_ = ~std::uint64_t{0};
    bool dragging_ = false;
};

}  // namespace vcl::web
