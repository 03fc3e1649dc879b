// Answering screen readers from the text box's editor and layout.
#include "components/qt/text_box_accessible.h"

#include <QScrollBar>

#include <algorithm>

#include "components/qt/cp1252.h"
#include "components/qt/text_box.h"

namespace components::qt {
namespace {

// Answers Qt's accessibility queries on a TextBox from the box's live editor, keeping no text or
// state of its own. Screen readers count a line break as one character, while the editor's
// positions count CR LF as two bytes, so PositionOf converts offsets on the way in and OffsetOf on
// the way out. Queries by character, word, line, sentence or paragraph share one path: UnitAt
// finds a range of positions, and TextOfUnit turns it into text and offsets. Edits, the caret and
// the selection go through the same editor, not around it.
QAccessibleInterface* TextBoxFactory(const QString& className, QObject* object)
{
    // Qt asks for the object's class and then for each of its bases: the name is the box's alone.
    if (className == QLatin1String(TextBox::staticMetaObject.className()))
        return new TextBoxAccessible(static_cast<TextBox*>(object));
    return nullptr;
}

bool IsSentenceEnd(char c) { return c == '.' || c == '!' || c == '?'; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }
// Both bytes of CR LF count, so a scan from either side stops at the break's nearer byte.
bool IsLineBreak(char c) { return c == '\r' || c == '\n'; }

}  // namespace

TextBoxAccessible::TextBoxAccessible(TextBox* box) : QAccessibleWidget(box, QAccessible::EditableText) {}

void TextBoxAccessible::Register()
{
    // Qt forgets its factories with its application object, and installs one only once.
    QAccessible::installFactory(TextBoxFactory);
}

// The cast holds because the constructor takes nothing but a TextBox.
TextBox* TextBoxAccessible::Box() const { return static_cast<TextBox*>(widget()); }

void* TextBoxAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // Each interface is a base of its own at its own address within the object. The pointer leaves
    // as void*, so it has to be cast to exactly the base asked for; a plain this would point to
    // the wrong one.
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State TextBoxAccessible::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    s.editable = true;
    s.multiLine = true;
    s.selectableText = true;
    s.focusable = true;
    return s;
}

QString TextBoxAccessible::text(QAccessible::Text t) const
{
    // The content is read through the text interface, a piece at a time.
    return t == QAccessible::Value ? QString() : QAccessibleWidget::text(t);
}

// Negative offsets count as 0; cast directly, -1 would become a huge position.
std::size_t TextBoxAccessible::PositionOf(int offset) const
{
    return Box()->Editor().PositionOf(static_cast<std::size_t>(std::max(offset, 0)));
}

int TextBoxAccessible::characterCount() const { return static_cast<int>(Box()->Editor().CharacterCount()); }

int TextBoxAccessible::cursorPosition() const
{
    return static_cast<int>(Box()->Editor().OffsetOf(Box()->CursorPosition()));
}

void TextBoxAccessible::setCursorPosition(int position) { Box()->Editor().SetCaret(PositionOf(position)); }

int TextBoxAccessible::selectionCount() const { return Box()->Editor().HasSelection() ? 1 : 0; }

void TextBoxAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = 0;
    // Both offsets are 0 by now, so a caller asking for a selection that does not exist reads an
    // empty range, not leftover values.
    if (selectionIndex != 0 || !Box()->Editor().HasSelection())
        return;
    *startOffset = static_cast<int>(Box()->Editor().OffsetOf(Box()->SelectionStart()));
    *endOffset = static_cast<int>(Box()->Editor().OffsetOf(Box()->SelectionEnd()));
}

// The box holds a single selection, so adding one replaces the one before.
void TextBoxAccessible::addSelection(int startOffset, int endOffset) { setSelection(0, startOffset, endOffset); }

void TextBoxAccessible::removeSelection(int selectionIndex)
{
    // Setting the caret where it already stands drops the selection without moving the caret.
    if (selectionIndex == 0)
        Box()->Editor().SetCaret(Box()->CursorPosition());
}

void TextBoxAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex == 0)
        Box()->Editor().Select(PositionOf(startOffset), PositionOf(endOffset));
}

