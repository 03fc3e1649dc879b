// The worksheet's pages: the heading, the name line, what to do, the code table, and the code in
// rows of groups over their letters' boxes, with the page numbers at the foot.
#include "core/worksheet.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <iterator>

#include "core/symbol_alphabet.h"

namespace nuvik {
namespace {

// The page's margins, and the foot's row with the page number.
constexpr double Margin = 10.0;
constexpr double FootHeight = 5.0;
constexpr double FootGap = 1.5;  // between the last row of groups and the foot

// A group: its five bits (9 pt of the monospaced face are 9.53 mm wide) over its letter's box, a
// little apart from the next group; the rows a little apart from each other.
constexpr double GroupWidth = 9.6;
constexpr double GroupGap = 1.3;
constexpr double CodeHeight = 4.0;
constexpr double BoxHeight = 6.5;
constexpr double RowGap = 1.0;
constexpr double CodeSize = 9.0;
constexpr double LetterSize = 12.0;

// The code table: four blocks of eight rows side by side, each with the columns Index, Zeichen,
// Anzahl and Binär.
constexpr int TableBlocks = 4;
constexpr int TableRows = SymbolCount / TableBlocks;
constexpr double TableColumns[] = {9.0, 12.0, 12.0, 12.0};
constexpr double TableBlockGap = 2.0;
constexpr double TableRowHeight = 5.0;
constexpr double TableSize = 9.0;
constexpr double TableHeaderSize = 8.0;

constexpr std::string_view ExerciseHeading = "NUVIK-Codierung \x96 Arbeitsblatt";
constexpr std::string_view SolutionHeading = "NUVIK-Codierung \x96 L\xF6sung";
constexpr std::string_view Instructions[] = {
    "Schreibe unter jede F\xFCnfer-Gruppe das Zeichen, f\xFCr das sie steht (siehe Codetabelle).",
    "Unter 00000 (SPACE) bleibt das K\xE4stchen leer.",
    "Z\xE4hle, wie oft jedes Zeichen vorkommt, und trage es in die Spalte Anzahl ein.",
};
constexpr std::string_view TableHeadings[] = {"Index", "Zeichen", "Anzahl", "Bin\xE4r"};

SheetCell Cell(double x, double y, double width, double height, std::string text, FontRole font, double size,
               CellAlign align = CellAlign::Left, CellFrame frame = CellFrame::None)
{
    return {x, y, width, height, std::move(text), font, size, align, frame};
}

// Where the parts of a page go on a paper.
struct Layout {
    explicit Layout(PageSize page)
        : size(page), width(page.width - 2 * Margin),
          groupsPerRow(static_cast<std::size_t>((width + GroupGap) / (GroupWidth + GroupGap))),
          foot(page.height - Margin - FootHeight), bottom(foot - FootGap)
    {
    }

