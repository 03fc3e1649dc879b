// nuvik sheet: a worksheet of the input as a PDF file.
#pragma once

#include "cli/commands.h"

namespace nuvik::cli {

// Reads, cleans and encodes the input as the window does, and writes the worksheet (the solution
// with options.solution) to options.output, "-" for standard output. The file appears only once
// it is whole: it is written next to its place under another name and then renamed, and a
// failure leaves nothing of it. Throws CommandError on bad input, a refused text or a file that
// cannot be written.
void RunSheet(const Options& options);

}  // namespace nuvik::cli