QString TextBoxAccessible::text(int startOffset, int endOffset) const
{
    const std::size_t from = PositionOf(startOffset);
    // An end before the start gives an empty text: for 5 and 3 both positions are that of 5.
    // Without this the unsigned length below would wrap round to a huge number.
    const std::size_t to = std::max(from, PositionOf(endOffset));
    // Declared outside the call so that a slice using it stays valid until the text is converted.
    std::string buffer;
    return Cp1252ToBoxText(Box()->Editor().Text().slice(from, to - from, buffer));
}

// Ranges are half-open and in the memo's positions, not in offsets. A unit takes in the blanks or
// the line break behind it, which lets textAfterOffset go on from its end.
std::pair<std::size_t, std::size_t> TextBoxAccessible::UnitAt(std::size_t pos,
                                                              QAccessible::TextBoundaryType boundary) const
{
    const TextEditor& editor = Box()->Editor();
    const nuvik::TextView text = editor.Text();
    const std::size_t size = text.size();
    pos = std::min(pos, size);
    switch (boundary) {
    case QAccessible::CharBoundary: return {pos, editor.NextPosition(pos)};
    case QAccessible::WordBoundary: {
        // A word with the blanks after it, or a run of blanks.
        auto [from, to] = editor.WordAt(pos);
        // An empty range means there is no word here. In "ab  cd" an empty range at 3 grows back
        // to 2 and on to 4, giving the run of blanks [2, 4).
        if (from == to) {
            while (from > 0 && IsBlank(text[from - 1]))
                --from;
            while (to < size && IsBlank(text[to]))
                ++to;
            if (from == to)
                return {pos, editor.NextPosition(pos)};  // a line break on its own
            return {from, to};
        }
        // The blanks join the word before them: in "ab  cd" the word [0, 2) becomes [0, 4), and
        // the next unit starts at the c.
        while (to < size && IsBlank(text[to]))
            ++to;
        return {from, to};
    }
    case QAccessible::LineBoundary: {
        // The line as shown, wrapped, with its line break.
        const WrappedLines& lines = editor.LinesAround(pos);
        const std::size_t line = lines.LineOf(pos);
        // A line ends where the next begins, so its break belongs to it; the last line has no
        // successor and ends with the text.
        return {lines.Start(line), line + 1 < lines.Count() ? lines.Start(line + 1) : size};
    }
    case QAccessible::SentenceBoundary:
    case QAccessible::ParagraphBoundary: {
        // Within the paragraph: a sentence ends after . ! or ? and the blanks behind it.
        std::size_t from = pos;
        while (from > 0 && !IsLineBreak(text[from - 1]))
            --from;
        std::size_t to = pos;
        while (to < size && !IsLineBreak(text[to]))
            ++to;
        // NextPosition steps over CR LF as a whole: a paragraph whose text stops at 8 ends at 10.
        const std::size_t paragraphEnd = to < size ? editor.NextPosition(to) : size;
        if (boundary == QAccessible::ParagraphBoundary)
            return {from, paragraphEnd};
        // Sentence by sentence from the paragraph's start: one ends after . ! or ?
        // and the blanks behind it; the last takes the line break.
        for (std::size_t start = from;;) {
            std::size_t end = paragraphEnd;
            // A mark counts when a blank or the end of the paragraph's text follows, so the point
            // in "3.14" does not split a sentence. In "Hi. Yes." with CR LF, the first sentence is
            // [0, 4) and the second [4, 10), break included.
            for (std::size_t i = start; i < to; ++i)
                if (IsSentenceEnd(text[i]) && (i + 1 == to || IsBlank(text[i + 1]))) {
                    end = i + 1;
                    while (end < to && IsBlank(text[end]))
                        ++end;
                    if (end == to)
                        end = paragraphEnd;
                    break;
                }
            // The search goes on while the position lies behind this sentence. Each end found is
            // past its start, so the loop moves forward, and reaching the paragraph's end finishes
            // it.
            if (pos < end || end == paragraphEnd)
                return {start, end};
            start = end;
        }
    }
    case QAccessible::NoBoundary: return {0, size};
    }
    // Reached for a boundary value that the cases above do not name: an empty range at the
    // position.
    return {pos, pos};
}

