// The window's text box on Qt's offscreen platform: the table of text box cases, driven by Qt's
// key, mouse and drag events, as a user's arrive.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QMimeData>
#include <QTest>

#include <cmath>
#include <memory>
#include <string>

#include "components/text_controls.h"

#include "components/qt/qt_style.h"
#include "components/qt/text_box.h"

#include "tests/support/box_case_text.h"
#include "tests/support/text_box_cases.h"

namespace components::qt {
namespace {

using nuvik::testing::BoxCase;
using nuvik::testing::BoxState;
using nuvik::testing::BoxStep;
using nuvik::testing::Marked;

// Pairs a key's name as a case writes it with the Qt key that Key() sends for it.
struct KeyName {
    const char* written;
    Qt::Key key;
};
// Holds just the names longer than one character; Key() works out single letters by itself.
constexpr KeyName KeyNames[] = {
    {"ArrowLeft", Qt::Key_Left}, {"ArrowRight", Qt::Key_Right},  {"ArrowUp", Qt::Key_Up},
    {"ArrowDown", Qt::Key_Down}, {"Home", Qt::Key_Home},         {"End", Qt::Key_End},
    {"PageUp", Qt::Key_PageUp},  {"PageDown", Qt::Key_PageDown}, {"Backspace", Qt::Key_Backspace},
    {"Delete", Qt::Key_Delete},  {"Insert", Qt::Key_Insert},     {"Enter", Qt::Key_Return},
};

// A drop whose proposed action is the drag's own, as a platform that runs drags proposes it.
class DropOfADrag : public QDropEvent {
public:
    // Offers both copy and move, so the box under the drop sees a drag that allows either.
    DropOfADrag(QPoint at, const QMimeData* mime, Qt::DropAction action)
        : QDropEvent(at, Qt::CopyAction | Qt::MoveAction, mime, Qt::LeftButton, {})
    {
        // The base constructor picks its own default action. Both fields are set here because
        // proposedAction() reads the first and dropAction() the second, and DragSelection returns
        // the latter to the drag's source.
        m_defaultAction = m_dropAction = action;
    }
};

// Two boxes side by side, each over its own memo. One application and one window serve all cases
// of the table, so each case has to put width, texts, selections and focus back itself before its
// steps run.
class TextBoxCases : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Qt needs the application object before the first widget is made.
        app = std::make_unique<QApplication>(argc, argv);
        window = std::make_unique<QWidget>();
        window->resize(660, 140);
        for (int i = 0; i < 2; ++i) {
            memos[i] = std::make_unique<TMemo>(i == 0 ? "Memo1" : "Memo2", nullptr, TRect{0, 0, 320, 140});
            // The window is the parent and deletes the boxes; the memos stay with the fixture and
            // outlive them.
            boxes[i] = new TextBox(*memos[i], window.get());
            boxes[i]->setFont(FontOf(TFont{"Courier New", 16, {.Bold = true}}));
            // A scroll bar that came and went with the text's length would change the viewport's
            // width, and with it the number of columns.
            boxes[i]->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            boxes[i]->setGeometry(i * 330, 0, 320, 140);
        }
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    void TearDown() override
    {
        // The runner is static and would otherwise outlast the fixture.
        TextBox::dragRunner = nullptr;
        // Widgets must be gone before the application is; this also deletes both boxes, whose
        // pointers are not to be used afterwards.
        window.reset();
        app.reset();
    }

    void Reset(int i, const BoxState& state)
    {
        // The order matters: the box takes over the memo's new text first, since the anchor and
        // caret are offsets into that text.
        memos[i]->SetText(state.text);
        boxes[i]->SyncText();
        boxes[i]->Editor().Select(state.anchor, state.caret);
    }

