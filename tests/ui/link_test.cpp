// The link between the boxes and the code table through the form with no toolkit: the table of
// link cases, the user's doing routed as a toolkit routes it.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "core/utf8.h"

#include "components/form_keys.h"

#include "ui/sample_text.h"

#include "tests/support/link_case_runner.h"
#include "tests/support/temp_dir.h"
#include "tests/ui/workflow_fixture.h"

namespace nuvik::testing {
namespace {

class LinkCases : public WorkflowTest {
protected:
    // The boxes large enough to show a case's texts whole.
    void Size()
    {
        for (components::TMemo* memo : {form->Memo1, form->Memo2}) {
            memo->Box().SetFont(8.0 * static_cast<double>(components::TextBoxControl::CellSample.size()), 16);
            memo->Box().SetViewSize(800, 400);
            memo->Box().SyncText(false);
        }
    }
    void Settle()
    {
        for (components::TMemo* memo : {form->Memo1, form->Memo2})
            memo->Box().SyncText(false);
        app->Run();  // the events the user's doing posted
    }
    void Run(const LinkCase& c, const LinkStep& step)
    {
        using Kind = LinkStep::Kind;
        components::TMemo* text = form->Memo1;
        components::TMemo* code = form->Memo2;
        switch (step.kind) {
        case Kind::Text:
        case Kind::Code: (step.kind == Kind::Text ? text : code)->Editor().Select(step.from, step.to); break;
        case Kind::Row: form->StringGrid1->SelectCell(1, static_cast<int>(step.from)); break;
        case Kind::Key: {
            components::KeyPress press;
            press.key = components::KeyPress::Key::Function;
            press.number = 3;
            press.shift = step.text == "Shift+F3";
            ASSERT_TRUE(step.text == "F3" || press.shift) << step.text;
            const components::FormKeyAction action = components::ActionOfKey(*form, press, text);
            ASSERT_EQ(action.kind, components::FormKeyAction::Kind::ShortCut);
            form->PostEvent(*action.handler, form);
            break;
        }
        case Kind::TypeCode: code->Box().Type(ImportUtf8Text(step.text)); break;
        case Kind::TypeText: text->Box().Type(ImportUtf8Text(step.text)); break;
        case Kind::Reset: form->BitBtn6->Click(); break;
        case Kind::Again:
            form->BitBtn6->Click();
            form->Memo1->SetText(ImportUtf8Text(c.input));
            form->BitBtn4->Click();
            form->BitBtn2->Click();
            break;
        case Kind::MarksText: EXPECT_EQ(MarksOf(text->Box()), step.text) << c.name; break;
        case Kind::MarksCode: EXPECT_EQ(MarksOf(code->Box()), step.text) << c.name; break;
        case Kind::Rows: EXPECT_EQ(MarkedRowsOf(*form->StringGrid1), step.text) << c.name; break;
        case Kind::Words: EXPECT_EQ(WordsOf(*form), step.text) << c.name; break;
        }
        Settle();
    }
};

TEST_F(LinkCases, DoWhatTheTableSays)
{
    const auto cases = ReadLinkCases(NUVIK_LINK_CASES);
    ASSERT_FALSE(cases.empty());
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "link_cases.txt:" << c.line << " " << c.name);
        Restart();
        form->Memo1->SetText(ImportUtf8Text(c.input));
        form->BitBtn4->Click();
        form->BitBtn2->Click();
        if (c.groups)
            form->BitBtn5->Click();
        Size();
        Settle();
        for (const LinkStep& step : c.steps)
            Run(c, step);
    }
}

// A clean that had no memory left for where its symbols came from works all the same; panel 6
// says that the origin is not known.
TEST_F(LinkCases, WithoutTheOriginPanelSixSaysSo)
{
    form->Memo1->SetText("Am");
    form->BitBtn4->Click();
    form->BitBtn2->Click();
    Size();
    nuvikcode_unit::WorkOriginLost = true;  // as a clean that found no memory for it leaves it
    form->Memo1->Editor().SetCaret(1);
    Settle();
    EXPECT_EQ(WordsOf(*form),
              "Zeichen 2: M (Herkunft nicht bekannt: zu wenig Arbeitsspeicher) = 01101, Zeile 14 der Tabelle");
    nuvikcode_unit::WorkOriginLost = false;
}

// nuvik map names, for every symbol of a clean, the character the window's clean says it came
// from, at the same place of the text: on the sample text and on every input of the link cases.
TEST_F(LinkCases, NuvikMapAgreesWithTheWindowsOrigin)
{
    std::vector<std::string> inputs;
    AppendUtf8(nuvikcode_unit::SampleText, inputs.emplace_back());
    for (const LinkCase& c : ReadLinkCases(NUVIK_LINK_CASES))
        inputs.push_back(c.input);
    TempDir dir;
    for (const std::string& input : inputs) {
        SCOPED_TRACE(input.substr(0, 40));
        Restart();
        form->Memo1->SetText(ImportUtf8Text(input));
        form->BitBtn4->Click();
        const nuvik::SymbolOrigin& origin = nuvikcode_unit::WorkOrigin;
        const std::string file = dir.Write("input.txt", input);
        std::FILE* map = ::popen(("'" NUVIK_CLI "' map '" + file + "'").c_str(), "r");
        ASSERT_NE(map, nullptr);
        std::string output;
        for (char buffer[4096]; const std::size_t n = std::fread(buffer, 1, sizeof buffer, map);)
            output.append(buffer, n);
        ASSERT_EQ(::pclose(map), 0);
        std::istringstream lines(output);
        std::string line;
        std::getline(lines, line);  // the header
        std::size_t symbol = 0;
        for (; std::getline(lines, line); ++symbol) {
            ASSERT_LT(symbol, origin.SymbolCount());
            std::vector<std::string> fields;
            std::istringstream row(line);
            for (std::string field; std::getline(row, field, '\t');)
                fields.push_back(field);
            ASSERT_GE(fields.size(), 6u) << line;
            const nuvik::SymbolOrigin::Source source = origin.SourceOf(symbol);
            std::string from;
            AppendUtf8(origin.Original().substr(source.pos, 1), from);
            const std::string escaped = from == "\t" ? "\\t" : from == "\\" ? "\\\\" : from;
            EXPECT_EQ(fields[1], std::to_string(source.pos)) << "symbol " << symbol + 1;
            EXPECT_EQ(fields[2], escaped) << "symbol " << symbol + 1;
        }
        EXPECT_EQ(symbol, origin.SymbolCount());
    }
}

}  // namespace
}  // namespace nuvik::testing
