// The window's print preview of a worksheet, with the choice of exercise or solution, and the
// saving of one as a PDF file named in the system's file dialog.
#pragma once

#include "core/worksheet.h"

class QWidget;

namespace components {
class TForm;
}

namespace components::qt {

// Opens the print preview of the form's worksheet, the exercise first; from it the user prints
// or saves either sheet. A text too long for a sheet gets the form's message instead.
void PreviewWorksheet(TForm& form, QWidget* parent);

// Asks for a file in the file dialog, whose types choose exercise or solution (`kind` first),
// and writes the sheet there whole, or leaves the file as it was and says why.
void SaveWorksheetAs(TForm& form, QWidget* parent, nuvik::SheetKind kind = nuvik::SheetKind::Exercise);

}  // namespace components::qt