    PageSize size;
    double width;  // between the margins
    std::size_t groupsPerRow;
    double foot;    // the top of the page number's row
    double bottom;  // no row of groups reaches below this
};

// The heading, the name line, what to do and the code table: the top of the first page. Returns
// where the rows of groups begin.
double AddFirstPageTop(SheetPage& page, const Layout& layout, SheetKind kind, const SymbolCounters& counts)
{
    const double left = Margin;
    const double right = Margin + layout.width;
    double y = Margin;
    const auto row = [&](RowKind rowKind, double height) -> SheetRow& {
        page.rows.push_back({rowKind, y, height, {}});
        return page.rows.back();
    };

    row(RowKind::Heading, 10.0)
        .cells.push_back(Cell(left, y, layout.width, 10.0,
                              std::string(kind == SheetKind::Exercise ? ExerciseHeading : SolutionHeading),
                              FontRole::Heading, 18.0));
    y += 13.0;

    SheetRow& name = row(RowKind::NameLine, 8.0);
    name.cells.push_back(Cell(left, y, 14.0, 8.0, "Name:", FontRole::Body, 11.0));
    name.cells.push_back(
        Cell(left + 14.0, y, 96.0, 8.0, "", FontRole::Body, 11.0, CellAlign::Left, CellFrame::Underline));
    name.cells.push_back(Cell(left + 114.0, y, 16.0, 8.0, "Datum:", FontRole::Body, 11.0));
    name.cells.push_back(Cell(left + 130.0, y, right - (left + 130.0), 8.0, "", FontRole::Body, 11.0, CellAlign::Left,
                              CellFrame::Underline));
    y += 11.0;

    for (std::string_view line : Instructions) {
        row(RowKind::Instruction, 5.0)
            .cells.push_back(Cell(left, y, layout.width, 5.0, std::string(line), FontRole::Body, 10.0));
        y += 5.0;
    }
    y += 2.0;

    row(RowKind::Caption, 6.0)
        .cells.push_back(Cell(left, y, layout.width, 6.0, "Codetabelle", FontRole::Heading, 13.0));
    y += 6.0;

    // Each row of the table holds a row of every block: the header, then slots r, r + 8, r + 16, r + 24.
    for (int r = -1; r < TableRows; ++r) {
        SheetRow& line = row(r < 0 ? RowKind::TableHeader : RowKind::TableRow, TableRowHeight);
        for (int block = 0; block < TableBlocks; ++block) {
            double x = left;
            for (int b = 0; b < block; ++b)
                x += TableColumns[0] + TableColumns[1] + TableColumns[2] + TableColumns[3] + TableBlockGap;
            const int slot = block * TableRows + r;
            for (int column = 0; column < 4; ++column) {
                std::string text;
                if (r < 0)
                    text = TableHeadings[column];
                else if (column == 0)
                    text = std::to_string(RowOfSlot(slot));
                else if (column == 1)
                    text = LabelOfSlot(slot);
                else if (column == 2 && kind == SheetKind::Solution)
                    text = CountTextOfRow(counts, RowOfSlot(slot));
                else if (column == 3)
                    text = CodeOfSlot(slot);
                line.cells.push_back(Cell(x, y, TableColumns[column], TableRowHeight, std::move(text),
                                          r < 0 ? FontRole::Body : FontRole::Table, r < 0 ? TableHeaderSize : TableSize,
                                          CellAlign::Centre, CellFrame::Box));
                x += TableColumns[column];
            }
        }
        y += TableRowHeight;
    }
    y += 3.0;

    row(RowKind::Caption, 6.0)
        .cells.push_back(Cell(left, y, layout.width, 6.0, "Code in F\xFCnfer-Gruppen", FontRole::Heading, 13.0));
    return y + 7.0;
}

// The symbols' groups from `first` on, in rows from `top` down as far as the page takes them.
// Returns the first symbol left for the next page.
std::size_t AddGroupRows(SheetPage& page, const Layout& layout, double top, std::string_view symbols,
                         std::string_view code, std::size_t first, SheetKind kind)
{
    for (double y = top; first < symbols.size() && y + CodeHeight + BoxHeight <= layout.bottom;
         y += CodeHeight + BoxHeight + RowGap) {
        SheetRow row{RowKind::Groups, y, CodeHeight + BoxHeight, {}, first};
        const std::size_t end = std::min(symbols.size(), first + layout.groupsPerRow);
        for (std::size_t symbol = first; symbol < end; ++symbol) {
            const double x = Margin + static_cast<double>(symbol - first) * (GroupWidth + GroupGap);
            row.cells.push_back(Cell(x, y, GroupWidth, CodeHeight, std::string(code.substr(5 * symbol, 5)),
                                     FontRole::Code, CodeSize, CellAlign::Centre));
            row.cells.push_back(Cell(x, y + CodeHeight, GroupWidth, BoxHeight,
                                     kind == SheetKind::Solution ? std::string(1, symbols[symbol]) : std::string(),
                                     FontRole::Code, LetterSize, CellAlign::Centre, CellFrame::Box));
        }
        page.rows.push_back(std::move(row));
        first = end;
    }
    return first;
}

// Whether `code` and `counts` are those of `symbols`.
void CheckSource(std::string_view symbols, std::string_view code, const SymbolCounters& counts)
{
    if (code.size() != 5 * symbols.size())
        throw std::invalid_argument("worksheet: the code is not five bits per symbol");
    for (std::size_t i = 0; i < symbols.size(); ++i) {
        const int slot = SlotOfChar(static_cast<unsigned char>(symbols[i]));
        if (slot == NoSlot || code.substr(5 * i, 5) != CodeOfSlot(slot))
            throw std::invalid_argument("worksheet: the code is not the code of the text at symbol " +
                                        std::to_string(i));
    }
    SymbolCounters recounted{};
    CountSymbols(symbols, symbols.size(), recounted);
    if (recounted != counts)
        throw std::invalid_argument("worksheet: the counts are not those of the text");
}

}  // namespace

Paper PaperOfLocale(std::string_view locale)
{
    const std::size_t underscore = locale.find('_');
    if (underscore == std::string_view::npos)
        return Paper::A4;
    std::string territory(locale.substr(underscore + 1, locale.find_first_of(".@", underscore) - underscore - 1));
    for (char& c : territory)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // glibc's locales of Letter paper, by territory.
    static constexpr std::string_view LetterTerritories[] = {"BO", "CA", "CL", "CO", "CR", "GT", "MX",
                                                             "NI", "PA", "PH", "PR", "SV", "US", "VE"};
    return std::find(std::begin(LetterTerritories), std::end(LetterTerritories), territory) !=
                   std::end(LetterTerritories)
               ? Paper::Letter
               : Paper::A4;
}

Paper PaperOfLocaleVariables(std::string_view lcAll, std::string_view lcPaper, std::string_view lang)
{
    for (std::string_view name : {lcAll, lcPaper, lang})
        if (!name.empty())
            return PaperOfLocale(name);
    return Paper::A4;
}

Paper PaperOfEnvironment()
{
    const auto variable = [](const char* name) {
        const char* value = std::getenv(name);
        return std::string_view(value != nullptr ? value : "");
    };
    return PaperOfLocaleVariables(variable("LC_ALL"), variable("LC_PAPER"), variable("LANG"));
}

void CheckSheetLength(std::size_t symbols)
{
    if (symbols > MaxSheetSymbols)
        throw WorksheetRefused("Der Text ist zu lang f\xFCr ein Arbeitsblatt: h\xF6"
                               "chstens " +
                               std::to_string(MaxSheetSymbols) + " Zeichen (nach dem Bereinigen), dieser hat " +
                               std::to_string(symbols) + ".");
}

Worksheet MakeWorksheet(std::string_view symbols, std::string_view code, const SymbolCounters& counts, SheetKind kind,
                        Paper paper)
{
    CheckSheetLength(symbols.size());
    if (code.empty())
        throw WorksheetRefused(
            "Kein Code f\xFCr ein Arbeitsblatt: der bereinigte Text ist leer oder noch nicht codiert.");
    CheckSource(symbols, code, counts);

    const Layout layout(SizeOfPaper(paper));
    Worksheet sheet{kind, paper, layout.size, {}};
    std::size_t next = 0;
    while (next < symbols.size()) {
        SheetPage& page = sheet.pages.emplace_back();
        const double top = sheet.pages.size() == 1 ? AddFirstPageTop(page, layout, kind, counts) : Margin;
        next = AddGroupRows(page, layout, top, symbols, code, next, kind);
    }
    const std::string count = std::to_string(sheet.pages.size());
    for (std::size_t i = 0; i < sheet.pages.size(); ++i)
        sheet.pages[i].rows.push_back(
            {RowKind::PageNumber,
             layout.foot,
             FootHeight,
             {Cell(Margin, layout.foot, layout.width, FootHeight, "Seite " + std::to_string(i + 1) + " von " + count,
                   FontRole::Body, 9.0, CellAlign::Centre)}});
    return sheet;
}

}  // namespace nuvik
