// The worksheet as blocks of the page, for print: the sizes in the description's millimetres and
// points, so that the browser lays the sheet out as cairo draws it for nuvik sheet.
#include "components/web/sheet_print.h"

#include <cstdio>
#include <string>

#include "components/web/css_values.h"
#include "components/web/web_text.h"

namespace components::web {
namespace {

std::string Number(double value, const char* unit)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.3f%s", value, unit);
    return text;
}

std::string Mm(double value) { return Number(value, "mm"); }

// The row's kind names its block, for the style sheet and the tests.
const char* KindName(nuvik::RowKind kind)
{
    switch (kind) {
    case nuvik::RowKind::Heading: return "heading";
    case nuvik::RowKind::NameLine: return "name-line";
    case nuvik::RowKind::Instruction: return "instruction";
    case nuvik::RowKind::Caption: return "caption";
    case nuvik::RowKind::TableHeader: return "table-header";
    case nuvik::RowKind::TableRow: return "table-row";
    case nuvik::RowKind::Groups: return "groups";
    case nuvik::RowKind::PageNumber: return "page-number";
    }
    return "";
}

const char* FrameClass(nuvik::CellFrame frame)
{
    switch (frame) {
    case nuvik::CellFrame::None: return "sheet-cell";
    case nuvik::CellFrame::Box: return "sheet-cell box";
    case nuvik::CellFrame::Underline: return "sheet-cell underline";
    }
    return "sheet-cell";
}

const char* AlignOf(nuvik::CellAlign align)
{
    switch (align) {
    case nuvik::CellAlign::Left: return "left";
    case nuvik::CellAlign::Centre: return "center";
    case nuvik::CellAlign::Right: return "right";
    }
    return "left";
}

// The cell's box and its one line: line-height the cell's height centres the face's ascent and
// descent in it, as the description asks; the frame is the style sheet's (.box, .underline).
std::string CellStyle(const nuvik::SheetCell& cell)
{
    const nuvik::SheetFace face = nuvik::FaceOfRole(cell.font);
    return "left:" + Mm(cell.x) + ";top:" + Mm(cell.y) + ";width:" + Mm(cell.width) + ";height:" + Mm(cell.height) +
           ";font:" + (face.italic ? "italic " : "") + (face.bold ? "bold " : "") + Number(cell.size, "pt") + "/" +
           Mm(cell.height) + " " + CssFamilyOfStandIn(face.standIn) + ";text-align:" + AlignOf(cell.align);
}

}  // namespace

void DrawWorksheet(const nuvik::Worksheet& sheet, val sheetElement, val paperStyle)
{
    const std::string width = Mm(sheet.size.width);
    const std::string height = Mm(sheet.size.height);
    paperStyle.set("textContent", "@page { size: " + width + " " + height + "; margin: 0; }");
    sheetElement.set("textContent", std::string());
    SetStyle(sheetElement, "--sheet-frame", Mm(nuvik::FrameWidth));
    SetStyle(sheetElement, "--sheet-inset", Mm(nuvik::TextInset));
    sheetElement["dataset"].set("kind",
                                std::string(sheet.kind == nuvik::SheetKind::Solution ? "solution" : "exercise"));
    for (const nuvik::SheetPage& page : sheet.pages) {
        val block = MakeElement("div", val::undefined(), "sheet-page");
        SetStyle(block, "width", width);
        SetStyle(block, "height", height);
        for (const nuvik::SheetRow& row : page.rows) {
            val rowBlock = MakeElement("div", block, "sheet-row");
            rowBlock["dataset"].set("kind", std::string(KindName(row.kind)));
            for (const nuvik::SheetCell& cell : row.cells) {
                val cellBlock = MakeElement("div", rowBlock, FrameClass(cell.frame));
                cellBlock["style"].set("cssText", CellStyle(cell));
                if (!cell.text.empty())
                    cellBlock.set("textContent", Utf8OfCp1252(cell.text));
            }
        }
        // Put in whole, so that the page lays it out once.
        sheetElement.call<void>("appendChild", block);
    }
}

}  // namespace components::web