    // The first box just `columns` wide (with half a cell to spare), or as it was made for 0.
    void SetColumns(int columns)
    {
        TextBox* box = boxes[0];
        // What the box needs beside its viewport, the scroll bar included, so that the width
        // worked out below is the viewport's.
        const int frame = box->width() - box->viewport()->width();
        // With cells 10 pixels wide, 20 columns ask for 205 pixels plus both margins. The half
        // cell keeps rounding from losing the last column and is too little to make room for
        // another.
        const double room = 2 * TextBoxControl::Margin + (columns + 0.5) * box->Box().CellWidth();
        box->resize(columns > 0 ? frame + static_cast<int>(std::ceil(room)) : 320, 140);
        if (columns > 0) {
            ASSERT_EQ(box->Box().Columns(), static_cast<std::size_t>(columns));
        }
    }

    BoxState StateOf(int i) const
    {
        return {memos[i]->Text(), boxes[i]->Editor().Anchor(), boxes[i]->Editor().Caret()};
    }

    // A point in viewport coordinates, counted from the first column and row. Column 2 gives 2.3
    // cell widths to the right: inside the cell but left of its middle, and at half the line's
    // height.
    QPoint Cell(int i, int column, int row) const
    {
        const TextBoxControl& box = boxes[i]->Box();
        return QPoint(qRound(box.ColumnX(0) + (column + 0.3) * box.CellWidth()),
                      qRound(box.RowY(0) + (row + 0.5) * box.LineHeight()));
    }

    void Key(const nuvik::testing::Chord& chord)
    {
        Qt::KeyboardModifiers modifiers;
        if (chord.shift)
            modifiers |= Qt::ShiftModifier;
        // Both spellings in the table, ctrl and mod, mean the Control key here.
        if (chord.ctrl || chord.mod)
            modifiers |= Qt::ControlModifier;
        if (chord.alt)
            modifiers |= Qt::AltModifier;
        // A one-character key is taken as a capital letter: 'C' is 2 past 'A' and gives Key_C.
        // Longer names start as unknown until the table below matches.
        Qt::Key key = chord.key.size() == 1 ? static_cast<Qt::Key>(Qt::Key_A + (chord.key[0] - 'A')) : Qt::Key_unknown;
        for (const KeyName& known : KeyNames)
            if (chord.key == known.written)
                key = known.key;
        QTest::keyClick(boxes[0], key, modifiers);
    }

    // A drag of the first box's selection from one cell to a cell of box `target`, dropped there.
    void DragSelection(const BoxStep& step, int target, bool copy)
    {
        TextBox* to = boxes[target];
        const QPoint at = Cell(target, step.toColumn, step.toRow);
        bool ran = false;
        // Takes the place of the platform's drag loop. It runs inside the mouse move below, while
        // the locals it captures by reference still exist, and plays enter, move and drop on the
        // target's viewport.
        TextBox::dragRunner = [&](QDrag& drag) {
            ran = true;
            const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
            QDragEnterEvent enter(at, actions, drag.mimeData(), Qt::LeftButton, {});
            QApplication::sendEvent(to->viewport(), &enter);
            QDragMoveEvent move(at, actions, drag.mimeData(), Qt::LeftButton, {});
            QApplication::sendEvent(to->viewport(), &move);
            DropOfADrag drop(at, drag.mimeData(), copy ? Qt::CopyAction : Qt::MoveAction);
            QApplication::sendEvent(to->viewport(), &drop);
            // The drag's source learns from this result whether the text was moved, copied or not
            // taken at all.
            return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
        };
        QTest::mousePress(boxes[0]->viewport(), Qt::LeftButton, {}, Cell(0, step.column, step.row));
        // For the other box this move only has to start the drag, so it stays in the first box,
        // three rows further down; the drop's place comes from `at`.
        QTest::mouseMove(boxes[0]->viewport(), target == 0 ? at : Cell(0, step.toColumn, step.toRow + 3));
        EXPECT_TRUE(ran) << "no drag began";
        // The lambda refers to locals of this call and must not be left behind.
        TextBox::dragRunner = nullptr;
    }

