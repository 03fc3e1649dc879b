// The link between the boxes and the code table through the window on Qt's offscreen platform: the
// table of link cases with real clicks and keys, the marks as the boxes paint them, panel 6 as
// its label shows it.
#include <gtest/gtest.h>

#include <QLabel>
#include <QStatusBar>
#include <QTableWidget>

#include <string>

#include "core/text_import.h"

#include "components/qt/cp1252.h"
#include "components/qt/text_box.h"

#include "tests/qt/window_fixture.h"
#include "tests/support/link_case_runner.h"

namespace nuvik::testing {
namespace {

class WindowLinkCases : public WindowTest {
protected:
    components::qt::TextBox* BoxOf(components::TMemo* memo) const
    {
        return static_cast<components::qt::TextBox*>(window->WidgetOf(*memo));
    }

    // Where a click puts the caret at `pos`: just right of the left edge of its character.
    QPoint PointOf(components::TMemo* memo, std::size_t pos) const
    {
        const QRect rect = BoxOf(memo)->CharacterRect(pos);
        return {rect.left() + 1, rect.center().y()};
    }

    void Settle() { QApplication::processEvents(); }

    // Panel 6 as its label shows it, whole (a long text is elided there, whole in its tooltip).
    std::string Words() const
    {
        const auto panels = window->WidgetOf(*form->StatusBar1)->findChildren<QLabel*>();
        const QLabel* label = panels.at(static_cast<qsizetype>(nuvikcode_unit::CodeLink::Panel));
        const QString whole = label->toolTip().isEmpty() ? label->text() : label->toolTip();
        return whole.toStdString();
    }

    void Run(const LinkCase& c, const LinkStep& step)
    {
        using Kind = LinkStep::Kind;
        switch (step.kind) {
        case Kind::Text:
        case Kind::Code: {
            components::TMemo* memo = step.kind == Kind::Text ? form->Memo1 : form->Memo2;
            QWidget* viewport = BoxOf(memo)->viewport();
            QTest::mouseClick(viewport, Qt::LeftButton, {}, PointOf(memo, step.from));
            if (step.selects)
                QTest::mouseClick(viewport, Qt::LeftButton, Qt::ShiftModifier, PointOf(memo, step.to));
            break;
        }
        case Kind::Row: {
            auto* table = qobject_cast<QTableWidget*>(window->WidgetOf(*form->StringGrid1));
            const QRect cell = table->visualRect(table->model()->index(static_cast<int>(step.from) - 1, 0));
            QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
            break;
        }
        case Kind::Key: Key(Qt::Key_F3, step.text == "Shift+F3" ? Qt::ShiftModifier : Qt::NoModifier); break;
        case Kind::TypeCode:
        case Kind::TypeText: {
            components::qt::TextBox* box = BoxOf(step.kind == Kind::TypeCode ? form->Memo2 : form->Memo1);
            QTest::keyClicks(box, QString::fromStdString(step.text));
            break;
        }
        case Kind::Reset: Click("BitBtn6"); break;
        case Kind::Again:
            Click("BitBtn6");
            form->Memo1->SetText(ImportUtf8Text(c.input));
            Click("BitBtn4");
            Click("BitBtn2");
            break;
        case Kind::MarksText: EXPECT_EQ(MarksOf(form->Memo1->Box()), step.text) << c.name; break;
        case Kind::MarksCode: EXPECT_EQ(MarksOf(form->Memo2->Box()), step.text) << c.name; break;
        case Kind::Rows: EXPECT_EQ(MarkedRowsOf(*form->StringGrid1), step.text) << c.name; break;
        case Kind::Words: EXPECT_EQ(Words(), step.text) << c.name; break;
        }
        Settle();
    }
};

TEST_F(WindowLinkCases, DoWhatTheTableSays)
{
    const auto cases = ReadLinkCases(NUVIK_LINK_CASES);
    ASSERT_FALSE(cases.empty());
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "link_cases.txt:" << c.line << " " << c.name);
        Restart();
        form->Memo1->SetText(ImportUtf8Text(c.input));
        // No box may open on the way (an error of a handler shows one): it fails the case.
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                ADD_FAILURE() << "a box: " << box->text().toStdString();
                box->accept();
            }
        });
        poll.start(10);
        Click("BitBtn4");
        Click("BitBtn2");
        if (c.groups)
            Click("BitBtn5");
        Settle();
        for (const LinkStep& step : c.steps)
            Run(c, step);
    }
}

// The boxes paint their marks: a row with a mark looks otherwise than without.
TEST_F(WindowLinkCases, TheBoxesPaintTheirMarks)
{
    form->Memo1->SetText("Am");
    Click("BitBtn4");
    Click("BitBtn2");
    Settle();
    QWidget* code = BoxOf(form->Memo2)->viewport();
    const QImage before = code->grab().toImage();
    QTest::mouseClick(BoxOf(form->Memo1)->viewport(), Qt::LeftButton, {}, PointOf(form->Memo1, 1));
    Settle();
    ASSERT_EQ(MarksOf(form->Memo2->Box()), "5-10 L");
    EXPECT_NE(code->grab().toImage(), before);
}

}  // namespace
}  // namespace nuvik::testing
