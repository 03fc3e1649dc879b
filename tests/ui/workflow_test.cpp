// The five actions of the main window driven through their handlers, with no display.
#include <functional>
#include <map>
#include <memory>
#include <new>
#include <ostream>
#include <utility>
#include <vector>

#include "core/five_groups.h"

#include "components/reading_order.h"

#include "tests/ui/workflow_fixture.h"

namespace nuvik::testing {
namespace {

using namespace nuvikcode_unit;

// Each string reads in the order of Buttons(): generate (BitBtn2), clear input (BitBtn3), clean
// (BitBtn4), toggle (BitBtn5), reset (BitBtn6). G, "10011", so offers generate, toggle and reset,
// but neither clear nor clean.
const std::map<char, std::string> States = {
    {'A', "01100"}, {'B', "10001"}, {'C', "10101"}, {'D', "00011"},
    {'E', "01101"}, {'F', "00111"}, {'G', "10011"}, {'H', "10111"},
};

// Clean and CleanEmpty click the same button, BitBtn4. They are separate actions because the
// content of the box decides the next state: from A, a text leads to B and an empty box to C.
enum class Action { Clean, CleanEmpty, Generate, Toggle, ClearInput, Reset };

class Workflow : public WorkflowTest {
protected:
    // Runs one action as the user would: a click on its button, which does
    // nothing while the button is disabled. A clean of a non-empty box puts
    // a text into it first; a clean of an empty one empties it by hand.
    void Do(Action action)
    {
        switch (action) {
        case Action::Clean:
            // Text that is already there stays, so a test can choose its own input before
            // Do(Clean). "ab" goes in only when the box is empty, as after a reset or a
            // CleanEmpty.
            if (form->Memo1->TextLength() == 0)
                form->Memo1->SetText("ab");
            form->BitBtn4->Click();
            break;
        case Action::CleanEmpty:
            form->Memo1->SetText("");
            form->BitBtn4->Click();
            break;
        case Action::Generate: form->BitBtn2->Click(); break;
        case Action::Toggle: form->BitBtn5->Click(); break;
        case Action::ClearInput: form->BitBtn3->Click(); break;
        case Action::Reset: form->BitBtn6->Click(); break;
        }
    }

    // Plays a fixed path of actions from the start state, so call it only on a fresh form in state
    // A. A failed ASSERT here ends Reach alone, not the test that called it; the caller's own
    // checks still run.
    void Reach(char state)
    {
        using enum Action;
        // G and H need a clean after a generate, and D, the state after coding a real text, has
        // clean disabled. Their paths therefore go through F, where a generate after an empty
        // clean leaves the clean button on.
        const std::map<char, std::vector<Action>> paths = {
            {'A', {}},
            {'B', {Clean}},
            {'C', {ClearInput, CleanEmpty}},
            {'D', {Clean, Generate}},
            {'E', {Clean, Reset}},
            {'F', {ClearInput, CleanEmpty, Generate}},
            {'G', {ClearInput, CleanEmpty, Generate, Clean}},
            {'H', {ClearInput, CleanEmpty, Generate, CleanEmpty}},
        };
        for (Action a : paths.at(state))
            Do(a);
        // Only the end of the path is compared, not the states passed on the way.
        ASSERT_EQ(Buttons(), States.at(state)) << "reaching " << state;
    }

    bool Offered(Action action) const
    {
        switch (action) {
        case Action::Clean:
        case Action::CleanEmpty: return form->BitBtn4->Enabled();
        case Action::Generate: return form->BitBtn2->Enabled();
        case Action::Toggle: return form->BitBtn5->Enabled();
        case Action::ClearInput: return form->BitBtn3->Enabled();
        case Action::Reset: return form->BitBtn6->Enabled();
        }
        // Reached only by a value outside the enumeration, since each enumerator returns above.
        return false;
    }

