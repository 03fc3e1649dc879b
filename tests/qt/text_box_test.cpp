// The text box widget on Qt's offscreen platform: keys, undo, clipboard, wrapped lines and the mouse.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include <memory>
#include <string>
#include <vector>

#include "components/text_controls.h"

#include "components/qt/qt_style.h"
#include "components/qt/text_box.h"

#include "tests/support/temp_dir.h"

namespace components::qt {
namespace {

class TextBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        app = std::make_unique<QApplication>(argc, argv);
        memo = std::make_unique<TMemo>("Memo1", nullptr, TRect{0, 0, 320, 140});
        box = std::make_unique<TextBox>(*memo, nullptr);
        box->setFont(FontOf(TFont{"Courier New", 16, {.Bold = true}}));
        box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        box->resize(320, 140);
        box->show();
        box->activateWindow();
        box->setFocus();
        ASSERT_TRUE(QTest::qWaitForWindowActive(box.get()));
    }

    void TearDown() override
    {
        box.reset();
        app.reset();
    }

    // What the program writes: the box starts over with it.
    void Write(const std::string& text)
    {
        memo->SetText(text);
        box->SyncText();
    }
    void Type(const char* text) { QTest::keyClicks(box.get(), text); }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(box.get(), key, modifiers);
    }
    void Key(QKeySequence::StandardKey standard)
    {
        const QKeyCombination combination = QKeySequence(standard)[0];
        QTest::keyClick(box.get(), combination.key(), combination.keyboardModifiers());
    }
    // The point in the viewport where the caret stands at `pos`.
    QPoint PointOf(std::size_t pos)
    {
        box->SetCursorPosition(pos);
        return box->CursorRect().topLeft() + QPoint(0, 4);
    }
    std::size_t Columns() const { return box->Lines().Columns(); }

    static inline int argc = 1;
    static inline char name[] = "text_box_test";
    static inline char* argv[] = {name, nullptr};
    std::unique_ptr<QApplication> app;
    std::unique_ptr<TMemo> memo;
    std::unique_ptr<TextBox> box;
};

// A text, the caret (and the anchor of a selection), what is typed and which
// keys follow, and the text and selection after.
TEST_F(TextBoxTest, TypingAndEditingKeys)
{
    struct Press {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    };
    struct Case {
        const char* text;
        std::size_t anchor, caret;
        const char* typed;
        std::vector<Press> keys;
        const char* after;
        std::size_t selectionStart, selectionEnd;
    };
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Case cases[] = {
        {"", 0, 0, "abc", {}, "abc", 3, 3},
        {"abc", 2, 2, "", {{Qt::Key_Backspace}}, "ac", 1, 1},
        {"ac", 1, 1, "", {{Qt::Key_Return}}, "a\r\nc", 3, 3},
        {"a\r\nc", 3, 3, "", {{Qt::Key_Left}}, "a\r\nc", 1, 1},  // over the line break as one place
        {"a\r\nc", 1, 1, "", {{Qt::Key_Delete}}, "ac", 1, 1},
        {"ac", 0, 0, "", {{Qt::Key_End}}, "ac", 2, 2},
        {"ac", 2, 2, "", {{Qt::Key_Home, Qt::ShiftModifier}}, "ac", 0, 2},
        {"ac", 2, 0, "Wort und Wort", {}, "Wort und Wort", 13, 13},  // typing replaces the selection
        {"Wort und Wort", 13, 13, "", {{Qt::Key_Backspace, ctrl}}, "Wort und ", 9, 9},
        {"Wort und ", 9, 9, "", {{Qt::Key_Left, ctrl}, {Qt::Key_Left, ctrl | Qt::ShiftModifier}}, "Wort und ", 0, 5},
        {"Wort und ", 5, 0, "", {{Qt::Key_Delete}}, "und ", 0, 0},
        {"eins zwei", 0, 0, "", {{Qt::Key_Delete, ctrl}}, "zwei", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.text << "\" " << c.anchor << "-" << c.caret << " typed \""
                                        << c.typed << '"');
        Write(c.text);
        box->SetCursorPosition(c.anchor);
        box->SetCursorPosition(c.caret, true);
        Type(c.typed);
        for (const Press& p : c.keys)
            Key(p.key, p.modifiers);
        EXPECT_EQ(memo->Text(), c.after);
        EXPECT_EQ(box->SelectionStart(), c.selectionStart);
        EXPECT_EQ(box->SelectionEnd(), c.selectionEnd);
    }
}

