// What the C++ runs of the link cases share: the form's marks and words as the table writes them.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "core/text_import.h"
#include "core/utf8.h"

#include "components/string_grid.h"
#include "components/text_box_control.h"

#include "ui/nuvikcode_unit.h"

#include "tests/support/link_cases.h"

namespace nuvik::testing {

// A box's marks in sight, as the table writes them: FROM-TO and a letter for the kind.
inline std::string MarksOf(const components::TextBoxControl& box)
{
    std::string written;
    for (const components::Mark& m : box.MarksInSight())
        written += (written.empty() ? "" : " ") + std::to_string(m.from) + "-" + std::to_string(m.to) + " " +
                   "LOC"[static_cast<int>(m.kind)];
    return written;
}

inline std::string MarkedRowsOf(const components::TStringGrid& grid)
{
    std::string written;
    for (int row = 0; row < grid.RowCount(); ++row)
        if (grid.RowMarked(row))
            written += (written.empty() ? "" : " ") + std::to_string(row);
    return written;
}

// Status panel 6 in UTF-8, as the table writes it.
inline std::string WordsOf(const nuvikcode_unit::TForm1& form)
{
    std::string utf8;
    AppendUtf8(form.StatusBar1->Panels()[nuvikcode_unit::CodeLink::Panel].Text, utf8);
    return utf8;
}

}  // namespace nuvik::testing