    std::vector<std::string> CountColumnTexts() const
    {
        std::vector<std::string> column;
        // Row 0 holds the headings, so the symbol in slot n stands in row n + 1: A has slot 1 and
        // row 2, and the last slot, 31, has row 32.
        for (int row = 1; row <= 32; ++row)
            column.push_back(CountCell(row));
        return column;
    }
};

TEST_F(Workflow, StartState)
{
    EXPECT_EQ(Buttons(), States.at('A'));
    EXPECT_TRUE(form->BitBtn1->Enabled());
    EXPECT_FALSE(form->Edit1->Enabled());
    EXPECT_FALSE(form->Edit2->Enabled());
    EXPECT_EQ(form->Memo2->Text(), "");
    EXPECT_EQ(form->Edit1->Text(), "");
    EXPECT_EQ(form->Edit2->Text(), "");
    EXPECT_EQ(form->StatusBar1->Panels()[1].Text, "");
    EXPECT_EQ(form->StatusBar1->Panels()[3].Text, "");
    // The counts start blank, not as "0"; zeros appear only once a clean has run.
    EXPECT_EQ(CountColumnTexts(), std::vector<std::string>(32, ""));
    // The controls hold one byte per character, so the umlaut is the single byte FC and not a
    // UTF-8 pair.
    EXPECT_EQ(form->BitBtn5->Caption(), "F\xFC"
                                        "nfer-Gruppen schalten");
    EXPECT_EQ(form->Memo1->TextLength(), 1724u);
    EXPECT_EQ(form->StringGrid1->Cells(3, 0), "Bin\xE4r");
    EXPECT_EQ(form->StringGrid1->Cells(1, 1), "SPACE");
    EXPECT_EQ(form->StringGrid1->Cells(3, 32), "11111");
}

struct Transition {
    char from;
    Action action;
    char to;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// Transition. The action appears as its number: {'D', Toggle, 'D'} prints as "from D by action 3
// to D".
void PrintTo(const Transition& t, std::ostream* out)
{
    *out << "from " << t.from << " by action " << static_cast<int>(t.action) << " to " << t.to;
}

class WorkflowTransition : public Workflow, public ::testing::WithParamInterface<Transition> {};

TEST_P(WorkflowTransition, LeadsToTheStateOfTheTable)
{
    const Transition& t = GetParam();
    Reach(t.from);
    // Without this check a row that stays in its state, such as D by Toggle, would pass even with
    // the button disabled, because a click that does nothing also leaves the flags as they were.
    ASSERT_TRUE(Offered(t.action));
    Do(t.action);
    EXPECT_EQ(Buttons(), States.at(t.to));
    EXPECT_TRUE(form->BitBtn1->Enabled());
}

using enum Action;
// Holds one row for every action that a state's flags offer; a state with clean enabled has both a
// Clean and a CleanEmpty row. Reset leads to E from wherever it is offered. Once code was
// generated, toggle stays enabled until a reset, so a clean from F or H leads to G or H, not to B
// or C. A change to a flag string in States needs its rows here changed too.
const Transition StateTable[] = {
    {'A', ClearInput, 'A'}, {'A', Clean, 'B'},      {'A', CleanEmpty, 'C'}, {'B', Generate, 'D'},
    {'B', Reset, 'E'},      {'C', Generate, 'F'},   {'C', Clean, 'B'},      {'C', CleanEmpty, 'C'},
    {'C', Reset, 'E'},      {'D', Toggle, 'D'},     {'D', Reset, 'E'},      {'E', ClearInput, 'E'},
    {'E', Clean, 'B'},      {'E', CleanEmpty, 'C'}, {'E', Reset, 'E'},      {'F', Clean, 'G'},
    {'F', CleanEmpty, 'H'}, {'F', Toggle, 'F'},     {'F', Reset, 'E'},      {'G', Generate, 'D'},
    {'G', Toggle, 'G'},     {'G', Reset, 'E'},      {'H', Generate, 'F'},   {'H', Clean, 'G'},
    {'H', CleanEmpty, 'H'}, {'H', Toggle, 'H'},     {'H', Reset, 'E'},
};
INSTANTIATE_TEST_SUITE_P(EveryTransitionOfTheStateTable, WorkflowTransition, ::testing::ValuesIn(StateTable));

TEST_F(Workflow, ActionsNotOfferedDoNothing)
{
    Reach('D');
    // CodeText is a global that the handlers write, so a copy has to be taken before the clicks.
    const std::string code = CodeText;
    const std::string input = form->Memo1->Text();
    form->BitBtn4->Click();  // disabled in D
    form->BitBtn2->Click();
    form->BitBtn3->Click();
    EXPECT_EQ(Buttons(), States.at('D'));
    EXPECT_EQ(CodeText, code);
    EXPECT_EQ(form->Memo1->Text(), input);
}

TEST_F(Workflow, EmptyInputShowsTheNoticeAndLeavesStateC)
{
    form->Memo1->SetText("hallo");
    Do(Action::Clean);
    // After the clean the form is in B, where clear and clean are disabled; the reset enables both
    // again.
    form->BitBtn6->Click();
    form->BitBtn3->Click();
    // Starts as true so that the test also fails if the hook is never called.
    bool cleanOfferedDuringNotice = true;
    headless->whileNoticeShown = [&] { cleanOfferedDuringNotice = form->BitBtn4->Enabled(); };
    form->BitBtn4->Click();
    ASSERT_EQ(headless->notices.size(), 1u);
    EXPECT_EQ(headless->notices[0].text, "Die Eingabeseite darf nicht leer sein!");
    EXPECT_EQ(headless->notices[0].caption, "Achtung");
    EXPECT_EQ(headless->notices[0].flags, components::MB_OK);
    EXPECT_FALSE(cleanOfferedDuringNotice);
    EXPECT_EQ(Buttons(), States.at('C'));
    EXPECT_EQ(form->Memo2->Text(), "");
    // The empty clean gives up before it touches the earlier result: the length 5 and "HALLO" are
    // still those of the first clean. The count column, blanked by the reset, is filled with zeros
    // nevertheless.
    EXPECT_EQ(form->Edit1->Text(), "5");
    EXPECT_EQ(form->StatusBar1->Panels()[1].Text, "5");
    EXPECT_EQ(WorkText, "HALLO");
    EXPECT_EQ(CountColumnTexts(), std::vector<std::string>(32, "0"));
}

TEST_F(Workflow, InputThatCleansToNothingAndAGenerateWithNothingToEncode)
{
    // An earlier run leaves numbers in the bit count fields.
    Do(Action::Clean);
    Do(Action::Generate);
    const std::string bits = form->Edit2->Text();
    Do(Action::Reset);
    // Seven characters, none of which survives the clean. The box was not empty at the click, so
    // no notice comes and the form goes to B, not C.
    form->Memo1->SetText("\r\n\r\n!?\t");
    form->BitBtn4->Click();
    EXPECT_TRUE(headless->notices.empty());
    EXPECT_EQ(form->Memo1->Text(), "");
    EXPECT_EQ(form->Edit1->Text(), "0");
    EXPECT_EQ(form->StatusBar1->Panels()[1].Text, "0");
    EXPECT_EQ(CountColumnTexts(), std::vector<std::string>(32, "0"));
    EXPECT_EQ(Buttons(), States.at('B'));

    form->BitBtn2->Click();
    EXPECT_EQ(CodeText, "");
    EXPECT_EQ(form->Memo2->Text(), "");
    // With no symbol to code there is no step, and only steps write the bit count; the number of
    // the earlier run stays in the field and the panel.
    EXPECT_EQ(form->Edit2->Text(), bits);
    EXPECT_EQ(form->StatusBar1->Panels()[3].Text, bits);
    EXPECT_TRUE(form->BitBtn5->Enabled());
}

TEST_F(Workflow, StepResponsesFollowTheCoreStepByStep)
{
    struct Shown {
        std::string box, field, panel;
    };
    std::vector<Shown> shown;
    form->Memo1->SetText("a1!\xE4");
    // afterStep runs after each single step of a handler, so the views are captured while the
    // handler is still at work, not just at its end.
    headless->afterStep = [&] {
        shown.push_back({form->Memo1->Text(), form->Edit1->Text(), form->StatusBar1->Panels()[1].Text});
    };
    form->BitBtn4->Click();
    const std::vector<std::string> cleanSteps = {"A1!\xE4", "AEINS!\xE4", "AEINSAE", "AEINSAE"};
    // Fatal on purpose: the loop below indexes cleanSteps by the size of shown.
    ASSERT_EQ(shown.size(), cleanSteps.size());
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i].box, cleanSteps[i]);
        EXPECT_EQ(shown[i].field, std::to_string(cleanSteps[i].size()));
        EXPECT_EQ(shown[i].panel, shown[i].field);
    }
    EXPECT_EQ(CountCell(2), "2");  // A
    EXPECT_EQ(CountCell(6), "2");  // E

