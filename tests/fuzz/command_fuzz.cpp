// nuvik's commands on arbitrary input, run in this process as the program
// runs them: the exit code is 0, 1 or 2; a failure writes nothing to standard
// output; a success ends its output with a line break; and the same input
// gives the same output and the same message by file and by pipe.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <sys/mman.h>
#include <unistd.h>

#include "cli/commands.h"

#include "tests/fuzz/fuzz_check.h"

using namespace nuvik::cli;
using nuvik::fuzz::Expect;

namespace {

struct Run {
    int exitCode = 0;
    std::string out;
    std::string message;
    bool operator==(const Run&) const = default;
};

struct Command {
    void (*run)(const Options&);
    bool steps, groups, csv, json, takesFile;
};

constexpr Command Commands[] = {
    {RunClean, true, false, false, false, true},   {RunCount, false, false, true, true, true},
    {RunEncode, true, true, false, false, true},   {RunGroup, false, false, false, false, true},
    {RunDecode, false, false, false, false, true}, {RunStats, false, false, false, true, true},
    {RunTable, false, false, true, true, false},
};

int MemoryFile(const char* name)
{
    const int fd = ::memfd_create(name, 0);
    if (fd < 0)
        nuvik::fuzz::Fail("memfd_create");
    return fd;
}

std::string Contents(int fd)
{
    std::string bytes(static_cast<std::size_t>(::lseek(fd, 0, SEEK_END)), '\0');
    if (::pread(fd, bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size()))
        nuvik::fuzz::Fail("reading the output back");
    return bytes;
}

// Runs a command with standard output in a memory file, as main does: a
// command's failure gives its exit code, any other failure 1.
Run RunCommand(const Command& command, const Options& options)
{
    std::fflush(stdout);
    const int out = MemoryFile("stdout");
    const int saved = ::dup(1);
    ::dup2(out, 1);
    Run run;
    try {
        command.run(options);
    } catch (const CommandError& e) {
        run.exitCode = e.exitCode;
        run.message = e.what();
    } catch (const std::exception& e) {
        run.exitCode = 1;
        run.message = e.what();
    }
    std::fflush(stdout);
    ::dup2(saved, 1);
    ::close(saved);
    run.out = Contents(out);
    ::close(out);
    return run;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2 || size > 60000)  // within a pipe's buffer
        return 0;
    const Command& command = Commands[data[0] % std::size(Commands)];
    const unsigned flags = data[1];
    Options options;
    options.encoding = flags & 1 ? Encoding::Cp1252 : Encoding::Utf8;
    options.steps = command.steps && (flags & 2);
    options.groups = command.groups && (flags & 4) && !options.steps;
    if (command.json && (flags & 8))
        options.json = true, options.format = TableFormat::Json;
    else if (command.csv && (flags & 16))
        options.format = TableFormat::Csv;
    const std::string_view input(reinterpret_cast<const char*>(data + 2), size - 2);

    // By file.
    static const std::string path = [] {
        char name[] = "/tmp/nuvik-fuzz-XXXXXX";
        const int fd = ::mkstemp(name);
        if (fd < 0)
            nuvik::fuzz::Fail("mkstemp");
        ::close(fd);
        std::atexit([] { ::unlink(path.c_str()); });
        return std::string(name);
    }();
    {
        const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC);
        Expect(fd >= 0 && ::write(fd, input.data(), input.size()) == static_cast<ssize_t>(input.size()),
               "writing the input file");
        ::close(fd);
    }
    options.file = command.takesFile ? path : "";
    const Run byFile = RunCommand(command, options);
    Expect(byFile.exitCode >= 0 && byFile.exitCode <= 2, "an exit code of 0, 1 or 2");
    Expect(byFile.exitCode == 0 || byFile.out.empty(), "a failure writes nothing to standard output");
    Expect(byFile.exitCode != 0 || (!byFile.out.empty() && byFile.out.back() == '\n'),
           "a result ends with a line break");
    if (!command.takesFile)
        return 0;

    // By pipe: the input fits the pipe's buffer, so it is written before the command reads.
    int ends[2];
    Expect(::pipe(ends) == 0, "a pipe");
    Expect(::write(ends[1], input.data(), input.size()) == static_cast<ssize_t>(input.size()), "writing the pipe");
    ::close(ends[1]);
    const int savedIn = ::dup(0);
    ::dup2(ends[0], 0);
    ::close(ends[0]);
    options.file = "-";
    Run byPipe = RunCommand(command, options);
    ::dup2(savedIn, 0);
    ::close(savedIn);
    // A message may name the input; the rest is the same.
    for (std::size_t at; (at = byPipe.message.find("Standardeingabe")) != std::string::npos;)
        byPipe.message.replace(at, 15, path);
    Expect(byPipe == byFile, "the same result by file and by pipe");
    return 0;
}