TEST_F(TextBoxTest, UndoAndRedo)
{
    Write("");
    Type("hallo");
    Key(Qt::Key_Left);
    Type("X");
    EXPECT_EQ(memo->Text(), "hallXo");
    Key(QKeySequence::Undo);
    EXPECT_EQ(memo->Text(), "hallo");
    Key(QKeySequence::Undo);  // the typed word at once
    EXPECT_EQ(memo->Text(), "");
    Key(QKeySequence::Redo);
    EXPECT_EQ(memo->Text(), "hallo");
    EXPECT_EQ(box->CursorPosition(), 5u);
    Write("neu");  // the program's write cannot be undone
    Key(QKeySequence::Undo);
    EXPECT_EQ(memo->Text(), "neu");
}

TEST_F(TextBoxTest, ClipboardWithLineBreaks)
{
    Write("ab\r\ncd");
    Key(QKeySequence::SelectAll);
    Key(QKeySequence::Copy);
    EXPECT_EQ(QApplication::clipboard()->text(), "ab\ncd");
    Key(QKeySequence::Cut);
    EXPECT_EQ(memo->Text(), "");
    QApplication::clipboard()->setText(QString::fromUtf8("x\r\ny\u2029\u00E4"));
    Key(QKeySequence::Paste);
    EXPECT_EQ(memo->Text(), "x\r\ny\r\n\xE4");
    Key(Qt::Key_Home, Qt::ControlModifier);
    Key(QKeySequence::Cut);  // nothing selected: nothing cut
    EXPECT_EQ(memo->Text(), "x\r\ny\r\n\xE4");
}

TEST_F(TextBoxTest, MovingThroughWrappedLines)
{
    const std::size_t c = Columns();
    ASSERT_GT(c, 10u);
    Write(std::string(c, 'a') + std::string(c, 'b') + "cc");  // one word over three lines
    ASSERT_EQ(box->Lines().Count(), 3u);
    const int top = box->CursorRect().top();
    Key(Qt::Key_End);  // the end of the first line, not the start of the second
    EXPECT_EQ(box->CursorPosition(), c);
    EXPECT_EQ(box->CursorRect().top(), top);
    Key(Qt::Key_Down);
    EXPECT_EQ(box->CursorPosition(), 2 * c);
    Key(Qt::Key_Down);
    EXPECT_EQ(box->CursorPosition(), 2 * c + 2);  // the last line is shorter
    Key(Qt::Key_Up);                              // back in the column it came from
    EXPECT_EQ(box->CursorPosition(), 2 * c);
    Key(Qt::Key_Home);
    EXPECT_EQ(box->CursorPosition(), c);
    EXPECT_GT(box->CursorRect().top(), top);
}