    shown.clear();
    // The generate works on the cleaned text and not on the box: it takes 7 steps for AEINSAE, not
    // 25 for the text put in here.
    form->Memo1->SetText("unchanged by the generate");
    headless->afterStep = [&] {
        shown.push_back({form->Memo2->Text(), form->Edit2->Text(), form->StatusBar1->Panels()[3].Text});
    };
    form->BitBtn2->Click();
    ASSERT_EQ(shown.size(), 7u);
    std::string code;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        // Each step appends the five digits of one symbol, so the expected box is the sum of the
        // codes so far: "00001" after the first A, 35 digits after the seventh symbol.
        code += CodeOfSlot(SlotOfChar(static_cast<unsigned char>("AEINSAE"[i])));
        EXPECT_EQ(shown[i].box, code);
        EXPECT_EQ(shown[i].field, std::to_string(code.size()));
        EXPECT_EQ(shown[i].panel, shown[i].field);
    }
}

TEST_F(Workflow, EveryStepShowsItsCountInDecimal)
{
    // Deleting 1005 characters one by one, then coding 1005 letters: every number of digits,
    // and each carry on the way down and up.
    std::vector<std::string> fields;
    form->Memo1->SetText(std::string(1005, '*'));
    headless->afterStep = [&] { fields.push_back(form->Edit1->Text()); };
    form->BitBtn4->Click();
    ASSERT_EQ(fields.size(), 1005u);
    // The field shows what is left after the deletion: 1004 after the first step and 0 after the
    // last, passing 1000 to 999, 100 to 99 and 10 to 9.
    for (std::size_t i = 0; i < fields.size(); ++i)
        EXPECT_EQ(fields[i], std::to_string(1004 - i));

    // Clean is disabled in B, so without this reset the second click on BitBtn4 would do nothing.
    form->BitBtn6->Click();
    form->Memo1->SetText(std::string(1005, 'x'));
    form->BitBtn4->Click();
    // The hook that records Edit1 was still in place during the second clean; its entries must go
    // before the bit counts are collected.
    fields.clear();
    headless->afterStep = [&] { fields.push_back(form->Edit2->Text()); };
    form->BitBtn2->Click();
    ASSERT_EQ(fields.size(), 1005u);
    for (std::size_t i = 0; i < fields.size(); ++i)
        EXPECT_EQ(fields[i], std::to_string(5 * (i + 1)));
}