// For "ab", CR LF, "cd" the first line is [0, 4); it comes back as "ab" and one LF, with offsets 0
// and 3. A unit reaching the text's end takes the character count as its end offset.
QString TextBoxAccessible::TextOfUnit(std::pair<std::size_t, std::size_t> unit, int* startOffset, int* endOffset) const
{
    const TextEditor& editor = Box()->Editor();
    *startOffset = static_cast<int>(editor.OffsetOf(unit.first));
    *endOffset =
        static_cast<int>(unit.second >= editor.TextSize() ? editor.CharacterCount() : editor.OffsetOf(unit.second));
    std::string buffer;
    return Cp1252ToBoxText(editor.Text().slice(unit.first, unit.second - unit.first, buffer));
}

QString TextBoxAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                        int* endOffset) const
{
    return TextOfUnit(UnitAt(PositionOf(offset), boundaryType), startOffset, endOffset);
}

QString TextBoxAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                            int* endOffset) const
{
    const auto here = UnitAt(PositionOf(offset), boundaryType);
    // The first unit has nothing before it, which is told as an empty range at 0.
    if (here.first == 0) {
        *startOffset = *endOffset = 0;
        return {};
    }
    // One step back from this unit's start lands in the unit before. In "ab", CR LF, "cd", offset
    // 4 is in the line [4, 6); the step skips the whole break to 2, and the line there is [0, 4).
    return TextOfUnit(UnitAt(Box()->Editor().PreviousPosition(here.first), boundaryType), startOffset, endOffset);
}

QString TextBoxAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                           int* endOffset) const
{
    const auto here = UnitAt(PositionOf(offset), boundaryType);
    // After the last unit comes an empty range at the end of the text.
    if (here.second >= Box()->Editor().TextSize()) {
        *startOffset = *endOffset = characterCount();
        return {};
    }
    // The end of a half-open range is the first position of the next unit.
    return TextOfUnit(UnitAt(here.second, boundaryType), startOffset, endOffset);
}

QRect TextBoxAccessible::characterRect(int offset) const
{
    const QRect rect = Box()->CharacterRect(PositionOf(offset));
    return QRect(Box()->viewport()->mapToGlobal(rect.topLeft()), rect.size());
}

int TextBoxAccessible::offsetAtPoint(const QPoint& point) const
{
    const QPoint local = Box()->viewport()->mapFromGlobal(point);
    // Checked before asking the box, so that a point outside it gets Qt's answer for no character,
    // not some position of the text.
    if (!Box()->viewport()->rect().contains(local))
        return -1;
    bool atLineEnd = false;
    return static_cast<int>(Box()->Editor().OffsetOf(Box()->PositionAt(local, atLineEnd)));
}

void TextBoxAccessible::scrollToSubstring(int startIndex, int /*endIndex*/)
{
    Box()->ScrollToPosition(PositionOf(startIndex));
}

// The range spans the whole text, so a reader need not ask again further on. It is stretched to
// the offset asked about when that lies past the end.
QString TextBoxAccessible::attributes(int offset, int* startOffset, int* endOffset) const
{
    // One font and colour throughout: no attributes of its own.
    *startOffset = 0;
    *endOffset = std::max(characterCount(), offset);
    return {};
}

void TextBoxAccessible::deleteText(int startOffset, int endOffset) { replaceText(startOffset, endOffset, {}); }

// An empty range removes nothing, so the replacement is a pure insertion.
void TextBoxAccessible::insertText(int offset, const QString& text) { replaceText(offset, offset, text); }

void TextBoxAccessible::replaceText(int startOffset, int endOffset, const QString& text)
{
    const std::size_t from = PositionOf(startOffset);
    // An end before the start removes nothing: for 5 and 3 the text is inserted at 5.
    const std::size_t to = std::max(from, PositionOf(endOffset));
    // Line breaks become CR LF and the characters Windows-1252 before the edit, since the memo's
    // text holds nothing else.
    Box()->Editor().ApplyEdit(from, to, BoxTextToCp1252(text));
}

}  // namespace components::qt
