// The commands of nuvik, each on the core's rules.
#pragma once

#include <optional>
#include <string>

#include "core/worksheet.h"

#include "cli/input_source.h"

namespace nuvik::cli {

enum class TableFormat { Text, Csv, Json };

struct Options {
    std::string file;  // empty or "-": standard input
    Encoding encoding = Encoding::Utf8;
    bool steps = false;
    bool groups = false;
    bool json = false;
    TableFormat format = TableFormat::Text;
    std::string output;  // sheet: the PDF file, "-" for standard output
    bool solution = false;
    std::optional<Paper> paper;  // none: the locale's
};

// Each writes its result to standard output and throws CommandError on bad input.
void RunClean(const Options& options);
void RunCount(const Options& options);
void RunEncode(const Options& options);
void RunGroup(const Options& options);
void RunDecode(const Options& options);
void RunMap(const Options& options);
void RunStats(const Options& options);
void RunTable(const Options& options);

}  // namespace nuvik::cli