TEST_F(Workflow, AbRunToggleAndReset)
{
    std::vector<std::string> box, field;
    form->Memo1->SetText("ab");
    form->BitBtn4->Click();
    // Set only after the clean, so that box and field receive the steps of the generate alone.
    headless->afterStep = [&] {
        box.push_back(form->Memo2->Text());
        field.push_back(form->Edit2->Text());
    };
    form->BitBtn2->Click();
    EXPECT_EQ(box, (std::vector<std::string>{"00001", "0000100010"}));
    EXPECT_EQ(field, (std::vector<std::string>{"5", "10"}));
    EXPECT_EQ(form->StatusBar1->Panels()[3].Text, "10");

    form->BitBtn5->Click();
    EXPECT_EQ(form->Memo2->Text(), "00001 00010");
    EXPECT_EQ(form->BitBtn5->Caption(), "Blocktext");
    form->BitBtn5->Click();
    EXPECT_EQ(form->Memo2->Text(), "0000100010");
    EXPECT_EQ(form->BitBtn5->Caption(), FiveGroupCaption);
    // The toggle changes the view only; the stored code stays without spaces.
    EXPECT_EQ(CodeText, "0000100010");
    EXPECT_EQ(WorkLen, 2u);

    form->BitBtn6->Click();
    EXPECT_EQ(Buttons(), States.at('E'));
    EXPECT_EQ(form->Memo1->Text(), "");
    EXPECT_EQ(form->Memo2->Text(), "");
    EXPECT_EQ(CountColumnTexts(), std::vector<std::string>(32, ""));
    // The reset empties the boxes and the count column but leaves the two length fields and their
    // panels. Within the working state it sets WorkLen to 0 and clears CodeText, while WorkText
    // and SymbolCounts keep the old values.
    EXPECT_EQ(form->Edit1->Text(), "2");
    EXPECT_EQ(form->Edit2->Text(), "10");
    EXPECT_EQ(form->StatusBar1->Panels()[1].Text, "2");
    EXPECT_EQ(form->StatusBar1->Panels()[3].Text, "10");
    EXPECT_EQ(WorkText, "AB");
    EXPECT_EQ(WorkLen, 0u);
    EXPECT_EQ(CodeText, "");
    EXPECT_EQ(SymbolCounts[1], 1u);
}

