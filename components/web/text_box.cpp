// The page's text box: the rows in sight, the selection, the caret and the drop caret, as the control gives them.
#include "components/web/text_box.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

#include "components/web/css_values.h"
#include "components/web/web_text.h"

namespace components::web {
namespace {

// A length in pixels for the page's script, to a thousandth.
std::string Number(double pixels)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", pixels);
    return text;
}

}  // namespace

TextBox::TextBox(TextBoxControl& box, const val& element, int id, const TFont& font, std::string_view accessibleName,
                 TRect bounds)
    : box_(box)
{
    parts_ = Bridge().call<val>("textBox", element, id, CssFont(font), std::string(TextBoxControl::CellSample));
    input_ = parts_["input"];
    if (!accessibleName.empty())
        input_.call<void>("setAttribute", std::string("aria-label"), Utf8OfCp1252(accessibleName));
    box_.keyScheme = Bridge()["mac"].as<bool>() ? KeyScheme::Mac : KeyScheme::Standard;
    box_.onChange = [this](const TextEditor::Change& change) {
        Render();
        ShowPage(change.edit != nullptr, change.edit);
        if (box_.LinesUnsettled())
            parts_.call<void>("settleLater");  // once the frame is drawn
    };
    box_.onViewChange = [this] { Render(); };
    box_.SetFont(parts_["sampleWidth"].as<double>(), parts_["lineHeight"].as<int>());
    // The room as the page's style sheet draws a box: its border, and the scroll bar's room.
    // Measured later, when the page has laid itself out: asking now would lay it out for each box.
    box_.SetViewSize(bounds.Width - 2 * BoxBorder - ScrollBarRoom, bounds.Height - 2 * BoxBorder);
}

TextBox::~TextBox()
{
    box_.onChange = nullptr;
    box_.onViewChange = nullptr;
    parts_.call<void>("remove");
}

void TextBox::Resized()
{
    // Measured when the box is built and when its size changes, so that drawing never waits for a
    // layout. The rows' layer leaves room for a scroll bar as wide as the window's, whatever the
    // browser's own is (none, where it lays its scroll bars over the content), so that the box wraps
    // at the window's columns.
    const val layer = parts_["layer"];
    box_.SetViewSize(layer["clientWidth"].as<int>(), layer["clientHeight"].as<int>());
}

void TextBox::SetEnabled(bool enabled) { input_.set("disabled", !enabled); }

bool TextBox::SyncText(bool busy)
{
    if (!box_.SyncText(busy))
        return false;
    Render();
    page_.Reset();
    ShowPage(true);
    return true;
}

void TextBox::ShowPage(bool edited, const nuvik::TextEdit* edit)
{
    const TextEditor& editor = box_.Editor();
    const bool moved = page_.Follow(editor, edited, edit);
    // The selection goes with a new page, so that the field makes a key's edit at the box's caret.
    const auto anchor = static_cast<double>(page_.OffsetOf(editor, editor.Anchor()));
    const auto caret = static_cast<double>(page_.OffsetOf(editor, editor.Caret()));
    if (moved)
        parts_.call<void>("page", Utf8OfCp1252(page_.Text()), anchor, caret);
    const std::size_t line = editor.CaretLine();
    parts_.call<void>("select", anchor, caret, static_cast<double>(line - std::min(line, page_.FirstLine())));
}

void TextBox::SelectInPage(std::size_t anchor, std::size_t caret)
{
    TextEditor& editor = box_.Editor();
    editor.Select(page_.PositionOf(editor, anchor), page_.PositionOf(editor, caret));
}

void TextBox::SelectForEdit(std::size_t from, std::size_t to)
{
    TextEditor& editor = box_.Editor();
    if (from > to)
        std::swap(from, to);
    if (from != page_.OffsetOf(editor, editor.SelectionStart()) || to != page_.OffsetOf(editor, editor.SelectionEnd()))
        SelectInPage(from, to);
}

void TextBox::Render()
{
    const std::size_t maxFirst = box_.MaxFirstLine();
    const double contentHeight = static_cast<double>(box_.LineCount()) * box_.LineHeight() + 2 * TextBoxControl::Margin;
    parts_.call<void>("extent", contentHeight,
                      maxFirst == 0 ? 0.0 : static_cast<double>(box_.FirstLine()) / static_cast<double>(maxFirst));
    const std::vector<BoxRow> rows = box_.RowsInSight();
    const double cell = box_.CellWidth();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The selection from the row's start, in pixels; a selected line break as half a cell.
        const BoxRow& row = rows[i];
        const double left = row.HasSelection() ? static_cast<double>(row.selectionFrom) * cell : -1;
        const double width =
            static_cast<double>(row.selectionTo - row.selectionFrom) * cell + (row.breakSelected ? cell / 2 : 0);
        parts_.call<void>("row", static_cast<int>(i), box_.RowY(i), Utf8OfCp1252(row.text), left, width);
        // The row's marks, in pixels from its start; a row that had some and has none clears them.
        if (rowsWithMarks_.size() <= i)
            rowsWithMarks_.resize(i + 1);
        if (row.marks.empty() && !rowsWithMarks_[i])
            continue;
        std::string marks;
        for (const BoxRow::Span& mark : row.marks) {
            if (!marks.empty())
                marks += ';';
            marks += Number(static_cast<double>(mark.from) * cell) + ' ' +
                     Number(static_cast<double>(mark.to - mark.from) * cell) + ' ' + "LOC"[static_cast<int>(mark.kind)];
        }
        rowsWithMarks_[i] = !row.marks.empty();
        parts_.call<void>("marks", static_cast<int>(i), marks);
    }
    parts_.call<void>("rowsShown", static_cast<int>(rows.size()));
    const BoxRect caret = box_.CaretRect();
    parts_.call<void>("caret", caret.x, caret.y, box_.CaretInSight());
    const std::optional<std::size_t> drop = box_.DropPosition();
    const BoxRect at = drop ? box_.CharacterRect(*drop) : BoxRect{-1, -1, 0, 0};
    parts_.call<void>("drop", at.x, at.y);
}

}  // namespace components::web
