// The worksheet's text from the input, its PDF, and the PDF written whole or not at all.
#include "cli/sheet_command.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

#include "core/bit_encoder.h"
#include "core/file_reading.h"
#include "core/input_cleaning.h"
#include "core/symbol_tally.h"
#include "core/utf8.h"
#include "core/worksheet.h"

#include "cli/output_sink.h"
#include "cli/sheet_pdf.h"

namespace nuvik::cli {
namespace {

CommandError NotWritten(const std::string& path, int error)
{
    return CommandError{path + ": " + (error == ENOENT ? std::string("Verzeichnis nicht gefunden") : ReasonOf(error)),
                        1};
}

// Writes `bytes` to a new file beside `path` and renames it to `path`; on any failure the new
// file is removed again, and a file that stood at `path` stays as it was.
void WriteWhole(const std::string& path, std::string_view bytes)
{
    const std::filesystem::path target(path);
    struct stat info {};
    if (target.filename().empty() || (::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)))
        throw NotWritten(path, EISDIR);
    std::string name = ".";
    name += target.filename().string();
    name += ".XXXXXX";
    std::string temporary = (target.parent_path() / name).string();
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        throw NotWritten(path, errno);
    int error = 0;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    if (::fchmod(fd, 0666 & ~mask) != 0)
        error = errno;
    for (std::size_t done = 0; error == 0 && done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno != EINTR)
            error = errno;
        else if (n > 0)
            done += static_cast<std::size_t>(n);
    }
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && std::rename(temporary.c_str(), path.c_str()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(temporary.c_str());
        throw NotWritten(path, error);
    }
}

}  // namespace

void RunSheet(const Options& options)
{
    InputSource input = InputSource::Open(options.file);
    input.Check(options.encoding);
    // Only as much of the cleaned text is kept as a sheet takes; the rest is counted, for the message.
    std::string symbols, piece;
    std::size_t total = 0;
    input.ForEachPiece(options.encoding, [&](std::string_view raw) {
        piece.clear();
        AppendCleaned(raw, piece);
        total += piece.size();
        if (symbols.size() <= MaxSheetSymbols)
            symbols += std::string_view(piece).substr(0, MaxSheetSymbols + 1 - symbols.size());
    });
    std::string pdf;
    try {
        CheckSheetLength(total);
        // The count and the code as the window's clean and generate make them.
        SymbolCounters counts{};
        CountSymbols(symbols, symbols.size(), counts);
        std::string code;
        EncodeText(symbols, symbols.size(), code, nullptr);
        const Worksheet sheet =
            MakeWorksheet(symbols, code, counts, options.solution ? SheetKind::Solution : SheetKind::Exercise,
                          options.paper.value_or(PaperOfEnvironment()));
        struct Release {
            ~Release() { ReleaseFaces(); }
        } release;
        pdf = WorksheetPdf(sheet);
    } catch (const WorksheetRefused& refused) {
        std::string message;
        AppendUtf8(refused.what(), message);
        throw CommandError{message, 1};
    }
    if (options.output == "-") {
        OutputSink out(Encoding::Utf8);
        out.Bytes(pdf);
        out.Flush();
        return;
    }
    WriteWhole(options.output, pdf);
}

}  // namespace nuvik::cli