TEST_F(Workflow, EachCleanCountsItsOwnTextAlone)
{
    form->Memo1->SetText("aaa");
    form->BitBtn4->Click();
    form->BitBtn6->Click();
    form->Memo1->SetText("b");
    form->BitBtn4->Click();
    // A had three in the first clean; a count carried over would show here as "3".
    EXPECT_EQ(CountCell(2), "0");
    EXPECT_EQ(CountCell(3), "1");
}

TEST_F(Workflow, ResetInTheFiveGroupViewKeepsTheCaption)
{
    Do(Action::Clean);
    Do(Action::Generate);
    Do(Action::Toggle);
    Do(Action::Reset);
    EXPECT_EQ(form->BitBtn5->Caption(), "Blocktext");
    EXPECT_FALSE(form->BitBtn5->Enabled());
    // The reset emptied the box, and Do(Clean) would otherwise fill in "ab".
    form->Memo1->SetText("abc");
    Do(Action::Clean);
    Do(Action::Generate);
    // A generate writes block text whatever the caption says. The caption left over from before
    // the reset is thus one toggle ahead of the view: the first toggle changes only the caption,
    // and the second brings the groups.
    EXPECT_EQ(form->Memo2->Text(), "000010001000011");
    EXPECT_EQ(form->BitBtn5->Caption(), "Blocktext");
    Do(Action::Toggle);
    EXPECT_EQ(form->Memo2->Text(), "000010001000011");
    EXPECT_EQ(form->BitBtn5->Caption(), FiveGroupCaption);
    Do(Action::Toggle);
    EXPECT_EQ(form->Memo2->Text(), "00001 00010 00011");
}

TEST_F(Workflow, EditsOfTheBoxesAfterwardsPlayNoPart)
{
    form->Memo1->SetText("ab");
    form->BitBtn4->Click();
    form->Memo1->SetText("zzz");  // the user changes the box after the clean
    form->BitBtn2->Click();
    EXPECT_EQ(CodeText, "0000100010");
    // The toggle builds its view from CodeText, so whatever stands in the code box is overwritten
    // and not regrouped.
    form->Memo2->SetText("typed into the code box");
    form->BitBtn5->Click();
    EXPECT_EQ(form->Memo2->Text(), "00001 00010");
    form->Memo2->SetText("again");
    form->BitBtn5->Click();
    EXPECT_EQ(form->Memo2->Text(), "0000100010");
}

TEST_F(Workflow, StateGSequence)
{
    Reach('G');
    Do(Action::Toggle);
    // G was reached by generating from an empty text, and the clean after it produced no code yet.
    // The toggle has nothing to show but still flips the caption.
    EXPECT_EQ(form->Memo2->Text(), "");
    EXPECT_EQ(form->BitBtn5->Caption(), "Blocktext");
    Do(Action::Generate);
    EXPECT_EQ(form->Memo2->Text(), "0000100010");
    EXPECT_EQ(form->BitBtn5->Caption(), "Blocktext");
    EXPECT_EQ(Buttons(), States.at('D'));
    Do(Action::Toggle);
    EXPECT_EQ(form->Memo2->Text(), "0000100010");
    EXPECT_EQ(form->BitBtn5->Caption(), FiveGroupCaption);
}

// Lengths are full width: a box of 65 536 characters is not empty, and the
// counts and views cover texts of any size.
TEST_F(Workflow, TextsPastSixteenBits)
{
    // Each 7 becomes SIEBEN, six letters without an A: 65536 + 4000 * 6 = 89536 symbols and 5 *
    // 89536 = 447680 bits. The count of A is exactly 65536, which would wrap to 0 in sixteen bits.
    form->Memo1->SetText(std::string(65536, 'a') + std::string(4000, '7'));
    form->BitBtn4->Click();
    EXPECT_TRUE(headless->notices.empty());
    EXPECT_EQ(form->Edit1->Text(), "89536");
    EXPECT_EQ(form->StatusBar1->Panels()[1].Text, "89536");
    EXPECT_EQ(CountCell(2), "65536");
    form->BitBtn2->Click();
    EXPECT_EQ(form->Edit2->Text(), "447680");
    EXPECT_EQ(form->Memo2->TextLength(), 447680u);
    form->BitBtn5->Click();
    EXPECT_EQ(form->Memo2->Text(), GroupInFives(CodeText));
}

