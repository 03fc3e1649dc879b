// The worksheet on QPainter: millimetres to the device's pixels, the design's faces in points.
#include "components/qt/sheet_painter.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include "components/qt/cp1252.h"

namespace components::qt {
namespace {

// Draws a worksheet cell by cell on any paged device, a printer or a PDF writer alike. Positions
// are millimetres from the page's corner, which PaintWorksheet turns into pixels with one factor,
// while fonts keep their size in points. SetWorksheetPage has to run before PaintWorksheet, which
// takes the page as it finds it; WriteWorksheetPdf does both in that order. Cell texts are
// Windows-1252 and are converted just before they are measured and drawn.
QString Latin1(std::string_view text) { return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())); }

// The design's face, and the free face of its metrics where that is not installed.
QFont FontOf(nuvik::FontRole role, double size)
{
    const nuvik::SheetFace face = nuvik::FaceOfRole(role);
    QFont font;
    font.setFamilies({Latin1(face.designed), Latin1(face.standIn)});
    font.setBold(face.bold);
    font.setItalic(face.italic);
    // In points, which Qt scales by the device's resolution, so perMm must not be applied here.
    font.setPointSizeF(size);
    return font;
}

void DrawCell(QPainter& painter, const nuvik::SheetCell& cell, double perMm)
{
    // At 1200 dots per inch perMm is about 47.24, so a cell at 10 mm starts at pixel 472.4.
    const QRectF rect(cell.x * perMm, cell.y * perMm, cell.width * perMm, cell.height * perMm);
    switch (cell.frame) {
    case nuvik::CellFrame::None: break;
    case nuvik::CellFrame::Box: painter.drawRect(rect); break;
    case nuvik::CellFrame::Underline: painter.drawLine(rect.bottomLeft(), rect.bottomRight()); break;
    }
    // Comes after the frame, so that an empty cell still gets its box or line.
    if (cell.text.find_first_not_of(' ') == std::string::npos)
        return;  // a blank draws nothing
    const QString text = FromCp1252(cell.text);
    painter.setFont(FontOf(cell.font, cell.size));
    // Measured for the painter's device; the screen's metrics would put centred and right-aligned
    // text in the wrong place.
    const QFontMetricsF metrics(painter.font(), painter.device());
    const double advance = metrics.horizontalAdvance(text);
    double x = rect.left() + nuvik::TextInset * perMm;
    if (cell.align == nuvik::CellAlign::Centre)
        x = rect.left() + (rect.width() - advance) / 2;
    else if (cell.align == nuvik::CellAlign::Right)
        x = rect.right() - nuvik::TextInset * perMm - advance;
    // drawText takes the baseline, not the top. With a height of 100, ascent 40 and descent 10,
    // the text starts 25 down and its baseline lies at 65.
    const double baseline =
        rect.top() + (rect.height() - (metrics.ascent() + metrics.descent())) / 2 + metrics.ascent();
    painter.drawText(QPointF(x, baseline), text);
}

}  // namespace

QString WorksheetTitle(nuvik::SheetKind kind)
{
    return FromCp1252(kind == nuvik::SheetKind::Exercise ? "NUVIK-Codierung \x96 Arbeitsblatt"
                                                         : "NUVIK-Codierung \x96 L\xF6sung");
}

void SetWorksheetPage(QPagedPaintDevice& device, const nuvik::Worksheet& sheet)
{
    // QPageSize matches the millimetres to a standard size, so a page of Letter's measures gets
    // the id that PaperOfPrinter looks for.
    device.setPageLayout(QPageLayout(QPageSize(QSizeF(sheet.size.width, sheet.size.height), QPageSize::Millimeter),
                                     QPageLayout::Portrait, QMarginsF(), QPageLayout::Millimeter));
}

bool PaintWorksheet(const nuvik::Worksheet& sheet, QPagedPaintDevice& device)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    // The page's own pixels: the device's resolution, whatever its logical one.
    const double perMm = device.logicalDpiX() / 25.4;
    QPen pen(Qt::black);
    pen.setWidthF(nuvik::FrameWidth * perMm);
    pen.setJoinStyle(Qt::MiterJoin);  // as cairo draws the PDF of the command line
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    for (std::size_t i = 0; i < sheet.pages.size(); ++i) {
        // The first page is there once the painter has begun, so three pages need two calls.
        if (i > 0 && !device.newPage())
            return false;
        for (const nuvik::SheetRow& row : sheet.pages[i].rows)
            for (const nuvik::SheetCell& cell : row.cells)
                DrawCell(painter, cell, perMm);
    }
    // For a PDF, ending the painter writes the rest of the file, so its result counts as well.
    return painter.end();
}

bool WriteWorksheetPdf(const nuvik::Worksheet& sheet, QIODevice& out)
{
    QPdfWriter writer(&out);
    writer.setTitle(WorksheetTitle(sheet.kind));
    writer.setCreator(QStringLiteral("NUVIK-Codierung vereinfacht"));
    writer.setResolution(1200);
    SetWorksheetPage(writer, sheet);
    return PaintWorksheet(sheet, writer);
}

}  // namespace components::qt
