// A worksheet drawn by QPainter: on a printer, a print preview's pages, or a PDF file.
#pragma once

#include <QString>

#include "core/worksheet.h"

class QIODevice;
class QPagedPaintDevice;

namespace components::qt {

// The worksheet's title, as a PDF's or a print job's name: "NUVIK-Codierung – Arbeitsblatt".
QString WorksheetTitle(nuvik::SheetKind kind);

// The device's page layout for the sheet's paper, full page, no margins.
void SetWorksheetPage(QPagedPaintDevice& device, const nuvik::Worksheet& sheet);

// Draws every page of the sheet on a device whose page layout SetWorksheetPage set, starting a
// new page after each but the last. False when the device cannot be painted on.
bool PaintWorksheet(const nuvik::Worksheet& sheet, QPagedPaintDevice& device);

// Writes the sheet as PDF (QPdfWriter) to `out`; false when it cannot be drawn.
bool WriteWorksheetPdf(const nuvik::Worksheet& sheet, QIODevice& out);

}  // namespace components::qt
