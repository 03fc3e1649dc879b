// The text box's editing model under arbitrary sequences of moves, typing,
// pastes, deletions, undo and redo, selections and changes of width. After
// each step: the text is what a plain string model says (or, for the edits
// whose reach depends on words and lines, the old text with one stretch at
// the caret removed), caret and anchor lie inside the text and never between
// CR and LF, the line layout equals a fresh layout of the same text, and undo
// and redo undo each other. At the end, undoing everything gives the text
// the box started with. A second editor that leaves the lines far behind an
// edit to settle later does, in every step, just what the first one does.
#include <algorithm>
#include <cstdint>
#include <fuzzer/FuzzedDataProvider.h>
#include <string>
#include <string_view>
#include <vector>

#include "components/text_document.h"
#include "components/text_editor.h"
#include "components/wrapped_lines.h"

#include "tests/fuzz/fuzz_steps.h"
#include "tests/support/plain_models.h"

using namespace components;

namespace {

using nuvik::fuzz::Note;
using nuvik::fuzz::Shown;

void Expect(bool holds, const char* what) { nuvik::fuzz::ExpectInSession(holds, what); }

// Bytes with line breaks of every kind, blanks and letters of words.
std::string Bytes(FuzzedDataProvider& in, std::size_t most)
{
    static const char* const pieces[] = {"\r\n", "\r", "\n", " ", "a", "Z", "\xE4", "-", "\t", "1"};
    std::string bytes;
    const std::size_t count = in.ConsumeIntegralInRange<std::size_t>(0, most);
    for (std::size_t i = 0; i < count; ++i)
        bytes += pieces[in.ConsumeIntegralInRange<std::size_t>(0, std::size(pieces) - 1)];
    return bytes;
}

bool InsideCrLf(const std::string& text, std::size_t pos)
{
    return pos > 0 && pos < text.size() && text[pos - 1] == '\r' && text[pos] == '\n';
}

void CheckState(const TextEditor& editor, const std::string& text)
{
    Expect(editor.Text().str() == text, "the document holds the editor's text");
    for (std::size_t pos : {editor.Caret(), editor.Anchor()}) {
        Expect(pos <= text.size(), "caret and anchor inside the text");
        Expect(!InsideCrLf(text, pos), "caret and anchor never between CR and LF");
    }
    Expect(editor.SelectedBytes() ==
               text.substr(editor.SelectionStart(), editor.SelectionEnd() - editor.SelectionStart()),
           "the selected bytes are the selection's");
    Expect(editor.PositionOf(editor.OffsetOf(editor.Caret())) == editor.Caret(), "offsets with LF breaks map back");

    const WrappedLines& lines = editor.Lines();
    WrappedLines fresh;
    fresh.Reset(editor.Text(), lines.Columns());
    Expect(lines.Count() == fresh.Count(), "as many lines as a fresh layout");
    for (std::size_t line = 0; line < fresh.Count(); ++line) {
        Expect(lines.Start(line) == fresh.Start(line) && lines.End(line) == fresh.End(line),
               "each line where a fresh layout puts it");
        Expect(lines.EndsParagraph(line) == fresh.EndsParagraph(line) &&
                   lines.CrLfBefore(line) == fresh.CrLfBefore(line),
               "each line's break as a fresh layout's");
    }
}

// Each line's start, end and break, for comparing two layouts.
std::vector<std::size_t> LinesAsShown(const WrappedLines& lines, std::size_t count = static_cast<std::size_t>(-1))
{
    std::vector<std::size_t> shown;
    for (std::size_t line = 0; line < std::min(count, lines.Count()); ++line)
        shown.insert(shown.end(),
                     {lines.Start(line), lines.End(line), lines.EndsParagraph(line) ? 1u : 0u, lines.CrLfBefore(line)});
    return shown;
}

void CheckSame(const TextEditor& editor, const TextEditor& late)
{
    Expect(late.Text().str() == editor.Text().str(), "the late editor holds the same text");
    Expect(late.Caret() == editor.Caret() && late.Anchor() == editor.Anchor() && late.AtLineEnd() == editor.AtLineEnd(),
           "the late editor's caret and anchor are the same");
    // Asked first, before anything else settles its lines.
    Expect(late.CaretLine() == editor.CaretLine(), "the late editor's caret is on the same line");
    const WrappedLines& lines = late.LaidOutLines();
    const std::size_t settled = lines.SettledCount();
    Expect(LinesAsShown(lines, settled) == LinesAsShown(editor.Lines(), settled),
           "the late lines up to the first cut short are a fresh layout's");
    Expect(late.OffsetOf(late.Caret()) == editor.OffsetOf(editor.Caret()) &&
               late.CharacterCount() == editor.CharacterCount(),
           "offsets with LF breaks hold while lines wait to settle");
    // Every line a stretch of the text with its line break, if any, in its place.
    const nuvik::TextView text = late.Text();
    for (std::size_t line = 0; line < lines.Count(); ++line) {
        const std::size_t next = line + 1 < lines.Count() ? lines.Start(line + 1) : text.size();
        Expect(lines.Start(line) <= lines.End(line) && lines.End(line) <= next, "each line in order");
        for (std::size_t pos = lines.Start(line); pos < lines.End(line); ++pos)
            Expect(text[pos] != '\r' && text[pos] != '\n', "no line break inside a line");
        if (lines.EndsParagraph(line) && line + 1 < lines.Count())
            Expect(next > lines.End(line) && (text[lines.End(line)] == '\r' || text[lines.End(line)] == '\n'),
                   "a line ends in its line break");
        else
            Expect(next == lines.End(line), "a wrapped line runs on into the next");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider in(data, size);
    TextDocument document;
    TextEditor editor(document);
    const std::string initial = nuvik::models::WithCrLf(Bytes(in, 12));
    document.Assign(initial);
    const std::size_t columns = in.ConsumeIntegralInRange<std::size_t>(1, 12);
    editor.StartOver(columns);
    nuvik::fuzz::Steps().clear();
    Note([&] { return std::string("text " + Shown(initial) + ", " + std::to_string(columns) + " columns"); });
    const std::size_t pageLines = in.ConsumeIntegralInRange<std::size_t>(1, 4);
    editor.SetPageLines(pageLines);
    // A second editor of the same text re-breaks only a line or a few behind each edit and
    // settles the rest when asked, or when it is read: it does just what the first one does.
    TextDocument lateDocument;
    TextEditor late(lateDocument);
    lateDocument.Assign(initial);
    late.StartOver(columns);
    late.SetPageLines(pageLines);
    const std::size_t ahead = in.ConsumeIntegralInRange<std::size_t>(0, 3);
    late.SetLinesAtOnce(ahead, ahead + 1);
    const auto both = [&](const auto& act) {
        act(editor);
        act(late);
    };
    std::string model = initial;

    for (int step = 0; step < 64 && in.remaining_bytes() > 0; ++step) {
        const std::size_t caret = editor.Caret();
        const std::size_t from = editor.SelectionStart(), to = editor.SelectionEnd();
        const std::string before = model;
        switch (in.ConsumeIntegralInRange(0, 9)) {
        case 0: {
            const int move = in.ConsumeIntegralInRange(0, 11);
            const bool select = in.ConsumeBool();
            Note([&] { return std::string("move " + std::to_string(move) + (select ? " selecting" : "")); });
            both([&](TextEditor& e) { e.Move(static_cast<CaretMove>(move), select); });
            break;
        }
        case 1: {
            const std::string bytes = Bytes(in, 4);
            Note([&] {
                return std::string("insert " + Shown(bytes) + " over " + std::to_string(from) + ".." +
                                   std::to_string(to));
            });
            const EditKind kind = in.ConsumeBool() ? EditKind::Typed : EditKind::Other;
            both([&](TextEditor& e) { e.Insert(bytes, kind); });
            model.replace(from, to - from, bytes);
            break;
        }
        case 2: {
            const auto command = static_cast<EditCommand>(in.ConsumeIntegralInRange(0, 5));
            Note([&] {
                return std::string("command " + std::to_string(static_cast<int>(command)) + " at " +
                                   std::to_string(from) + ".." + std::to_string(to));
            });
            both([&](TextEditor& e) { e.Execute(command); });
            model = editor.Text().str();
            if (from != to && command != EditCommand::NewLine) {
                Expect(model == std::string(before).erase(from, to - from), "a deletion deletes the selection");
            } else if (command == EditCommand::NewLine) {
                Expect(model == std::string(before).replace(from, to - from, "\r\n"), "a new line is CR LF");
            } else {
                // One stretch next to the caret is gone, and nothing else.
                const bool forward = command == EditCommand::DeleteNextChar || command == EditCommand::DeleteNextWord;
                Expect(model.size() <= before.size(), "a deletion makes the text no longer");
                const std::size_t gone = before.size() - model.size();
                const std::size_t at = forward ? caret : caret - std::min(caret, gone);
                Expect(gone <= (forward ? before.size() - caret : caret), "a deletion on the caret's side");
                Expect(model == std::string(before).erase(at, gone), "a deletion removes one stretch at the caret");
            }
            break;
        }
        case 3:
            Note([&] { return std::string("undo"); });
            if (editor.CanUndo()) {
                both([](TextEditor& e) { e.Execute(EditCommand::Undo); });
                const std::string undone = editor.Text().str();
                Expect(editor.CanRedo(), "an undo can be redone");
                both([](TextEditor& e) { e.Execute(EditCommand::Redo); });
                Expect(editor.Text().str() == before, "redo brings back what undo took");
                both([](TextEditor& e) { e.Execute(EditCommand::Undo); });
                Expect(editor.Text().str() == undone, "undo after redo as undo");
            } else {
                both([](TextEditor& e) { e.Execute(EditCommand::Undo); });
                Expect(editor.Text().str() == before, "nothing to undo changes nothing");
            }
            model = editor.Text().str();
            break;
        case 4:
            Note([&] { return std::string("redo"); });
            both([](TextEditor& e) { e.Execute(EditCommand::Redo); });
            model = editor.Text().str();
            break;
        case 5:
            Note([&] { return std::string("select all"); });
            both([](TextEditor& e) { e.SelectAll(); });
            Expect(editor.SelectionStart() == 0 && editor.SelectionEnd() == model.size(), "select all");
            break;
        case 6: {
            const std::size_t at = in.ConsumeIntegralInRange<std::size_t>(0, model.size());
            Note([&] { return std::string("word at " + std::to_string(at)); });
            both([&](TextEditor& e) { e.SelectWordAt(at); });
            break;
        }
        case 7: {
            const std::size_t width = in.ConsumeIntegralInRange<std::size_t>(1, 12);
            Note([&] { return std::string("width " + std::to_string(width)); });
            both([&](TextEditor& e) { e.Relayout(width); });
            break;
        }
        case 8: {
            const std::size_t a = in.ConsumeIntegralInRange<std::size_t>(0, model.size());
            const std::size_t b = in.ConsumeIntegralInRange<std::size_t>(0, model.size());
            if (in.ConsumeBool()) {
                Note([&] { return std::string("select " + std::to_string(a) + ".." + std::to_string(b)); });
                both([&](TextEditor& e) { e.Select(a, b); });
            } else {
                const bool keep = in.ConsumeBool(), atEnd = in.ConsumeBool();
                Note([&] {
                    return std::string("caret " + std::to_string(a) + (keep ? " keeping the anchor" : "") +
                                       (atEnd ? " at line end" : ""));
                });
                both([&](TextEditor& e) { e.SetCaret(a, keep, atEnd); });
            }
            break;
        }
        case 9: {
            // The model's own edit, which may join a lone CR and a lone LF into CR LF.
            std::size_t a = in.ConsumeIntegralInRange<std::size_t>(0, model.size());
            std::size_t b = in.ConsumeIntegralInRange<std::size_t>(a, model.size());
            const std::string bytes = Bytes(in, 3);
            Note([&] {
                return std::string("edit " + std::to_string(a) + ".." + std::to_string(b) + " to " + Shown(bytes));
            });
            both([&](TextEditor& e) { e.ApplyEdit(a, b, bytes, EditKind::Other); });
            model.replace(a, b - a, bytes);
            break;
        }
        }
        CheckState(editor, model);
        CheckSame(editor, late);
        if (in.ConsumeIntegralInRange(0, 3) == 0)
            late.SettleLines();
    }
    Expect(LinesAsShown(late.Lines()) == LinesAsShown(editor.Lines()), "the late lines settle as a fresh layout");

    // Undoing everything gives the text the box started with, and redoing
    // everything then gives the text of the furthest redo.
    while (editor.CanRedo())
        both([](TextEditor& e) { e.Execute(EditCommand::Redo); });
    const std::string furthest = editor.Text().str();
    for (std::size_t undos = 0; editor.CanUndo(); ++undos) {
        Expect(undos < 200, "undo comes to an end");
        both([](TextEditor& e) { e.Execute(EditCommand::Undo); });
        CheckState(editor, editor.Text().str());
        CheckSame(editor, late);
    }
    Expect(editor.Text().str() == initial, "undoing everything gives the text the box started with");
    while (editor.CanRedo())
        editor.Execute(EditCommand::Redo);
    Expect(editor.Text().str() == furthest, "redoing everything gives the furthest text");
    return 0;
}
