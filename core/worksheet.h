// A worksheet for a class, described with no toolkit: its pages, their rows and cells, in millimetres.
//
// How a renderer draws it: a page of `size` for each page; for each cell of each row, its frame
// (Box: the outline of its rectangle, Underline: its bottom edge; FrameWidth wide, centred on the
// edge), then its text unless it is blank, in FaceOfRole(font) at `size` points: Left from
// x + TextInset, Right up to x + width - TextInset, Centre by the text's advance; the baseline at
// y + (height - (ascent + descent)) / 2 + ascent, with the face's ascent and descent at that size.
// - cairo (nuvik sheet, cli/sheet_pdf.cpp): the PDF surface scaled by 72 / 25.4 to millimetres.
// - QPainter on a QPdfWriter or QPrinter: the page size as a QPageSize in millimetres, positions
//   times resolution() / 25.4, QFont(designed or standIn, bold, italic) with setPointSizeF(size)
//   and QFontMetricsF for the advance, ascent and descent.
// - HTML and CSS for print: a block per page, `size` in mm, with `@page { size: W H; margin: 0 }`
//   and a page break after each; a block per cell, absolutely placed in mm, font-size in pt,
//   line-height the cell's height (which centres the line as above), text-align, and a
//   FrameWidth black border (Box) or bottom border (Underline); CSS lays a border inside the box,
//   half its width off the edge that cairo centres it on.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/symbol_tally.h"

namespace nuvik {

// The exercise ("Arbeitsblatt") leaves the letters and counts to the class; the solution
// ("Lösung") is the same pages with them filled in.
enum class SheetKind { Exercise, Solution };

enum class Paper { A4, Letter };

struct PageSize {
    double width;   // mm
    double height;  // mm
};

constexpr PageSize SizeOfPaper(Paper paper)
{
    return paper == Paper::A4 ? PageSize{210.0, 297.0} : PageSize{215.9, 279.4};
}

// The paper of a locale's name ("en_US.UTF-8", "fr_CA", "de_DE@euro"): Letter in the territories
// whose locales glibc gives Letter paper (LC_PAPER), A4 everywhere else, also for "C" and "POSIX".
Paper PaperOfLocale(std::string_view locale);

// The paper of the locale that LC_PAPER takes, by POSIX's order: LC_ALL, else LC_PAPER, else LANG,
// the first that is set and not empty; A4 when none is.
Paper PaperOfLocaleVariables(std::string_view lcAll, std::string_view lcPaper, std::string_view lang);
Paper PaperOfEnvironment();

// What a text is set in; a renderer maps a role to a face: FaceOfRole.
enum class FontRole { Heading, Body, Code, Table };

struct SheetFace {
    std::string_view designed;  // the design's face
    std::string_view standIn;   // the free face of the same metrics (Debian's fonts-liberation2)
    bool bold;
    bool italic;
};

constexpr SheetFace FaceOfRole(FontRole role)
{
    switch (role) {
    case FontRole::Heading: return {"Times New Roman", "Liberation Serif", true, true};
    case FontRole::Body: return {"Arial", "Liberation Sans", false, false};
    case FontRole::Code:
    case FontRole::Table: break;
    }
    return {"Courier New", "Liberation Mono", true, false};
}

// None: only the text. Box: a frame round the cell. Underline: a line along its bottom edge,
// to write on.
enum class CellFrame { None, Box, Underline };

enum class CellAlign { Left, Centre, Right };

// Left and right aligned texts keep this far from their cell's edge; centred ones are centred.
inline constexpr double TextInset = 1.0;  // mm

// One box of the page, in millimetres from the page's top left corner. Its text is one line in
// Windows-1252, never wider than the cell, and stands in the middle of the cell's height: the
// line's ascent and descent, as the face gives them at `size`, centred between top and bottom.
// Everything is black on white, with lines FrameWidth wide: no colour, no grey, so that the
// sheet copies well.
struct SheetCell {
    double x;
    double y;
    double width;
    double height;
    std::string text;
    FontRole font;
    double size;  // pt
    CellAlign align;
    CellFrame frame;
};

inline constexpr double FrameWidth = 0.3;  // mm

// What a row holds; its cells lie within its top and height.
enum class RowKind {
    Heading,      // the sheet's title
    NameLine,     // Name: ____ Datum: ____
    Instruction,  // one line of what to do
    Caption,      // the caption over the code table or the code
    TableHeader,  // the code table's column headings, for each of its blocks
    TableRow,     // one row of each block of the code table: Index, Zeichen, Anzahl, Binär
    Groups,       // groups of five bits, each over its letter's box
    PageNumber,   // Seite i von n
};

// A row of groups holds, for each group from `firstSymbol` on, two cells in turn: the group's
// five bits (Code), and under it the box for its letter, empty on the exercise and holding the
// symbol on the solution (a blank box for SPACE). A group never spans two rows, and a row never
// two pages. A table row holds, for each block, the cells Index, Zeichen, Anzahl, Binär; Anzahl
// is an empty box on the exercise.
struct SheetRow {
    RowKind kind;
    double y;       // mm
    double height;  // mm
    std::vector<SheetCell> cells;
    std::size_t firstSymbol = 0;  // Groups only
};

struct SheetPage {
    std::vector<SheetRow> rows;  // top to bottom
};

struct Worksheet {
    SheetKind kind;
    Paper paper;
    PageSize size;
    std::vector<SheetPage> pages;
};

// The longest cleaned text a worksheet takes, and the most pages it may need for that on either
// paper: some 390 groups fit on a page, 235 on the first beside the code table (the sample text's
// 1 793 take 5 pages).
inline constexpr std::size_t MaxSheetSymbols = 2000;
inline constexpr std::size_t MaxSheetPages = 6;

// A text the worksheet refuses: what() says why, in German (Windows-1252, as the system's texts).
class WorksheetRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Refuses a cleaned text of more than MaxSheetSymbols symbols, with a message that names the
// limit and the text's count.
void CheckSheetLength(std::size_t symbols);

// The worksheet of a cleaned text (`symbols`: symbols only), its code (`code`: '0' and '1', five
// per symbol, as the encoder writes it) and the counts of its symbols. An empty code (no text, or
// none encoded yet) and a text longer than MaxSheetSymbols are refused (WorksheetRefused); a code
// or counts that are not those of `symbols` are a caller's error (std::invalid_argument).
Worksheet MakeWorksheet(std::string_view symbols, std::string_view code, const SymbolCounters& counts, SheetKind kind,
                        Paper paper);

}  // namespace nuvik