TEST_F(Workflow, AnErrorEscapingAHandlerIsShownAndTheApplicationGoesOn)
{
    // One case for each kind of failure: a standard exception is shown with its own what(),
    // bad_alloc with a fixed text instead, and a thrown value that is no exception object with a
    // general one.
    const std::function<void()> throwers[] = {
        [] { throw std::runtime_error("Speicher ersch\xF6pft"); },
        [] { throw std::bad_alloc(); },
        [] { throw 42; },
    };
    for (const auto& thrower : throwers) {
        form->BitBtn3->OnClick = [&](components::TObject*) { thrower(); };
        form->BitBtn3->Click();
    }
    ASSERT_EQ(headless->errors.size(), 3u);
    EXPECT_EQ(headless->errors[0].text, "Speicher ersch\xF6pft");
    EXPECT_EQ(headless->errors[0].caption, "nuvikcode_project");
    EXPECT_EQ(headless->errors[1].text, "Nicht gen\xFCgend Arbeitsspeicher");
    EXPECT_EQ(headless->errors[2].text, "Unbekannter Fehler");
    Do(Action::Clean);
    EXPECT_EQ(Buttons(), States.at('B'));
}

TEST_F(Workflow, AClickDuringAHandlerRunsAfterIt)
{
    std::vector<std::string> order;
    form->BitBtn3->OnClick = [&](components::TObject*) {
        order.push_back("clear starts");
        form->BitBtn4->OnClick = [&](components::TObject*) { order.push_back("clean"); };
        form->BitBtn4->Click();
        order.push_back("clear ends");
    };
    form->BitBtn3->Click();
    // The click made inside the handler is queued, not nested: "clean" comes after "clear ends",
    // yet before the outer Click returns.
    EXPECT_EQ(order, (std::vector<std::string>{"clear starts", "clear ends", "clean"}));
}

TEST_F(Workflow, TheCloseButtonClosesTheFormInEveryState)
{
    Reach('D');
    form->BitBtn1->Click();
    EXPECT_TRUE(form->Closed());
    EXPECT_TRUE(app->Terminated());
}

// Bringing the views up to date after a handler takes memory too: running out there is shown
// like a handler's own failure, and the program goes on.
class RunningOutOfMemory : public ApplicationTest {
protected:
    struct Platform : components::HeadlessPlatform {
        void HandlerDone() override
        {
            // The flag is cleared before the throw, so only the first call fails and the later
            // reset runs undisturbed.
            if (std::exchange(fail, false))
                throw std::bad_alloc();
        }
        bool fail = true;
    };
};

TEST_F(RunningOutOfMemory, WhileTheViewsComeUpToDateIsShownAndTheProgramGoesOn)
{
    auto owned = std::make_unique<Platform>();
    // The application takes ownership of the platform, so the plain pointer must be taken before
    // the move.
    Platform* platform = owned.get();
    StartApplication(std::move(owned));
    form->BitBtn4->Click();
    ASSERT_EQ(platform->errors.size(), 1u);
    EXPECT_EQ(platform->errors[0].text, "Nicht gen\xFCgend Arbeitsspeicher");
    // Reset is disabled at the start. That this click empties the box shows that the clean had
    // done its work, and enabled the button, before the views failed.
    form->BitBtn6->Click();
    EXPECT_EQ(platform->errors.size(), 1u);
    EXPECT_EQ(form->Memo1->TextLength(), 0u);
}

// A screen too narrow for the design lays the controls out one after the other, in the order in
// which the work goes: the heading, the input box and its buttons, the code box, the workflow's
// buttons with the bit count, the table, the status bar.
TEST_F(WorkflowTest, ReadingOrderOfTheDesignFollowsTheWork)
{
    std::string order;
    // A std::function, because the lambda calls itself through the variable it is stored in.
    std::function<void(const components::TControl&)> walk = [&](const components::TControl& container) {
        for (const components::TControl* c : components::ReadingOrder(container)) {
            // Only controls without children are named; a container adds nothing itself, and its
            // children follow at its place in the order.
            if (c->Controls().empty())
                order += (order.empty() ? "" : " ") + c->Name();
            walk(*c);
        }
    };
    walk(*form);
    EXPECT_EQ(order, "StaticText5 StaticText1 StaticText3 StaticText2 StaticText4 StaticText6 StaticText8 Edit1 Memo1 "
                     "BitBtn3 BitBtn4 StaticText7 Memo2 BitBtn2 BitBtn5 BitBtn6 BitBtn1 StaticText9 Edit2 StringGrid1 "
                     "StatusBar1");
}

}  // namespace
}  // namespace nuvik::testing
