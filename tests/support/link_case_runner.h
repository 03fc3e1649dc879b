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

// A box's marks in sight, as the table writes them: FROM-TO and a letter for the kind, in the
// order of the text; the spans of one mark that wraps over rows are joined.
inline std::string MarksOf(const components::TextBoxControl& box)
{
    const components::WrappedLines& lines = box.Editor().Lines();
    struct Span {
        std::size_t from, to;
        char kind;
    };
    std::vector<Span> spans;
    const std::vector<components::BoxRow> rows = box.RowsInSight();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::size_t start = lines.Start(box.FirstLine() + i);
        for (const components::BoxRow::Span& mark : rows[i].marks) {
            const char kind = "LOC"[static_cast<int>(mark.kind)];
            const std::size_t from = start + mark.from;
            const std::size_t to = start + mark.to;
            const auto joins = [&](const Span& s) { return s.kind == kind && s.to == from; };
            if (auto found = std::find_if(spans.begin(), spans.end(), joins); found != spans.end())
                found->to = to;
            else
                spans.push_back({from, to, kind});
        }
    }
    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.from < b.from; });
    std::string written;
    for (const Span& s : spans)
        written += (written.empty() ? "" : " ") + std::to_string(s.from) + "-" + std::to_string(s.to) + " " + s.kind;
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
