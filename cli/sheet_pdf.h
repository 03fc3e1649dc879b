// A worksheet's description drawn as a PDF document, with cairo.
#pragma once

#include <string>

#include "core/worksheet.h"

namespace nuvik::cli {

// The PDF's bytes: a page of the sheet's size for each of its pages, every cell's frame and text
// in black, each role in its Liberation face (embedded, in subsets). A face that fontconfig does
// not find is a CommandError that names its package.
std::string WorksheetPdf(const Worksheet& sheet);

// Gives back what cairo and fontconfig keep for the faces between PDFs, so that a leak checker
// finds nothing at the program's end; the next PDF finds and loads its faces anew.
void ReleaseFaces();

}  // namespace nuvik::cli
