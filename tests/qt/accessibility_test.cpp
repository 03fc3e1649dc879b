// The window as a screen reader sees it, through Qt's accessibility interfaces on the
// offscreen platform: the text boxes' role, names, text, caret, selection and lines, editing
// through the interface, and the events that typing and the program's writes send.
#include <QAccessible>
#include <QLabel>
#include <QLineEdit>

#include <map>
#include <vector>

#include "components/qt/text_box.h"
#include "components/qt/text_box_accessible.h"

#include "tests/qt/window_fixture.h"

namespace nuvik::testing {
namespace {

using components::qt::TextBox;

// Counts the accessibility events of each type that the text boxes send while it lives.
class EventCounter {
public:
    EventCounter()
    {
        components::qt::ScreenReaders::listener = [this](QAccessibleEvent& event) {
            ++counts_[event.type()];
            ++perBox_[{event.type(), event.object()}];
            if (event.type() == QAccessible::TextInserted)
                inserted_.push_back(static_cast<QAccessibleTextInsertEvent&>(event).textInserted());
        };
    }
    ~EventCounter() { components::qt::ScreenReaders::listener = nullptr; }
    int operator[](QAccessible::Event type) const
    {
        const auto it = counts_.find(type);
        return it == counts_.end() ? 0 : it->second;
    }
    const std::vector<QString>& Inserted() const { return inserted_; }
    int Of(QAccessible::Event type, QObject* box) const
    {
        const auto it = perBox_.find({type, box});
        return it == perBox_.end() ? 0 : it->second;
    }

private:
    std::map<QAccessible::Event, int> counts_;
    std::map<std::pair<QAccessible::Event, QObject*>, int> perBox_;
    std::vector<QString> inserted_;
};

class Accessibility : public WindowTest {
protected:
    QAccessibleInterface* Of(const char* name) { return QAccessible::queryAccessibleInterface(Widget(name)); }
    // The box with a text of its own, the caret at its start.
    QAccessibleTextInterface* BoxWith(const std::string& text)
    {
        form->Memo1->SetText(text);
        window->Flush();
        return Of("Memo1")->textInterface();
    }
    struct Unit {
        QString text;
        int start, end;
        bool operator==(const Unit&) const = default;
        friend void PrintTo(const Unit& u, std::ostream* out)
        {
            *out << '"' << u.text.toStdString() << "\" [" << u.start << ", " << u.end << ")";
        }
    };
    static Unit At(QAccessibleTextInterface* t, int offset, QAccessible::TextBoundaryType boundary)
    {
        Unit u;
        u.text = t->textAtOffset(offset, boundary, &u.start, &u.end);
        return u;
    }
};

TEST_F(Accessibility, TheBoxesAreEditableTextsNamedInTheDesign)
{
    for (const auto& [name, accessibleName] : {std::pair{"Memo1", "Eingabetext"}, std::pair{"Memo2", "Code"}}) {
        QAccessibleInterface* box = Of(name);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->role(), QAccessible::EditableText) << name;
        EXPECT_EQ(box->text(QAccessible::Name), accessibleName);
        EXPECT_TRUE(box->state().editable && box->state().multiLine && box->state().focusable);
        EXPECT_NE(box->textInterface(), nullptr);
        EXPECT_NE(box->editableTextInterface(), nullptr);
    }
    EXPECT_TRUE(Of("Memo1")->state().focused);
    const std::string sample = form->Memo1->Text();
    std::size_t crlf = 0;
    for (std::size_t at = sample.find("\r\n"); at != std::string::npos; at = sample.find("\r\n", at + 2))
        ++crlf;
    EXPECT_EQ(Of("Memo1")->textInterface()->characterCount(), static_cast<int>(1724 - crlf));  // a CR LF is one
    EXPECT_EQ(Of("Edit1")->text(QAccessible::Name), "bereinigte Zeichenzahl");
    EXPECT_EQ(Of("Edit2")->text(QAccessible::Name), "Anzahl der Ausgabe-Bits:");

