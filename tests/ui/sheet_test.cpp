// nuvik sheet on the sample text: its PDF, read back by pdftotext, holds every text of the
// worksheet that the window's clean and generate give, each word inside its cell, and no other.
#include <gtest/gtest.h>

#include <string>

#include "core/utf8.h"
#include "core/worksheet.h"

#include "ui/sample_text.h"

#include "tests/support/sheet_pdf.h"
#include "tests/support/temp_dir.h"
#include "tests/ui/workflow_fixture.h"

namespace nuvik::testing {
namespace {

class SheetOfTheSampleText : public WorkflowTest {};

TEST_F(SheetOfTheSampleText, HoldsTheWindowsCodeInItsCellsAndTheLettersOnlyInTheSolution)
{
    // The window's clean and generate of the sample text, which the input box holds at start.
    form->BitBtn4->Click();
    form->BitBtn2->Click();
    const std::string symbols = nuvikcode_unit::WorkText.substr(0, nuvikcode_unit::WorkLen);
    ASSERT_EQ(nuvikcode_unit::CodeText.size(), 5 * symbols.size());

    TempDir dir;
    std::string utf8;
    AppendUtf8(nuvikcode_unit::SampleText, utf8);
    const std::string input = dir.Write("beispiel.txt", utf8);
    for (Paper paper : {Paper::A4, Paper::Letter}) {
        for (SheetKind kind : {SheetKind::Exercise, SheetKind::Solution}) {
            const bool solution = kind == SheetKind::Solution;
            SCOPED_TRACE(std::string(solution ? "solution" : "exercise") + (paper == Paper::A4 ? " A4" : " Letter"));
            const Worksheet sheet =
                MakeWorksheet(symbols, nuvikcode_unit::CodeText, nuvikcode_unit::SymbolCounts, kind, paper);
            const std::string pdf = (dir.Path() / "blatt.pdf").string();
            Output("'" NUVIK_CLI "' sheet '" + input + "' -o '" + pdf +
                   "' --paper=" + (paper == Paper::A4 ? "a4" : "letter") + (solution ? " --solution" : ""));
            ExpectPdfShowsSheet(pdf, sheet, symbols);
        }
    }
}

}  // namespace
}  // namespace nuvik::testing
