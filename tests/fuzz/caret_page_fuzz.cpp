// The caret page (the lines around the caret that a plain text field hands to screen readers) under
// arbitrary sessions of a text box: typing and pastes with every kind of line break, runs long
// enough for pages of hundreds of lines and lines longer than a page, deletions, undo and redo,
// moves, clicks, changes of width and texts laid out only at their top. After each step the page
// follows the editor, as the web back end has it follow, and then: its text is the editor's text
// between From() and To() with every line break one LF, it keeps within its caps, it holds the
// whole line the caret is drawn on (on a line too long for a page, the caret), it stays where it
// is while it holds that line and nothing else changed, and its offsets map to positions and back,
// also while the lines far behind an edit wait to be settled.
#include <cstdint>
#include <fuzzer/FuzzedDataProvider.h>
#include <string>
#include <string_view>

#include "components/caret_page.h"
#include "components/text_document.h"
#include "components/text_editor.h"
#include "components/wrapped_lines.h"

#include "tests/fuzz/fuzz_steps.h"

using namespace components;

namespace {

using nuvik::fuzz::Note;
using nuvik::fuzz::Shown;

void Expect(bool holds, const char* what) { nuvik::fuzz::ExpectInSession(holds, what); }

// A few pieces (line breaks of every kind, blanks, letters), repeated up to `most` times: a
// handful of input bytes make hundreds of lines, or a run of blanks longer than a page.
std::string Bytes(FuzzedDataProvider& in, std::size_t most)
{
    static const char* const pieces[] = {"\r\n", "\r", "\n", " ", "a", "Z", "\xE4", "-", "\t", "1"};
    std::string pattern;
    const std::size_t count = in.ConsumeIntegralInRange<std::size_t>(0, 4);
    for (std::size_t i = 0; i < count; ++i)
        pattern += pieces[in.ConsumeIntegralInRange<std::size_t>(0, std::size(pieces) - 1)];
    const std::size_t repeats = in.ConsumeBool() ? 1 : in.ConsumeIntegralInRange<std::size_t>(1, most);
    std::string bytes;
    for (std::size_t i = 0; i < repeats; ++i)
        bytes += pattern;
    return bytes;
}

bool InsideCrLf(const nuvik::TextView& text, std::size_t pos)
{
    return pos > 0 && pos < text.size() && text[pos - 1] == '\r' && text[pos] == '\n';
}

// The text as a plain text field gets it: every line break (CR LF, a lone CR or LF) one LF.
std::string WithLf(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;  // the LF that follows stands for both
        out += text[i] == '\r' ? '\n' : text[i];
    }
    return out;
}

// Where a line ends with its line break: where the next starts, or the text's end.
std::size_t ExtentEnd(const WrappedLines& lines, std::size_t line, std::size_t size)
{
    return line + 1 < lines.Count() ? lines.Start(line + 1) : size;
}

// Whether a page holds the line the caret is drawn on, whole, or, for a line longer than a page
// may be, the caret.
bool HoldsCaretLine(const TextEditor& editor, std::size_t from, std::size_t to)
{
    const WrappedLines& lines = editor.Lines();
    const std::size_t line = editor.CaretLine();
    const std::size_t start = lines.Start(line);
    if (ExtentEnd(lines, line, editor.TextSize()) - start > CaretPage::MaxBytes)
        return from <= editor.Caret() && editor.Caret() <= to;
    return from <= start && lines.End(line) <= to;
}

