// The link between the cleaned text, its code and the code table: which bits are which letter.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "components/status_bar.h"
#include "components/string_grid.h"
#include "components/text_controls.h"

namespace nuvikcode_unit {

// After a generate, symbol i of the cleaned text in the input box is bits 5i to 5i+4 of CodeText,
// which the code box shows as a block (at 5i) or as group i of the five-group view (at 6i), and
// the row of its slot in the code table. While the input box shows the text that CodeText was
// made from, what the user points at in one place is marked in the others, and status panel 6
// says it in words. The link marks and never writes: no text, selection, undo step, working
// state, button, field or status panel of the workflow changes for it. Marks are made for the
// text in sight only, so that they cost the same for a code of 30 million bits as for a word.
class CodeLink {
public:
    struct Parts {
        components::TMemo& text;  // the cleaned text
        components::TMemo& code;  // its code
        components::TStringGrid& table;
        components::TStatusBar& bar;
    };
    static constexpr std::size_t Panel = 6;

    explicit CodeLink(Parts parts);

    // The handlers of the workflow: a generate makes the link, a clean, a reset and a clear end
    // it, the toggle shows the code in the other view. Which view the code box shows is what the
    // last of them wrote there: after a reset in the five-group view, the toggle's caption still
    // says "Blocktext" while the next generate shows the block.
    void Start();
    void End();
    void ViewChanged();

    // What the user pointed at: the caret or a selection in either box, a row of the table; an
    // edit of the text ends the link, one of the code marks the groups it changed; the next
    // (or previous) occurrence of the row's symbol.
    void TextSelectionChanged();
    void TextChanged();
    void CodeSelectionChanged();
    void CodeChanged();
    void RowPicked(int row);
    void NextOccurrence(bool back);

    bool Holds() const;
    // What status panel 6 says now.
    std::string Words() const;

private:
    enum class Source { None, Text, Code, Row };

    std::size_t Symbols() const;               // of the cleaned text
    bool Grouped() const { return grouped_; }  // the code box shows groups of five
    std::size_t CodePos(std::size_t symbol) const;
    std::size_t CodeEnd(std::size_t from, std::size_t to) const;  // of the symbols [from, to)
    std::size_t SymbolOfCodePos(std::size_t pos) const;
    // Where the code box stops lining up with CodeText: the user's insertion or deletion.
    std::size_t CodeAlignedTo() const;
    // The bits the code box shows for group `symbol`, and whether they differ from CodeText's.
    std::string ShownBits(std::size_t symbol) const;

    void TextMarks(std::size_t from, std::size_t to, std::vector<components::Mark>& into) const;
    void CodeMarks(std::size_t from, std::size_t to, std::vector<components::Mark>& into) const;
    // Marks, rows and panel 6 anew after what the user did.
    void Show(bool scrollText, bool scrollCode, bool textMarks = true);
    std::vector<bool> MarkedRows() const;
    std::string OriginOf(std::size_t symbol) const;

    Parts parts_;
    bool started_ = false;
    bool grouped_ = false;
    std::uint64_t textChanges_ = 0;  // of the input box, at the generate
    Source source_ = Source::None;
    std::size_t from_ = 0, to_ = 0;  // the symbols pointed at: [from_, to_)
    std::size_t caret_ = 0;          // the symbol at the caret
    int slot_ = -1;                  // of the row picked
    std::size_t current_ = 0;        // the occurrence reached by F3, while `found_`
    bool found_ = false;
};

}  // namespace nuvikcode_unit