    // Plays one step on the first box. Steps build on the state the earlier ones left, and
    // expectations are steps too, so a case can check in the middle as well as at its end.
    void Run(const BoxStep& step)
    {
        using Kind = BoxStep::Kind;
        QWidget* viewport = boxes[0]->viewport();
        const QPoint at = Cell(0, step.column, step.row);
        switch (step.kind) {
        case Kind::Key: Key(step.chord); break;
        case Kind::Type: QTest::keyClicks(boxes[0], QString::fromUtf8(step.text)); break;
        case Kind::Paste:
            QApplication::clipboard()->setText(QString::fromUtf8(step.text));
            // The text goes in by way of the clipboard and Ctrl+V, not by a direct call.
            QTest::keyClick(boxes[0], Qt::Key_V, Qt::ControlModifier);
            break;
        case Kind::Click: QTest::mouseClick(viewport, Qt::LeftButton, {}, at); break;
        case Kind::ShiftClick: QTest::mouseClick(viewport, Qt::LeftButton, Qt::ShiftModifier, at); break;
        case Kind::DoubleClick: QTest::mouseDClick(viewport, Qt::LeftButton, {}, at); break;
        case Kind::Drag: {
            const QPoint to = Cell(0, step.toColumn, step.toRow);
            QTest::mousePress(viewport, Qt::LeftButton, {}, at);
            QTest::mouseMove(viewport, to);
            QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
            break;
        }
        case Kind::Move: DragSelection(step, 0, false); break;
        case Kind::CopyMove: DragSelection(step, 0, true); break;
        case Kind::MoveToOther: DragSelection(step, 1, false); break;
        case Kind::CopyToOther: DragSelection(step, 1, true); break;
        case Kind::Drop: {
            // The events keep only a pointer to the data, so it has to live until the drop has
            // been handled.
            QMimeData mime;
            mime.setText(QString::fromUtf8(step.text));
            // Text from outside the boxes, offered for copying only; no drag of a box's own is
            // running, so dragRunner plays no part.
            QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, {});
            QApplication::sendEvent(viewport, &enter);
            QDragMoveEvent move(at, Qt::CopyAction, &mime, Qt::LeftButton, {});
            QApplication::sendEvent(viewport, &move);
            QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, {});
            QApplication::sendEvent(viewport, &drop);
            EXPECT_TRUE(drop.isAccepted());
            break;
        }
        case Kind::Expect: EXPECT_EQ(Marked(StateOf(0)), Marked(step.expected)); break;
        case Kind::ExpectOther: EXPECT_EQ(Marked(StateOf(1)), Marked(step.expected)); break;
        }
    }

    // QApplication keeps a reference to argc and uses argv for as long as it lives, hence static
    // storage.
    static inline int argc = 1;
    static inline char name[] = "text_box_cases_test";
    static inline char* argv[] = {name, nullptr};
    std::unique_ptr<QApplication> app;
    std::unique_ptr<QWidget> window;
    std::unique_ptr<TMemo> memos[2];
    // Not owned: the window deletes them.
    TextBox* boxes[2] = {};
};

TEST_F(TextBoxCases, DoWhatTheTableSays)
{
    const auto cases = nuvik::testing::ReadTextBoxCases(NUVIK_TEXT_BOX_CASES);
    // Without this an empty table would pass with nothing tested.
    ASSERT_FALSE(cases.empty());
    for (const BoxCase& c : cases) {
        if (!c.standard)
            continue;  // a Mac's keys: not this platform's
        // Adds the case's line and name to a failure reported from within Run or the helpers.
        SCOPED_TRACE(testing::Message() << "text_box_cases.txt:" << c.line << " " << c.name);
        SetColumns(c.columns);
        Reset(0, c.text);
        Reset(1, c.other);
        // An earlier case may have left the focus elsewhere.
        boxes[0]->setFocus();
        for (const BoxStep& step : c.steps)
            Run(step);
    }
}

}  // namespace
}  // namespace components::qt