// The page's properties; `mapping`: its offsets and positions too, which costs more.
void CheckPage(const CaretPage& page, const TextEditor& editor, bool mapping)
{
    const nuvik::TextView text = editor.Text();
    const std::size_t from = page.From(), to = page.To();
    Expect(from <= to && to <= text.size(), "the page lies within the text");
    Expect(to - from <= CaretPage::MaxBytes, "the page holds no more than MaxBytes");
    Expect(!InsideCrLf(text, from) && !InsideCrLf(text, to), "the page never starts or ends inside a CR LF");
    std::string buffer;
    Expect(page.Text() == WithLf(text.slice(from, to - from, buffer)),
           "the page's text is the editor's between From() and To(), every line break one LF");

    const WrappedLines& lines = editor.Lines();
    const std::size_t line = editor.CaretLine();
    Expect(line < lines.Count(), "the caret's line is one of the lines");
    Expect(HoldsCaretLine(editor, from, to), "the page holds the line the caret is drawn on");
    Expect(lines.LineOf(from) == page.FirstLine(), "the page's first line is the line it starts on");
    Expect(lines.LineOf(to) - page.FirstLine() <= CaretPage::MaxLines, "the page holds no more than MaxLines lines");
    if (!mapping)
        return;

    // Offsets and positions both ways, against a count of the page's characters: at every
    // position of a small page, and near its ends, its caret and every 127th of a large one (asking
    // each position walks the page from its start).
    std::size_t offset = 0;
    const std::size_t caret = editor.Caret();
    for (std::size_t pos = from; pos <= to; ++pos) {
        if (InsideCrLf(text, pos))
            continue;
        const bool asked = to - from <= 200 || pos - from < 16 || to - pos < 16 || pos % 127 == 0 ||
                           (pos + 16 > caret && pos < caret + 16);
        if (asked) {
            Expect(page.OffsetOf(editor, pos) == offset, "a position's offset counts the page's characters before it");
            Expect(page.PositionOf(editor, offset) == pos, "an offset maps back to its position");
        }
        ++offset;
    }
    Expect(offset == page.Text().size() + 1, "the page's characters are its text's");
    Expect(page.PositionOf(editor, offset + 7) == to, "an offset past the page is its end");
    Expect(page.OffsetOf(editor, text.size()) == page.Text().size(), "a position past the page is its end");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider in(data, size);
    TextDocument document;
    TextEditor editor(document);
    CaretPage page;
    // The step's edits: the page is told the edit where there was one (a copy: the change's text
    // is gone by then), as the web back end tells it at each change.
    int edits = 0;
    std::string inserted;
    nuvik::TextEdit edit;
    editor.onChange = [&](const TextEditor::Change& change) {
        if (change.edit == nullptr)
            return;
        ++edits;
        inserted.assign(change.edit->inserted);
        edit = {change.edit->pos, change.edit->removed, inserted};
    };
    // The page follows a step, as the web back end has it follow each change; `newLayout`: the
    // step laid the text out again. Its offsets are checked again only where its text or place
    // changed: they are the same otherwise.
    const auto follow = [&](bool newLayout) {
        const std::size_t oldFrom = page.From(), oldTo = page.To();
        const std::string oldText = page.Text();
        const bool held = HoldsCaretLine(editor, oldFrom, oldTo);
        const bool edited = edits > 0;
        const bool moved = page.Follow(editor, edited, edits == 1 ? &edit : nullptr);
        Expect(moved == (page.From() != oldFrom || page.Text() != oldText),
               "Follow tells whether the page's text or place changed");
        if (!edited && !newLayout && held)
            Expect(page.From() == oldFrom && page.To() == oldTo,
                   "a page that holds the caret's line stays while the text stays");
        CheckPage(page, editor, moved || edited);
        edits = 0;
    };

    const std::string initial = Bytes(in, 600);
    document.Assign(initial);
    std::size_t columns = in.ConsumeIntegralInRange<std::size_t>(1, 12);
    editor.StartOver(columns);
    editor.SetPageLines(in.ConsumeIntegralInRange<std::size_t>(1, 300));
    // Most sessions leave the lines a few behind each edit to settle when read, as the page reads them.
    const std::size_t ahead = in.ConsumeIntegralInRange<std::size_t>(0, 4);
    if (ahead < 4)
        editor.SetLinesAtOnce(ahead, ahead + 1);
    nuvik::fuzz::Steps().clear();
    Note([&] { return "text " + Shown(initial) + ", " + std::to_string(columns) + " columns"; });
    page.Follow(editor, true);  // a new text
    CheckPage(page, editor, true);

    for (int step = 0; step < 64 && in.remaining_bytes() > 0; ++step) {
        const std::size_t textSize = editor.TextSize();
        bool newLayout = false;
        switch (in.ConsumeIntegralInRange(0, 8)) {
        case 0: {
            const int move = in.ConsumeIntegralInRange(0, 11);
            const bool select = in.ConsumeBool();
            Note([&] { return "move " + std::to_string(move) + (select ? " selecting" : ""); });
            editor.Move(static_cast<CaretMove>(move), select);
            break;
        }
        case 1: {
            // Down or up line by line, as a screen reader's user reads, the page following each press.
            const bool down = in.ConsumeBool();
            const std::size_t times = in.ConsumeIntegralInRange<std::size_t>(1, 300);
            Note([&] { return std::string(down ? "down " : "up ") + std::to_string(times) + " times"; });
            for (std::size_t i = 1; i < times; ++i) {
                editor.Move(down ? CaretMove::NextLine : CaretMove::PreviousLine, false);
                follow(false);
            }
            editor.Move(down ? CaretMove::NextLine : CaretMove::PreviousLine, false);
            break;
        }
        case 2: {
            const std::string bytes = Bytes(in, 300);
            Note([&] { return "insert " + Shown(bytes); });
            editor.Insert(bytes, in.ConsumeBool() ? EditKind::Typed : EditKind::Other);
            break;
        }
        case 3: {
            const auto command = static_cast<EditCommand>(in.ConsumeIntegralInRange(0, 7));
            Note([&] { return "command " + std::to_string(static_cast<int>(command)); });
            editor.Execute(command);
            break;
        }
        case 4: {
            // A click on a line, at a column or past its end, where the caret sticks to a wrapped
            // line's end.
            const std::size_t line = in.ConsumeIntegralInRange<std::size_t>(0, editor.Lines().Count() - 1);
            const std::size_t column =
                in.ConsumeBool() ? static_cast<std::size_t>(-1) : in.ConsumeIntegral<std::uint8_t>();
            const bool shift = in.ConsumeBool();
            Note([&] { return "click on line " + std::to_string(line) + " at " + std::to_string(column); });
            bool atLineEnd = false;
            const std::size_t pos = editor.PositionInLine(line, column, atLineEnd);
            editor.SetCaret(pos, shift, atLineEnd);
            break;
        }
        case 5: {
            // The caret put anywhere, sticking to a line's end or not.
            const std::size_t pos = in.ConsumeIntegralInRange<std::size_t>(0, textSize);
            const bool atLineEnd = in.ConsumeBool();
            Note([&] { return "caret " + std::to_string(pos) + (atLineEnd ? " at line end" : ""); });
            editor.SetCaret(pos, false, atLineEnd);
            break;
        }
        case 6: {
            const std::size_t a = in.ConsumeIntegralInRange<std::size_t>(0, textSize);
            const std::size_t b = in.ConsumeIntegralInRange<std::size_t>(a, textSize);
            const std::string bytes = Bytes(in, 300);
            Note([&] { return "edit " + std::to_string(a) + ".." + std::to_string(b) + " to " + Shown(bytes); });
            editor.ApplyEdit(a, b, bytes, EditKind::Other);
            break;
        }
        case 7: {
            // The box's width changes: the text is laid out again, and the page follows at the
            // next change, as the web back end has it.
            columns = in.ConsumeIntegralInRange<std::size_t>(1, 12);
            Note([&] { return "width " + std::to_string(columns); });
            editor.Relayout(columns);
            newLayout = true;
            break;
        }
        case 8: {
            // The program writes while it runs: only the top is laid out, and the box starts a new
            // page, as the web back end does for a new text.
            const std::size_t top = in.ConsumeIntegralInRange<std::size_t>(1, 8);
            Note([&] { return "start over with " + std::to_string(top) + " lines laid out"; });
            editor.StartOver(columns, top);
            page.Reset();
            newLayout = true;
            break;
        }
        }
        follow(newLayout);
    }
    return 0;
}