TEST_F(TextBoxTest, MousePlacesSelectsAndPicksWords)
{
    Write("hallo welt\r\nzweite zeile");
    const QPoint third = PointOf(15);
    const QPoint start = PointOf(0);
    box->SetCursorPosition(0);
    QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, third);
    EXPECT_EQ(box->CursorPosition(), 15u);
    QTest::mouseDClick(box->viewport(), Qt::LeftButton, {}, third);
    EXPECT_EQ(box->SelectionStart(), 12u);  // "zweite"
    EXPECT_EQ(box->SelectionEnd(), 18u);
    QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, third);
    QTest::mouseClick(box->viewport(), Qt::LeftButton, Qt::ShiftModifier, start);
    EXPECT_EQ(box->SelectionStart(), 0u);
    EXPECT_EQ(box->SelectionEnd(), 15u);
    // Right of and below the text: the end of the last line.
    QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, QPoint(box->viewport()->width() - 5, 100));
    EXPECT_EQ(box->CursorPosition(), 24u);
    // Dragging selects.
    QTest::mousePress(box->viewport(), Qt::LeftButton, {}, start);
    QTest::mouseMove(box->viewport(), third);
    QTest::mouseRelease(box->viewport(), Qt::LeftButton, {}, third);
    EXPECT_EQ(box->SelectionStart(), 0u);
    EXPECT_EQ(box->SelectionEnd(), 15u);
}

TEST_F(TextBoxTest, ADragHeldBelowTheTextScrollsOn)
{
    Write(std::string(100 * Columns(), 'x'));
    QTest::mousePress(box->viewport(), Qt::LeftButton, {}, PointOf(0));
    QTest::mouseMove(box->viewport(), QPoint(10, box->viewport()->height() + 20));
    for (int waited = 0; box->FirstVisibleLine() < 10 && waited < 3000; waited += 20)
        QTest::qWait(20);
    QTest::mouseRelease(box->viewport(), Qt::LeftButton, {}, QPoint(10, box->viewport()->height() + 20));
    EXPECT_GE(box->FirstVisibleLine(), 10u);
    EXPECT_EQ(box->SelectionStart(), 0u);
    EXPECT_GT(box->SelectionEnd(), 10 * Columns());
}

