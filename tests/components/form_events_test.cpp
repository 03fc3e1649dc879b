// What the user does in a form's controls, as the form's events: raised once the action is over,
// once for several changes in a row; the form's own keys wherever the focus is.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "components/application.h"
#include "components/form.h"
#include "components/form_keys.h"
#include "components/headless_platform.h"
#include "components/string_grid.h"
#include "components/text_controls.h"

namespace components {
namespace {

struct EventForm : TForm {
    EventForm() : TForm("Form", {0, 0, 400, 300}, "Form")
    {
        memo = Add<TMemo>("Memo", this, TRect{0, 0, 320, 140});
        grid = Add<TStringGrid>("Grid", this, TRect{}, 3, 4);
        memo->OnChange = [this](TObject*) { events += "change "; };
        memo->OnSelectionChange = [this](TObject*) { events += "selection "; };
        grid->OnSelectCell = [this](TObject*) { events += "cell " + std::to_string(grid->Row) + " "; };
        KeyPress f3;
        f3.key = KeyPress::Key::Function;
        f3.number = 3;
        ShortCuts.push_back({f3, [this](TObject*) { events += "F3 "; }});
    }
    TMemo* memo;
    TStringGrid* grid;
    std::string events;
};

class FormEvents : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto headless = std::make_unique<HeadlessPlatform>();
        platform = headless.get();
        app = std::make_unique<TApplication>(std::move(headless), "test");
        app->CreateForm(form);
        form->memo->Box().SetViewSize(320, 140);
        form->memo->Box().SyncText(false);
    }
    // The events posted so far, run as the toolkit runs them once the user's action is over.
    std::string Run()
    {
        app->Run();
        return std::exchange(form->events, "");
    }
    HeadlessPlatform* platform = nullptr;
    std::unique_ptr<TApplication> app;
    EventForm* form = nullptr;
};

TEST_F(FormEvents, RaiseOnceTheUsersActionIsOverAndOnceForChangesInARow)
{
    TextBoxControl& box = form->memo->Box();
    box.Type("a");
    EXPECT_EQ(form->events, "") << "not in the middle of the user's action";
    box.Type("b");
    box.Editor().Move(CaretMove::PreviousChar, false);
    EXPECT_EQ(Run(), "change selection ");
    box.Editor().Move(CaretMove::TextStart, true);
    EXPECT_EQ(Run(), "selection ");
    form->memo->SetText("neu");  // the program's write: no event
    box.SyncText(false);
    EXPECT_EQ(Run(), "");

    form->grid->SelectCell(1, 2);
    form->grid->SelectCell(2, 3);
    form->grid->SelectCell(0, 1);  // a fixed cell: not the user's to pick
    EXPECT_EQ(Run(), "cell 3 ");
    EXPECT_EQ(form->grid->Col, 2);
}

TEST_F(FormEvents, TheFormsShortCutsWhereverTheFocusIs)
{
    KeyPress f3;
    f3.key = KeyPress::Key::Function;
    f3.number = 3;
    const FormKeyAction inBox = ActionOfKey(*form, f3, form->memo);
    ASSERT_EQ(inBox.kind, FormKeyAction::Kind::ShortCut);
    form->PostEvent(*inBox.handler, form);
    EXPECT_EQ(Run(), "F3 ");
    KeyPress shiftF3 = f3;
    shiftF3.shift = true;
    EXPECT_EQ(ActionOfKey(*form, shiftF3, form->memo).kind, FormKeyAction::Kind::NotForTheForm);
}

}  // namespace
}  // namespace components