    // The code table: its index cells carry the corner's caption as the name of their column.
    QAccessibleTableInterface* table = Of("StringGrid1")->tableInterface();
    ASSERT_NE(table, nullptr);
    QAccessibleTableCellInterface* cell = table->cellAt(0, 0)->tableCellInterface();
    const QList<QAccessibleInterface*> rowHeaders = cell->rowHeaderCells();
    const QList<QAccessibleInterface*> columnHeaders = cell->columnHeaderCells();
    ASSERT_EQ(rowHeaders.size(), 1);
    ASSERT_EQ(columnHeaders.size(), 1);
    EXPECT_EQ(rowHeaders[0]->text(QAccessible::Name), "1");
    EXPECT_EQ(rowHeaders[0]->text(QAccessible::Description), "Index");
    EXPECT_EQ(columnHeaders[0]->text(QAccessible::Name), "Zeichen");
    // The header row, corner first, as a screen reader walks it: the index column is named too.
    QAccessibleInterface* grid = Of("StringGrid1");
    EXPECT_EQ(grid->text(QAccessible::Name), "Codierungstabelle berechnen");
    QStringList headers;
    for (int column = 0; column <= table->columnCount(); ++column)
        headers << grid->child(column)->text(QAccessible::Name);
    EXPECT_EQ(headers, QStringList({"Index", "Zeichen", "Anzahl", QString::fromUtf8("Bin\u00e4r")}));
    EXPECT_EQ(grid->indexOfChild(cell->table()->tableInterface()->cellAt(1, 2)), 2 * 4 + 3);
    // Qt hands header cells out without keeping them: through the cache, they go with it.
    for (QAccessibleInterface* header : rowHeaders + columnHeaders)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(header));
}

TEST_F(Accessibility, TextCaretSelectionAndUnitsOfAWrappedTextWithCrLf)
{
    auto* box = Widget<TextBox>("Memo1");
    const std::size_t c = box->Lines().Columns();
    // Two paragraphs; the first wraps after its blank: "Erster Satz. " + a word of c letters.
    const std::string word(c, 'w');
    QAccessibleTextInterface* t = BoxWith("Erster Satz. Zweiter " + word + "\r\nneu.");
    const int second = static_cast<int>(std::string("Erster Satz. Zweiter ").size());
    const int paragraphEnd = second + static_cast<int>(c);  // the offset of the LF
    EXPECT_EQ(t->characterCount(), paragraphEnd + 1 + 4);
    EXPECT_EQ(t->text(paragraphEnd - 1, paragraphEnd + 3), "w\nne");
    EXPECT_EQ(t->cursorPosition(), 0);

    EXPECT_EQ(At(t, 2, QAccessible::CharBoundary), (Unit{"s", 2, 3}));
    EXPECT_EQ(At(t, paragraphEnd, QAccessible::CharBoundary), (Unit{"\n", paragraphEnd, paragraphEnd + 1}));
    EXPECT_EQ(At(t, 3, QAccessible::WordBoundary), (Unit{"Erster ", 0, 7}));
    EXPECT_EQ(At(t, 0, QAccessible::LineBoundary), (Unit{"Erster Satz. Zweiter ", 0, second}));  // as wrapped
    EXPECT_EQ(At(t, second + 1, QAccessible::LineBoundary),
              (Unit{QString::fromStdString(word) + "\n", second, paragraphEnd + 1}));
    EXPECT_EQ(At(t, 15, QAccessible::SentenceBoundary),
              (Unit{"Zweiter " + QString::fromStdString(word) + "\n", 13, paragraphEnd + 1}));
    EXPECT_EQ(At(t, paragraphEnd + 2, QAccessible::ParagraphBoundary),
              (Unit{"neu.", paragraphEnd + 1, paragraphEnd + 5}));
    Unit before;
    before.text = t->textBeforeOffset(15, QAccessible::SentenceBoundary, &before.start, &before.end);
    EXPECT_EQ(before, (Unit{"Erster Satz. ", 0, 13}));
    Unit after;
    after.text = t->textAfterOffset(3, QAccessible::LineBoundary, &after.start, &after.end);
    EXPECT_EQ(after.start, second);

    // Caret and selection, set through the interface, in offsets of the LF text.
    t->setCursorPosition(paragraphEnd + 1);
    EXPECT_EQ(box->CursorPosition(), static_cast<std::size_t>(paragraphEnd + 2));  // behind the CR LF
    t->setSelection(0, 7, 11);
    int from = 0, to = 0;
    t->selection(0, &from, &to);
    EXPECT_EQ(std::pair(from, to), std::pair(7, 11));
    EXPECT_EQ(t->selectionCount(), 1);
    t->removeSelection(0);
    EXPECT_EQ(t->selectionCount(), 0);

    // Where characters are drawn, and back.
    const QRect rect = t->characterRect(second + 2);
    EXPECT_EQ(t->offsetAtPoint(rect.center() - QPoint(rect.width() / 4, 0)), second + 2);
    EXPECT_GT(rect.top(), t->characterRect(0).top());
}

