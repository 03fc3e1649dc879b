// What only the window's text box shows, on Qt's offscreen platform: the clipboard, a selection
// held at the edge scrolling on, files dropped and text dragged out, and an input method's
// pre-edit text. What every box does is in the table of box cases (text_box_cases_test.cpp).
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include <memory>
#include <string>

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

// Drops of files as the platform delivers them, at the point under the mouse: the table of box
// cases has the drops of text.
TEST_F(TextBoxTest, ADroppedTextFileIsReadAsAFileTheWindowOpens)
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
    nuvik::testing::TempDir dir;
    QMimeData file;
    file.setUrls({QUrl::fromLocalFile(QString::fromStdString(dir.Write("drop.txt", "\xEF\xBB\xBFGr\xC3\xBC\xC3\x9F"
                                                                                   "e\n")))});
    EXPECT_TRUE(drop(&file, 0));
    EXPECT_EQ(memo->Text(), "Gr\xFC\xDF"
                            "e\r\neins zwei");
    Key(QKeySequence::Undo);  // one step
    EXPECT_EQ(memo->Text(), "eins zwei");
    QMimeData missing;
    missing.setUrls({QUrl::fromLocalFile(QString::fromStdString((dir.Path() / "fehlt.txt").string()))});
    EXPECT_FALSE(drop(&missing, 0));
    EXPECT_EQ(memo->Text(), "eins zwei");
}

// A drag of the selection out of the window carries it as plain text (the table of box cases has
// the moves and copies within and between the boxes).
TEST_F(TextBoxTest, ASelectionDragsOutAsText)
{
    Write("eins zwei\r\ndrei");
    box->SetCursorPosition(5);
    box->SetCursorPosition(14, true);  // "zwei\r\ndre"
    std::unique_ptr<QMimeData> out(box->SelectionMimeData());
    EXPECT_EQ(out->text(), "zwei\ndre");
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
