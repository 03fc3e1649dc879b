// The lines around the caret, as a plain text field shows them to screen readers.
#include "components/caret_page.h"

#include <algorithm>

#include "components/text_box_control.h"
#include "components/text_editor.h"

namespace components {

bool CaretPage::HoldsCaretLine(const TextEditor& editor, std::size_t from, std::size_t to)
{
    // The whole line the caret is drawn on, or, on a line too long for a page, the caret. The
    // caret's position alone does not tell: `to` is also the start of the line below the page,
    // and `from` may be the end of a wrapped line above it, where the caret sticks.
    const std::size_t line = editor.CaretLine();
    const WrappedLines& lines = editor.LinesThrough(line);
    const std::size_t start = lines.Start(line);
    const std::size_t end = line + 1 < lines.Count() ? lines.Start(line + 1) : editor.TextSize();
    if (from <= start && lines.End(line) <= to)
        return true;
    return end - start > MaxBytes && editor.Caret() >= from && editor.Caret() <= to;
}

bool CaretPage::Follow(const TextEditor& editor, bool edited, const nuvik::TextEdit* edit)
{
    const WrappedLines& lines = editor.LaidOutLines();
    // Lines laid out anew without an edit (another width, or the whole of a text laid out only at
    // its top) are no longer the page's: its first line and its count of lines would be wrong.
    if (lines.Columns() != columns_ || lines.Complete() != complete_)
        valid_ = false;
    if (valid_ && !edited && HoldsCaretLine(editor, from_, to_))
        return false;
    const std::size_t oldFrom = from_;
    const std::string oldText = text_;
    if (!valid_ || edit == nullptr || !KeepOver(editor, *edit)) {
        // A page that still holds the caret's line keeps its first line; a new one has the caret's
        // line in its middle.
        const std::size_t line = editor.CaretLine();
        const std::size_t first = valid_ && line >= firstLine_ && line < firstLine_ + MaxLines
                                      ? firstLine_
                                      : line - std::min(line, MaxLines / 2);
        LayOut(editor, first);
        valid_ = true;
    }
    return from_ != oldFrom || text_ != oldText;
}

void CaretPage::LayOut(const TextEditor& editor, std::size_t firstLine)
{
    const std::size_t line = editor.CaretLine();
    std::size_t first = std::min(firstLine, line);
    const WrappedLines& lines = editor.LinesThrough(first + MaxLines);
    const nuvik::TextView text = editor.Text();
    std::size_t last = std::min(lines.Count(), first + MaxLines);  // past the page's last line
    const auto end = [&](std::size_t l) { return l < lines.Count() ? lines.Start(l) : text.size(); };
    // No more than MaxBytes: the lines farther from the caret's go first.
    while (end(last) - lines.Start(first) > MaxBytes && last - first > 1) {
        if (line - first > last - 1 - line)
            ++first;
        else
            --last;
    }
    columns_ = lines.Columns();
    complete_ = lines.Complete();
    firstLine_ = first;
    from_ = lines.Start(first);
    to_ = end(last);
    if (to_ - from_ > MaxBytes) {
        // One line longer than that (while a long run lays out only the top, the last line known
        // runs to the text's end): the bytes around the caret, never between a CR and its LF.
        const std::size_t caret = editor.Caret();
        from_ = std::max(from_, caret - std::min(caret, MaxBytes / 2));
        if (from_ > 0 && from_ < text.size() && text[from_ - 1] == '\r' && text[from_] == '\n')
            ++from_;
        to_ = std::min(to_, from_ + MaxBytes);
        if (to_ > 0 && to_ < text.size() && text[to_ - 1] == '\r' && text[to_] == '\n')
            --to_;
    }
    laidOutBytes_ = to_ - from_;
    TakeText(editor);
}

bool CaretPage::KeepOver(const TextEditor& editor, const nuvik::TextEdit& edit)
{
    // Inside the page, its end not touched: what lies from the edit's end on is the old text moved.
    if (edit.pos < from_ || edit.pos + edit.removed >= to_)
        return false;
    // The lines in front of the edit's line stay as they were, but for the one right in front.
    const std::size_t to = to_ - edit.removed + edit.inserted.size();
    const WrappedLines& lines = editor.LinesAround(to);
    if (firstLine_ >= lines.Count() || lines.Start(firstLine_) != from_)
        return false;
    const std::size_t bytes = to - from_;
    const std::size_t drift = bytes > laidOutBytes_ ? bytes - laidOutBytes_ : laidOutBytes_ - bytes;
    if (bytes > MaxBytes || drift > MaxBytes / 8 || lines.LineOf(to) - firstLine_ > MaxLines ||
        !HoldsCaretLine(editor, from_, to))
        return false;
    to_ = to;
    TakeText(editor);
    return true;
}

void CaretPage::TakeText(const TextEditor& editor)
{
    std::string buffer;
    text_ = WithLfLineBreaks(editor.Text().slice(from_, to_ - from_, buffer));
}

std::size_t CaretPage::OffsetOf(const TextEditor& editor, std::size_t pos) const
{
    // A CR LF is one character of the page's text.
    const nuvik::TextView text = editor.Text();
    pos = std::clamp(pos, from_, to_);
    std::size_t offset = 0;
    for (std::size_t i = from_; i < pos; ++i, ++offset)
        if (text[i] == '\r' && i + 1 < pos && text[i + 1] == '\n')
            ++i;
    return offset;
}

std::size_t CaretPage::PositionOf(const TextEditor& editor, std::size_t offset) const
{
    const nuvik::TextView text = editor.Text();
    std::size_t pos = from_;
    for (; offset > 0 && pos < to_; --offset)
        pos += text[pos] == '\r' && pos + 1 < to_ && text[pos + 1] == '\n' ? 2u : 1u;
    return pos;
}

}  // namespace components
