// The worksheet's description: its groups, letters, code table and page numbers, its limit and its paper.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/bit_encoder.h"
#include "core/input_cleaning.h"
#include "core/symbol_alphabet.h"
#include "core/symbol_tally.h"
#include "core/worksheet.h"

namespace nuvik {
namespace {

// Builds exercise and solution sheets from German prose, single symbols and random texts, and
// compares them with the text, code and counts they came from. A text is turned into a Source
// first, so the sheet's groups, letters and table can be held against values made outside the
// worksheet code. CheckSheet walks a sheet page by page, gathers its bits and letters across page
// breaks, and compares the totals with the Source at the end. The other tests cover exercise
// against solution, refusals and mismatched input, paper sizes, and the choice of paper from
// locale names.
struct Source {
    std::string symbols;
    std::string code;
    SymbolCounters counts{};
};

// Code and counts are both derived from the same symbols, which is what MakeWorksheet expects;
// tests that need a mismatch alter a copy afterwards.
Source SourceOf(std::string symbols)
{
    // The parameter is moved from here, so the steps below must read s.symbols. Code starts empty
    // and the counts at zero because both are filled in place.
    Source s{std::move(symbols), {}, {}};
    AppendCodes(s.symbols, s.code);
    CountSymbols(s.symbols, s.symbols.size(), s.counts);
    return s;
}

// Passes the Source on unchecked, so a mismatched one reaches MakeWorksheet and its exception
// comes out to the test.
Worksheet SheetOf(const Source& s, SheetKind kind, Paper paper)
{
    return MakeWorksheet(s.symbols, s.code, s.counts, kind, paper);
}

// The symbol whose code is `group`, or '?' for none.
char Decoded(std::string_view group)
{
    // The lookup goes through the alphabet and not the sheet's text, so a letter on the solution
    // is checked against the bits printed above it.
    for (const SymbolEntry& entry : SymbolAlphabet)
        if (entry.code == group)
            return entry.symbol;
    return '?';
}

// `length` symbols of German prose, cleaned as the window cleans it.
std::string Prose(std::size_t length)
{
    const std::string paragraph = "Am 12. Mai 2024 sa\xDF die Klasse 7b in Raum B7 und z\xE4hlte: 17 Kinder, "
                                  "f\xFCnf Satzzeichen - Punkt, Komma, Doppelpunkt, Bindestrich, Raute #. ";
    std::string text;
    // Whole cleaned paragraphs are appended until there is enough text. The paragraph must yield
    // at least one symbol, or this would not end.
    while (text.size() < length)
        AppendCleaned(paragraph, text);
    // Cuts off the surplus: the tests at a capacity and one past it depend on the exact length.
    text.resize(length);
    return text;
}

// The pointers lead into page.rows, in page order. The sheet must outlive them, so callers keep it
// in a named variable; rows of a temporary sheet would dangle.
std::vector<const SheetRow*> RowsOf(const SheetPage& page, RowKind kind)
{
    std::vector<const SheetRow*> rows;
    for (const SheetRow& row : page.rows)
        if (row.kind == kind)
            rows.push_back(&row);
    return rows;
}

// The number of groups per row and on the first page, from the sheet of the longest text.
struct Capacity {
    std::size_t perRow;
    std::size_t firstPage;
};

Capacity CapacityOf(Paper paper)
{
    // The longest allowed text is used so that the first page is full. A short text would give its
    // own length as the page's capacity.
    const Worksheet sheet = SheetOf(SourceOf(Prose(MaxSheetSymbols)), SheetKind::Exercise, paper);
    // A symbol takes two cells, its group and its box, so a row of 24 cells would hold 12 symbols.
    Capacity c{RowsOf(sheet.pages[0], RowKind::Groups)[0]->cells.size() / 2, 0};
    for (const SheetRow* row : RowsOf(sheet.pages[0], RowKind::Groups))
        c.firstPage += row->cells.size() / 2;
    return c;
}

// Every property of a sheet of `s`, checked against the text.
void CheckSheet(const Worksheet& sheet, const Source& s, SheetKind kind, Paper paper)
{
    EXPECT_EQ(sheet.kind, kind);
    EXPECT_EQ(sheet.paper, paper);
    EXPECT_EQ(sheet.size.width, SizeOfPaper(paper).width);
    EXPECT_EQ(sheet.size.height, SizeOfPaper(paper).height);
    // An ASSERT returns from this function, which keeps pages[0] further down from being read on a
    // sheet without pages.
    ASSERT_GE(sheet.pages.size(), 1u);
    EXPECT_LE(sheet.pages.size(), MaxSheetPages);

    // These strings and the symbol index below run on over all pages; resetting them per page
    // would break the comparison with the whole text.
    std::string code, letters;
    std::size_t symbol = 0;
    for (std::size_t p = 0; p < sheet.pages.size(); ++p) {
        SCOPED_TRACE("page " + std::to_string(p + 1));
        const SheetPage& page = sheet.pages[p];
        // Rows from the top down, none over another, every cell within its row and the page's margins.
        for (std::size_t r = 0; r < page.rows.size(); ++r) {
            const SheetRow& row = page.rows[r];
            // The first row has none above it. Rows may touch, and the 1e-9 absorbs rounding in
            // the summed positions.
            if (r > 0) {
                EXPECT_LE(page.rows[r - 1].y + page.rows[r - 1].height, row.y + 1e-9) << r;
            }
            for (const SheetCell& cell : row.cells) {
                EXPECT_GE(cell.y, row.y - 1e-9);
                EXPECT_LE(cell.y + cell.height, row.y + row.height + 1e-9);
                EXPECT_GE(cell.x, 10.0 - 1e-9);
                EXPECT_LE(cell.x + cell.width, sheet.size.width - 10.0 + 1e-9);
                EXPECT_GE(cell.y, 10.0 - 1e-9);
                EXPECT_LE(cell.y + cell.height, sheet.size.height - 10.0 + 1e-9);
                EXPECT_GT(cell.size, 0.0);
            }
        }
        // One page number, at the foot.
        const auto numbers = RowsOf(page, RowKind::PageNumber);
        ASSERT_EQ(numbers.size(), 1u);
        // Compares addresses, which works because RowsOf points into page.rows: the page number
        // must be the last row stored.
        EXPECT_EQ(numbers[0], &page.rows.back());
        ASSERT_EQ(numbers[0]->cells.size(), 1u);
        EXPECT_EQ(numbers[0]->cells[0].text,
                  "Seite " + std::to_string(p + 1) + " von " + std::to_string(sheet.pages.size()));
        // The heading, the name line and the table on the first page only.
        EXPECT_EQ(RowsOf(page, RowKind::Heading).size(), p == 0 ? 1u : 0u);
        EXPECT_EQ(RowsOf(page, RowKind::NameLine).size(), p == 0 ? 1u : 0u);
        EXPECT_EQ(RowsOf(page, RowKind::TableRow).size(), p == 0 ? 8u : 0u);
        // Rows of groups: each group's five bits over its letter's box, in the text's order.
        for (const SheetRow* row : RowsOf(page, RowKind::Groups)) {
            // firstSymbol counts from the start of the text, not of the page, so the first row of
            // page two continues where page one stopped.
            EXPECT_EQ(row->firstSymbol, symbol);
            ASSERT_EQ(row->cells.size() % 2, 0u);
            ASSERT_GT(row->cells.size(), 0u);
            // Cells advance by two while the symbol advances by one: c = 4 is the row's third
            // symbol, with its group in cell 4 and its box in cell 5.
            for (std::size_t c = 0; c < row->cells.size(); c += 2, ++symbol) {
                const SheetCell& group = row->cells[c];
                const SheetCell& box = row->cells[c + 1];
                ASSERT_EQ(group.text.size(), 5u) << "symbol " << symbol;
                EXPECT_EQ(group.font, FontRole::Code);
                EXPECT_EQ(group.frame, CellFrame::None);
                EXPECT_EQ(box.frame, CellFrame::Box);
                EXPECT_EQ(box.x, group.x);
                EXPECT_EQ(box.width, group.width);
                // The box's top is a computed sum, so it is compared with a few units of rounding
                // allowed, while x and width must match exactly.
                EXPECT_DOUBLE_EQ(box.y, group.y + group.height);
                // The previous group is two cells back. Without this condition c - 2 would wrap
                // around at the first group.
                if (c > 0) {
                    EXPECT_GT(group.x, row->cells[c - 2].x + row->cells[c - 2].width);  // apart from the one before
                }
                code += group.text;
                if (kind == SheetKind::Exercise)
                    EXPECT_EQ(box.text, "") << "symbol " << symbol;
                else
                    letters += box.text;
                if (kind == SheetKind::Solution) {
                    // The length is asserted before the first character is read, since an empty
                    // box would have none.
                    ASSERT_EQ(box.text.size(), 1u) << "symbol " << symbol;
                    EXPECT_EQ(box.text[0], Decoded(group.text)) << "symbol " << symbol;
                }
            }
        }
    }
    // Order and completeness are checked together: a group dropped, repeated or swapped for a
    // different one changes the joined bits. For HALLO that is 25 bits and five symbols.
    EXPECT_EQ(code, s.code);
    EXPECT_EQ(symbol, s.symbols.size());
    if (kind == SheetKind::Solution) {
        EXPECT_EQ(letters, s.symbols);
    }

    // The heading and the name line.
    const SheetPage& first = sheet.pages[0];
    // \x96 is the en dash in Windows-1252, one byte, like the umlauts in these texts.
    EXPECT_EQ(RowsOf(first, RowKind::Heading)[0]->cells[0].text,
              kind == SheetKind::Exercise ? "NUVIK-Codierung \x96 Arbeitsblatt" : "NUVIK-Codierung \x96 L\xF6sung");
    EXPECT_EQ(RowsOf(first, RowKind::Heading)[0]->cells[0].font, FontRole::Heading);
    // The vector RowsOf returns is gone after this line, but the cells belong to the sheet, so the
    // reference stays valid.
    const auto& name = RowsOf(first, RowKind::NameLine)[0]->cells;
    ASSERT_EQ(name.size(), 4u);
    EXPECT_EQ(name[0].text, "Name:");
    EXPECT_EQ(name[1].frame, CellFrame::Underline);
    EXPECT_EQ(name[2].text, "Datum:");
    EXPECT_EQ(name[3].frame, CellFrame::Underline);

    // The code table: every symbol once, with its index, label and bits, and on the solution its count.
    const auto header = RowsOf(first, RowKind::TableHeader);
    ASSERT_EQ(header.size(), 1u);
    // Four entries stand side by side with four cells each. Over the eight table rows that makes
    // 32 entries.
    ASSERT_EQ(header[0]->cells.size(), 16u);
    for (std::size_t c = 0; c < 16; ++c)
        EXPECT_EQ(header[0]->cells[c].text,
                  std::vector<std::string>({"Index", "Zeichen", "Anzahl", "Bin\xE4r"})[c % 4]);
    // One counter per symbol, so that a missing entry shows as 0 and a repeated one as 2, even
    // where the number of entries is right.
    std::vector<int> seen(SymbolCount, 0);
    for (const SheetRow* row : RowsOf(first, RowKind::TableRow)) {
        ASSERT_EQ(row->cells.size(), 16u);
        for (std::size_t c = 0; c < 16; c += 4) {
            // The index is read from the cell, so the order of the entries is left open here. Text
            // that is no number makes stoi throw, which fails the test.
            const int index = std::stoi(row->cells[c].text);
            ASSERT_GE(index, 1);
            ASSERT_LE(index, SymbolCount);
            // The printed index starts at 1, the slots at 0: index 1 belongs to slot 0. The range
            // is asserted first because the slot indexes both seen and the counts.
            const auto slot = static_cast<std::size_t>(index - 1);
            ++seen[slot];
            EXPECT_EQ(row->cells[c + 1].text, LabelOfSlot(index - 1));
            EXPECT_EQ(row->cells[c + 2].text, kind == SheetKind::Solution ? std::to_string(s.counts[slot]) : "");
            EXPECT_EQ(row->cells[c + 3].text, CodeOfSlot(index - 1));
            for (std::size_t k = c; k < c + 4; ++k)
                EXPECT_EQ(row->cells[k].frame, CellFrame::Box);
        }
    }
    EXPECT_EQ(seen, std::vector<int>(SymbolCount, 1));
}

TEST(Worksheet, TextsOfEveryLengthUpToTheLimit)
{
    for (Paper paper : {Paper::A4, Paper::Letter}) {
        // Taken anew for each paper, since the rows and pages hold different numbers of groups.
        const Capacity capacity = CapacityOf(paper);
        SCOPED_TRACE(paper == Paper::A4 ? "A4" : "Letter");
        // A row full and one more, the first page full and one more, and every symbol of the alphabet.
        std::string alphabet;
        for (const SymbolEntry& entry : SymbolAlphabet)
            alphabet += entry.symbol;
        // A fixed seed gives the same text on each run, so a failure can be repeated.
        std::mt19937 rng(5);
        std::string random(1234, ' ');
        for (char& c : random)
            c = CharOfSlot(static_cast<int>(rng() % SymbolCount));
        const std::vector<std::string> texts = {
            "A",
            " ",
            "HALLO WELT.",
            alphabet,
            Prose(capacity.perRow),
            Prose(capacity.perRow + 1),
            Prose(capacity.firstPage),
            Prose(capacity.firstPage + 1),
            random,
            Prose(MaxSheetSymbols),
        };
        for (const std::string& text : texts) {
            SCOPED_TRACE(std::to_string(text.size()) + " symbols: " + text.substr(0, 20));
            // Both kinds are made from one Source, so they are checked against the same bits and
            // counts.
            const Source s = SourceOf(text);
            for (SheetKind kind : {SheetKind::Exercise, SheetKind::Solution})
                CheckSheet(SheetOf(s, kind, paper), s, kind, paper);
        }
        // The page breaks fall where the capacity says.
        EXPECT_EQ(SheetOf(SourceOf(Prose(capacity.firstPage)), SheetKind::Exercise, paper).pages.size(), 1u);
        EXPECT_EQ(SheetOf(SourceOf(Prose(capacity.firstPage + 1)), SheetKind::Exercise, paper).pages.size(), 2u);
        EXPECT_GT(capacity.perRow, 10u);  // a sensible row
    }
}

// The solution is the exercise's pages with the letters and counts filled in: every cell in the
// same place, with the same face, size and frame.
TEST(Worksheet, TheSolutionHasTheExercisesPages)
{
    for (Paper paper : {Paper::A4, Paper::Letter}) {
        const Source s = SourceOf(Prose(900));
        const Worksheet exercise = SheetOf(s, SheetKind::Exercise, paper);
        const Worksheet solution = SheetOf(s, SheetKind::Solution, paper);
        ASSERT_EQ(exercise.pages.size(), solution.pages.size());
        std::size_t differing = 0;
        for (std::size_t p = 0; p < exercise.pages.size(); ++p) {
            ASSERT_EQ(exercise.pages[p].rows.size(), solution.pages[p].rows.size());
            for (std::size_t r = 0; r < exercise.pages[p].rows.size(); ++r) {
                const SheetRow& e = exercise.pages[p].rows[r];
                const SheetRow& l = solution.pages[p].rows[r];
                ASSERT_EQ(e.kind, l.kind);
                ASSERT_EQ(e.cells.size(), l.cells.size());
                for (std::size_t c = 0; c < e.cells.size(); ++c) {
                    const SheetCell& a = e.cells[c];
                    const SheetCell& b = l.cells[c];
                    EXPECT_TRUE(a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height &&
                                a.font == b.font && a.size == b.size && a.frame == b.frame && a.align == b.align);
                    if (a.text == b.text)
                        continue;
                    // A count of zero is printed as "0" and so differs from the exercise's empty
                    // cell too. For 900 symbols and the table's 32 entries the total is 1 + 900 +
                    // 32 = 933.
                    ++differing;
                    // The heading is the one text filled in on both sheets; elsewhere a difference
                    // must come from a cell the exercise leaves empty.
                    if (e.kind != RowKind::Heading) {
                        EXPECT_EQ(a.text, "");  // only what the exercise leaves empty
                        EXPECT_TRUE(e.kind == RowKind::Groups || e.kind == RowKind::TableRow);
                    }
                }
            }
        }
        // The heading, every letter (SPACE's is a blank) and every count.
        EXPECT_EQ(differing, 1 + s.symbols.size() + SymbolCount);
    }
}

TEST(Worksheet, RefusesTextsOverTheLimitAndAnEmptyCode)
{
    // At the limit a sheet of at most MaxSheetPages, on either paper.
    const Source atLimit = SourceOf(Prose(MaxSheetSymbols));
    for (Paper paper : {Paper::A4, Paper::Letter})
        EXPECT_LE(SheetOf(atLimit, SheetKind::Solution, paper).pages.size(), MaxSheetPages);
    EXPECT_NO_THROW(CheckSheetLength(MaxSheetSymbols));

    struct Case {
        Source source;
        std::string message;
    };
    // The limit and the lengths are spelled out in the messages, so a change of MaxSheetSymbols
    // means changing them here. The literals are split after \xF6 because the c that follows would
    // be read as another hex digit.
    const std::vector<Case> cases = {
        {SourceOf(Prose(MaxSheetSymbols + 1)), "Der Text ist zu lang f\xFCr ein Arbeitsblatt: h\xF6"
                                               "chstens 2000 Zeichen (nach dem Bereinigen), dieser hat 2001."},
        {SourceOf(Prose(5000)), "Der Text ist zu lang f\xFCr ein Arbeitsblatt: h\xF6"
                                "chstens 2000 Zeichen (nach dem Bereinigen), dieser hat 5000."},
        {SourceOf(""), "Kein Code f\xFCr ein Arbeitsblatt: der bereinigte Text ist leer oder noch nicht codiert."},
        // Cleaned, but not encoded yet.
        {Source{"HALLO", "", SourceOf("HALLO").counts},
         "Kein Code f\xFCr ein Arbeitsblatt: der bereinigte Text ist leer oder noch nicht codiert."},
    };
    for (const Case& c : cases) {
        for (SheetKind kind : {SheetKind::Exercise, SheetKind::Solution}) {
            // Caught by hand to compare the message; an exception of another type passes through
            // and fails the test.
            try {
                SheetOf(c.source, kind, Paper::A4);
                ADD_FAILURE() << "no refusal for " << c.source.symbols.size() << " symbols";
            } catch (const WorksheetRefused& e) {
                EXPECT_EQ(std::string(e.what()), c.message);
            }
        }
    }
    EXPECT_THROW(CheckSheetLength(MaxSheetSymbols + 1), WorksheetRefused);
}

// A code or counts of another text are the caller's mistake, not a text to refuse.
TEST(Worksheet, ACodeOrCountsOfAnotherTextAreAnError)
{
    const Source s = SourceOf("HALLO");
    Source otherCode = s;
    // Position 7 is the third bit of the second symbol, as 7 / 5 = 1 with 2 left over. The length
    // stays 25, so comparing lengths alone would miss it.
    otherCode.code[7] = otherCode.code[7] == '0' ? '1' : '0';
    Source shortCode = s;
    // One bit short, 24 for five symbols, is an error, whereas a wholly empty code is refused as
    // not encoded yet.
    shortCode.code.pop_back();
    Source otherCounts = s;
    // The counts now add up to 6 for a text of five symbols.
    ++otherCounts.counts[3];
    Source notSymbols = SourceOf("HALLO");
    // The text now reads HaLLO, while its code and counts are still those of HALLO.
    notSymbols.symbols[1] = 'a';
    for (const Source& bad : {otherCode, shortCode, otherCounts, notSymbols})
        EXPECT_THROW(SheetOf(bad, SheetKind::Solution, Paper::A4), std::invalid_argument);
}

TEST(Worksheet, PaperSizes)
{
    EXPECT_EQ(SizeOfPaper(Paper::A4).width, 210.0);
    EXPECT_EQ(SizeOfPaper(Paper::A4).height, 297.0);
    // Letter is 8.5 by 11 inches, at 25.4 mm to the inch 215.9 by 279.4 mm. The products are
    // compared with rounding allowed.
    EXPECT_DOUBLE_EQ(SizeOfPaper(Paper::Letter).width, 8.5 * 25.4);
    EXPECT_DOUBLE_EQ(SizeOfPaper(Paper::Letter).height, 11 * 25.4);
    // The same text on Letter: wider and shorter pages, so more groups to a row and fewer rows.
    const Source s = SourceOf(Prose(1500));
    // The text must be long enough for a second page on both papers, because pages[1] is read
    // below.
    const Worksheet a4 = SheetOf(s, SheetKind::Exercise, Paper::A4);
    const Worksheet letter = SheetOf(s, SheetKind::Exercise, Paper::Letter);
    // Both sides count two cells per group, so they compare without halving.
    EXPECT_GT(RowsOf(letter.pages[0], RowKind::Groups)[0]->cells.size(),
              RowsOf(a4.pages[0], RowKind::Groups)[0]->cells.size());
    EXPECT_LT(RowsOf(letter.pages[1], RowKind::Groups).size(), RowsOf(a4.pages[1], RowKind::Groups).size());
}

TEST(Worksheet, PaperOfTheLocale)
{
    // The country decides, not the language: es_US gets Letter. Its case does not matter, it ends
    // at a dot or an @, and it must match whole, so de_USA stays A4.
    const std::vector<std::pair<std::string, Paper>> locales = {
        {"en_US.UTF-8", Paper::Letter},
        {"en_US", Paper::Letter},
        {"fr_CA.UTF-8", Paper::Letter},
        {"es_MX.UTF-8", Paper::Letter},
        {"en_PH", Paper::Letter},
        {"es_US.UTF-8", Paper::Letter},
        {"en_us.utf8", Paper::Letter},
        {"es_CO@x", Paper::Letter},
        {"de_DE.UTF-8", Paper::A4},
        {"de_DE@euro", Paper::A4},
        {"en_GB.UTF-8", Paper::A4},
        {"pt_BR.UTF-8", Paper::A4},
        {"en_AU", Paper::A4},
        {"C", Paper::A4},
        {"C.UTF-8", Paper::A4},
        {"POSIX", Paper::A4},
        {"", Paper::A4},
        {"de_USA", Paper::A4},
    };
    for (const auto& [locale, paper] : locales)
        EXPECT_EQ(PaperOfLocale(locale), paper) << locale;

    struct Variables {
        const char* lcAll;
        const char* lcPaper;
        const char* lang;
        Paper paper;
    };
    // The first variable that is not empty decides, in the order lcAll, lcPaper, lang. A "C" in
    // lcAll counts as set: it gives A4 although lcPaper names en_US.
    for (const Variables& v : {
             Variables{"", "", "", Paper::A4},
             Variables{"", "", "en_US.UTF-8", Paper::Letter},
             Variables{"", "en_US.UTF-8", "de_DE.UTF-8", Paper::Letter},
             Variables{"", "de_DE.UTF-8", "en_US.UTF-8", Paper::A4},
             Variables{"de_DE.UTF-8", "en_US.UTF-8", "en_US.UTF-8", Paper::A4},
             Variables{"en_CA.UTF-8", "de_DE.UTF-8", "", Paper::Letter},
             Variables{"C", "en_US.UTF-8", "", Paper::A4},
         })
        EXPECT_EQ(PaperOfLocaleVariables(v.lcAll, v.lcPaper, v.lang), v.paper)
            << v.lcAll << " / " << v.lcPaper << " / " << v.lang;
}

}  // namespace
}  // namespace nuvik
