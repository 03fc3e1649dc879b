// The worksheets of the window's work: made of the cleaned text, its code and its counts once a
// generate has written the code of the whole text; printing them reads the work and changes nothing.
#include "core/worksheet.h"

#include "ui/nuvikcode_unit.h"

namespace nuvikcode_unit {

bool TForm1::WorksheetReady() const
{
    // A clean empties the code and a generate writes it step by step: only a whole code will do.
    return WorkLen > 0 && CodeText.size() == 5 * WorkLen;
}

nuvik::Worksheet TForm1::MakeWorksheet(nuvik::SheetKind kind, nuvik::Paper paper) const
{
    return nuvik::MakeWorksheet(std::string_view(WorkText).substr(0, WorkLen), CodeText, SymbolCounts, kind, paper);
}

void TForm1::PrintWorksheet()
{
    if (WorksheetReady())
        components::Application->Backend().PrintWorksheet(*this);
}

}  // namespace nuvikcode_unit
