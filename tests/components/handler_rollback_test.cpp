// A handler's rollback: every control of its form, each box's text and view, and what the handler named, put back.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "components/bit_button.h"
#include "components/form.h"
#include "components/handler_rollback.h"
#include "components/status_bar.h"
#include "components/string_grid.h"
#include "components/text_controls.h"

namespace components {
namespace {

// A form of every kind of control that keeps state, one of them inside a group box.
struct Form : TForm {
    Form() : TForm("Form", {0, 0, 400, 300}, "Form")
    {
        group = Add<TGroupBox>("Group", this, TRect{0, 0, 200, 200}, "Gruppe");
        edit = group->Add<TEdit>("Edit", group, TRect{});
        button = Add<TBitBtn>("Button", this, TRect{}, bkRetry);
        grid = Add<TStringGrid>("Grid", this, TRect{}, 2, 3);
        bar = Add<TStatusBar>("Bar", this, TRect{}, std::vector<TStatusPanel>{{50, "a"}, {50, "b"}});
        memo = Add<TMemo>("Memo", this, TRect{0, 0, 320, 140});
        memo->Box().SetViewSize(320, 140);
        edit->SetText("1");
        grid->SetCells(1, 2, "x");
        // SyncText has to come before Select: a box that catches up with a new text starts over
        // with its caret at 0, which would lose the selection 3-8.
        memo->SetText("Zeile eins\r\nZeile zwei");
        memo->Box().SyncText(false);
        memo->Editor().Select(3, 8);
    }
    // What the handler below changes, as text.
    std::string State() const
    {
        // The last part is the anchor, then the caret, so a restored text with a lost selection
        // still shows up as a difference.
        return edit->Text() + "|" + (button->Enabled() ? "an" : "aus") + "|" + button->Caption() + "|" +
               grid->Cells(1, 2) + "|" + bar->Panels()[1].Text + "|" + memo->Text() + "|" +
               std::to_string(memo->Editor().Anchor()) + "-" + std::to_string(memo->Editor().Caret());
    }
    void Handler()
    {
        edit->SetText("2");
        button->SetEnabled(false);
        button->SetCaption("&Neu");
        grid->SetCells(1, 2, "y");
        bar->SetPanelText(1, "c");
        memo->SetText("neu");
        // The box now lays out "neu" and gives up its old selection, so putting back the text
        // alone would not be enough to pass.
        memo->Box().SyncText(true);  // a repaint while the handler runs
    }
    TGroupBox* group;
    TEdit* edit;
    TBitBtn* button;
    TStringGrid* grid;
    TStatusBar* bar;
    TMemo* memo;
};

TEST(HandlerRollback, PutsEveryControlBackOrKeepsTheHandlersChanges)
{
    Form form;
    const std::string before = form.State();
    // No caption was given to the button, so "&Wiederholen" comes from its kind, bkRetry.
    ASSERT_EQ(before, "1|an|&Wiederholen|x|b|Zeile eins\r\nZeile zwei|3-8");
    {
        HandlerRollback rollback(form);
        form.Handler();
        rollback.Restore();
    }
    // The box catches up with the restored text before State reads its anchor and caret.
    form.memo->Box().SyncText(false);
    EXPECT_EQ(form.State(), before);

    {
        // Starts from the form just restored, so this also covers a second rollback on the same
        // form.
        HandlerRollback rollback(form);
        form.Handler();
    }  // returned: committed
    form.memo->Box().SyncText(false);
    // The write stays, so the box starts over and the selection 3-8 becomes 0-0.
    EXPECT_EQ(form.State(), "2|aus|&Neu|y|c|neu|0-0");
}

TEST(HandlerRollback, PutsBackWhatTheHandlerNamedInTheReverseOrder)
{
    Form form;
    std::string replaced = "ersetzt";
    std::string appended = "01";
    std::string both = "0110";
    std::array<int, 3> counts{1, 2, 3};
    {
        HandlerRollback rollback(form);
        rollback.KeepValue(counts);
        rollback.SetAside(replaced);
        EXPECT_TRUE(replaced.empty()) << "moved aside, not copied";
        // Only the length is noted, which is enough for a string that only grows: "01111" cut back
        // to 2 characters is "01" again.
        rollback.KeepLength(appended);
        rollback.SetAside(both);  // emptied, then only appended to
        // Notes length 0, as SetAside has just emptied the string. Undone in reverse, "1" is first
        // cut to nothing and then "0110" is moved back; in the order of the calls, "0110" would
        // come back first and then be cut to nothing.
        rollback.KeepLength(both);
        counts = {0, 0, 0};
        replaced = "neu";
        appended += "111";
        both = "1";
        rollback.Restore();
    }
    EXPECT_EQ(counts, (std::array<int, 3>{1, 2, 3}));
    EXPECT_EQ(replaced, "ersetzt");
    EXPECT_EQ(appended, "01");
    EXPECT_EQ(both, "0110");
}

}  // namespace
}  // namespace components