TEST_F(TextBoxTest, AVeryLongLine)
{
    const std::size_t n = 3'000'000;
    Write(std::string(n, '0'));
    EXPECT_EQ(box->Lines().Count(), (n + Columns() - 1) / Columns());
    Key(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(box->CursorPosition(), n);
    EXPECT_GT(box->FirstVisibleLine(), box->Lines().Count() - 10);
    Type("1 ");
    Key(Qt::Key_Home, Qt::ControlModifier);
    Type("1");
    EXPECT_EQ(memo->TextLength(), n + 3);
    EXPECT_EQ(box->FirstVisibleLine(), 0u);
    WrappedLines fresh;
    fresh.Reset(memo->Contents(), Columns());
    EXPECT_EQ(box->Lines().Count(), fresh.Count());
    EXPECT_EQ(box->Lines().Start(box->Lines().Count() - 1), fresh.Start(fresh.Count() - 1));
}

// Drops as the platform delivers them: at the point under the mouse, with its action.
TEST_F(TextBoxTest, DropsInsertAtThePointAsOneUndoStep)
{
    Write("eins zwei");
    const auto drop = [&](QMimeData* mime, std::size_t at, Qt::DropAction action = Qt::CopyAction) {
        const QPoint point = PointOf(at);  // the viewport takes drags
        QDragEnterEvent enter(point, action, mime, Qt::LeftButton, {});
        QApplication::sendEvent(box->viewport(), &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDragMoveEvent move(point, action, mime, Qt::LeftButton, {});
        QApplication::sendEvent(box->viewport(), &move);
        EXPECT_EQ(box->DropPosition(), at);  // the drop caret shows where it goes
        QDropEvent event(point, action, mime, Qt::LeftButton, {});
        QApplication::sendEvent(box->viewport(), &event);
        EXPECT_FALSE(box->DropPosition());
        return event.isAccepted();
    };
    QMimeData text;
    text.setText(QString::fromUtf8("neu\n\u20AC\u2192 "));
    EXPECT_TRUE(drop(&text, 5));
    EXPECT_EQ(memo->Text(), "eins neu\r\n\x80? zwei");  // as a paste converts
    EXPECT_EQ(box->SelectionStart(), 5u);               // the dropped text is selected
    EXPECT_EQ(box->SelectionEnd(), 13u);
    Key(QKeySequence::Undo);
    EXPECT_EQ(memo->Text(), "eins zwei");

    // A text file, decoded as a file opened by the window.
    nuvik::testing::TempDir dir;
    QMimeData file;
    file.setUrls({QUrl::fromLocalFile(QString::fromStdString(dir.Write("drop.txt", "\xEF\xBB\xBFGr\xC3\xBC\xC3\x9F"
                                                                                   "e\n")))});
    EXPECT_TRUE(drop(&file, 0));
    EXPECT_EQ(memo->Text(), "Gr\xFC\xDF"
                            "e\r\neins zwei");
    QMimeData missing;
    missing.setUrls({QUrl::fromLocalFile(QString::fromStdString((dir.Path() / "fehlt.txt").string()))});
    EXPECT_FALSE(drop(&missing, 0));
    EXPECT_EQ(memo->Text(), "Gr\xFC\xDF"
                            "e\r\neins zwei");
}

TEST_F(TextBoxTest, ASelectionMovesOrCopiesWithinTheBoxAndDragsOutAsText)
{
    Write("eins zwei drei");
    box->SetCursorPosition(5);
    box->SetCursorPosition(9, true);  // "zwei"
    std::unique_ptr<QMimeData> out(box->SelectionMimeData());
    EXPECT_EQ(out->text(), "zwei");
    box->Box().MoveSelectionTo(14, false);
    EXPECT_EQ(memo->Text(), "eins  dreizwei");
    EXPECT_EQ(box->SelectionStart(), 10u);
    EXPECT_EQ(box->SelectionEnd(), 14u);
    Key(QKeySequence::Undo);  // a move is one step
    EXPECT_EQ(memo->Text(), "eins zwei drei");
    box->SetCursorPosition(10);
    box->SetCursorPosition(14, true);  // "drei"
    box->Box().MoveSelectionTo(0, false);
    EXPECT_EQ(memo->Text(), "dreieins zwei ");
    box->Box().MoveSelectionTo(14, true);  // with Ctrl: a copy
    EXPECT_EQ(memo->Text(), "dreieins zwei drei");
    box->SetCursorPosition(0);
    box->SetCursorPosition(4, true);
    box->Box().MoveSelectionTo(2, false);  // onto itself: nothing
    EXPECT_EQ(memo->Text(), "dreieins zwei drei");
}

TEST_F(TextBoxTest, AnInputMethodsPreeditIsShownThenCommitted)
{
    Write("ab");
    box->SetCursorPosition(1);
    const QRect caret = box->CursorRect();
    QInputMethodEvent compose(QString::fromUtf8("\u00E4"), {});
    QApplication::sendEvent(box.get(), &compose);
    EXPECT_EQ(box->PreeditText(), QString::fromUtf8("\u00E4"));
    EXPECT_EQ(memo->Text(), "ab");  // not in the text before it is committed
    // The candidate window goes behind the text being composed.
    const QRect rect = static_cast<QWidget*>(box.get())->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    EXPECT_GT(rect.left(), caret.translated(box->viewport()->pos()).left());
    EXPECT_EQ(rect.top(), caret.translated(box->viewport()->pos()).top());
    const QImage shown = box->viewport()->grab().toImage();
    Write("ab");
    box->SetCursorPosition(1);
    EXPECT_NE(box->viewport()->grab().toImage(), shown);  // the pre-edit text was painted
    QApplication::sendEvent(box.get(), &compose);
    QInputMethodEvent commit;
    commit.setCommitString(QString::fromUtf8("\u00E4"));
    QApplication::sendEvent(box.get(), &commit);
    EXPECT_EQ(box->PreeditText(), "");
    EXPECT_EQ(memo->Text(), "a\xE4"
                            "b");
    EXPECT_EQ(box->CursorPosition(), 2u);
}

}  // namespace
}  // namespace components::qt
