// Times nuvik sheet: 30 texts of German prose from a few words to the longest a sheet takes, each
// made into the exercise and the solution by the program, one after the other, in rounds (the
// best round counts), beside nuvik encode of the same texts, the floor of a run's start and
// reading; and in this process, the description and the PDF of the longest text on their own.
// Usage: sheet_bench PATH_TO_NUVIK [WORK_DIR]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "core/bit_encoder.h"
#include "core/input_cleaning.h"
#include "core/symbol_tally.h"
#include "core/utf8.h"
#include "core/worksheet.h"

#include "cli/sheet_pdf.h"

#include "bench/bench_texts.h"
#include "bench/timing.h"

extern char** environ;

namespace {

using nuvik::bench::Clock;
using nuvik::bench::MillisecondsSince;

constexpr int Texts = 30;
constexpr int Rounds = 5;

// Runs a command with its output to /dev/null; false if it failed.
bool Run(std::vector<std::string> command)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (std::string& a : command)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    int status = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0)
        ::waitpid(pid, &status, 0);
    posix_spawn_file_actions_destroy(&actions);
    return status == 0;
}

// Text `i` of 30: German prose of 40 to some 1 650 bytes, cut so that its clean stays within
// the sheet's limit, each starting elsewhere in the paragraph.
std::string TextNumber(int i)
{
    const std::string prose = nuvik::bench::GermanText(4000);
    const std::size_t start = static_cast<std::size_t>(i * 37) % 200;
    std::size_t length = 40 + static_cast<std::size_t>(i) * 56;
    for (;; length -= 10) {
        std::string cleaned;
        nuvik::AppendCleaned(std::string_view(prose).substr(start, length), cleaned);
        if (cleaned.size() <= nuvik::MaxSheetSymbols)
            break;
    }
    std::string utf8;
    nuvik::AppendUtf8(std::string_view(prose).substr(start, length), utf8);
    return utf8;
}

struct Figures {
    double best = 1e300;  // ms per text, of the best round
    std::vector<double> runs;
};

void Report(const char* what, Figures& f)
{
    std::sort(f.runs.begin(), f.runs.end());
    std::printf("%-28s %7.2f ms per text (best round)   median %6.2f, fastest %6.2f, slowest %6.2f ms\n", what, f.best,
                f.runs[f.runs.size() / 2], f.runs.front(), f.runs.back());
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PATH_TO_NUVIK [WORK_DIR]\n", argv[0]);
        return 2;
    }
    const std::string nuvik = argv[1];
    const std::filesystem::path dir =
        std::filesystem::path(argc > 2 ? argv[2] : std::filesystem::temp_directory_path()) / "nuvik_sheet_bench";
    std::filesystem::create_directories(dir);
    std::vector<std::string> inputs;
    std::size_t shortest = ~std::size_t{0}, longest = 0;
    for (int i = 0; i < Texts; ++i) {
        const std::string text = TextNumber(i);
        inputs.push_back((dir / ("text" + std::to_string(i) + ".txt")).string());
        std::ofstream(inputs.back(), std::ios::binary) << text;
        shortest = std::min(shortest, text.size());
        longest = std::max(longest, text.size());
    }
    const std::string pdf = (dir / "blatt.pdf").string();
    std::printf("nuvik sheet: %d texts of %zu to %zu bytes, %d rounds\n", Texts, shortest, longest, Rounds);

    Figures exercise, solution, encode;
    for (int round = 0; round < Rounds; ++round) {
        for (auto [figures, args] : {std::pair{&exercise, std::vector<std::string>{"sheet", "-o", pdf}},
                                     std::pair{&solution, std::vector<std::string>{"sheet", "--solution", "-o", pdf}},
                                     std::pair{&encode, std::vector<std::string>{"encode", "--groups"}}}) {
            const auto start = Clock::now();
            for (const std::string& input : inputs) {
                std::vector<std::string> command = {nuvik};
                command.insert(command.end(), args.begin(), args.end());
                command.push_back(input);
                const auto one = Clock::now();
                if (!Run(command)) {
                    std::fprintf(stderr, "failed: %s %s %s\n", nuvik.c_str(), args[0].c_str(), input.c_str());
                    return 1;
                }
                figures->runs.push_back(MillisecondsSince(one));
            }
            figures->best = std::min(figures->best, MillisecondsSince(start) / Texts);
        }
    }
    Report("sheet (the exercise)", exercise);
    Report("sheet --solution", solution);
    Report("encode --groups (the floor)", encode);

    // The longest text in this process: its description, and its PDF from the description.
    std::string symbols;
    nuvik::AppendCleaned(nuvik::bench::GermanText(4000), symbols);
    symbols.resize(nuvik::MaxSheetSymbols);
    std::string code;
    nuvik::AppendCodes(symbols, code);
    nuvik::SymbolCounters counts{};
    nuvik::CountSymbols(symbols, symbols.size(), counts);
    double describe = 1e300, draw = 1e300;
    std::size_t bytes = 0, pages = 0;
    for (int round = 0; round < 20; ++round) {
        auto start = Clock::now();
        const nuvik::Worksheet sheet =
            nuvik::MakeWorksheet(symbols, code, counts, nuvik::SheetKind::Solution, nuvik::Paper::A4);
        describe = std::min(describe, MillisecondsSince(start));
        start = Clock::now();
        bytes = nuvik::cli::WorksheetPdf(sheet).size();
        draw = std::min(draw, MillisecondsSince(start));
        pages = sheet.pages.size();
    }
    std::printf("%zu symbols, the solution on A4 (%zu pages, %zu KB): the description %.3f ms, its PDF %.2f ms "
                "(best of 20)\n",
                symbols.size(), pages, bytes / 1000, describe, draw);
    std::filesystem::remove_all(dir);
    return 0;
}