TEST_F(Accessibility, EditingThroughTheInterfaceCanBeUndone)
{
    QAccessibleEditableTextInterface* edit = Of("Memo1")->editableTextInterface();
    BoxWith("ab\r\ncd");
    edit->insertText(3, "X\n");  // offsets of "ab\ncd": in front of c
    EXPECT_EQ(form->Memo1->Text(), "ab\r\nX\r\ncd");
    edit->replaceText(0, 2, QString::fromUtf8("Ä"));
    edit->deleteText(1, 2);
    EXPECT_EQ(form->Memo1->Text(), "\xC4X\r\ncd");
    auto* box = Widget<TextBox>("Memo1");
    box->setFocus();
    for (int i = 0; i < 3; ++i)
        Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(form->Memo1->Text(), "ab\r\ncd");
}

TEST_F(Accessibility, TypingSendsEditsAndCaretMovesAProgramWriteOneUpdate)
{
    BoxWith("");
    Widget("Memo1")->setFocus();
    {
        const EventCounter events;
        QTest::keyClicks(Widget("Memo1"), "ab c");
        EXPECT_EQ(events[QAccessible::TextInserted], 4);
        EXPECT_EQ(events[QAccessible::TextCaretMoved], 4);
        EXPECT_EQ(events.Inserted(), (std::vector<QString>{"a", "b", " ", "c"}));
        Key(Qt::Key_Left, Qt::ShiftModifier);
        EXPECT_EQ(events[QAccessible::TextCaretMoved], 5);
        EXPECT_EQ(events[QAccessible::TextSelectionChanged], 1);
        Key(Qt::Key_Backspace);
        EXPECT_EQ(events[QAccessible::TextRemoved], 1);
    }
    // A clean of a long text: thousands of steps, one update of each box it writes.
    form->Memo1->SetText(std::string(20000, 'a'));
    window->Flush();
    const EventCounter events;
    Click("BitBtn4");
    EXPECT_EQ(events.Of(QAccessible::TextUpdated, Widget("Memo1")), 1);
    EXPECT_LE(events.Of(QAccessible::TextUpdated, Widget("Memo2")), 1);
    EXPECT_EQ(events[QAccessible::TextInserted], 0);
    EXPECT_EQ(events[QAccessible::TextCaretMoved], 0);
}

// What panel 6 says of the link is told to screen readers when it changes, and reads as its name.
TEST_F(Accessibility, PanelSixTellsOfTheLinkAtACaretMove)
{
    form->Memo1->SetText("Am");
    Click("BitBtn4");
    Click("BitBtn2");
    QApplication::processEvents();
    const auto panels = window->WidgetOf(*form->StatusBar1)->findChildren<QLabel*>();
    QLabel* panel = panels.at(6);
    EventCounter events;
    Widget("Memo1")->setFocus();
    Key(Qt::Key_Right);
    QApplication::processEvents();
    EXPECT_EQ(events.Of(QAccessible::NameChanged, panel), 1);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(panel)->text(QAccessible::Name),
              QString::fromUtf8("Zeichen 2: M (aus m) = 01101, Zeile 14 der Tabelle"));
    Key(Qt::Key_Right);  // the same words: nothing to tell
    QApplication::processEvents();
    EXPECT_EQ(events.Of(QAccessible::NameChanged, panel), 1);
}

}  // namespace
}  // namespace nuvik::testing
