// A text box as screen readers see it: an editable, multi-line text with a caret and a
// selection, read and edited through the same editor as the keyboard.
#pragma once

#include <QAccessibleWidget>

#include <cstddef>
#include <utility>

namespace components::qt {

class TextBox;

// Offsets are those of the text with LF line breaks, one character each, as
// the clipboard gets it. Every query touches only the part of the text it
// asks for, so a code of tens of millions of characters answers at once.
class TextBoxAccessible : public QAccessibleWidget,
                          public QAccessibleTextInterface,
                          public QAccessibleEditableTextInterface {
public:
    explicit TextBoxAccessible(TextBox* box);

    // Makes text boxes known to Qt's accessibility.
    static void Register();

    void* interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::State state() const override;

    // QAccessibleTextInterface
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(QAccessible::Text t) const override;
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                             int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                            int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    // QAccessibleEditableTextInterface
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

private:
    TextBox* Box() const;
    // The unit of `boundary` around a position of the memo's text: [from, to).
    std::pair<std::size_t, std::size_t> UnitAt(std::size_t pos, QAccessible::TextBoundaryType boundary) const;
    QString TextOfUnit(std::pair<std::size_t, std::size_t> unit, int* startOffset, int* endOffset) const;
    std::size_t PositionOf(int offset) const;
};

}  // namespace components::qt
