// Times nuvik against its baselines in the same run: a plain scalar loop that looks up each byte
// and writes its five characters, and coreutils' basenc --base2msbf (bytes to and from eight
// binary digits). On 200 MB of German text, of digits only, of random bytes and of code, with
// each SIMD level forced in turn and every command of a section run in turn, best of 7; the
// start of every command on a 2-byte file (median of 20); memory on 1 GB; and how long only
// reading a file takes, the floor under every command. With --before OLD_NUVIK, an older
// binary runs beside the new one in every round.
// Usage: cli_bench PATH_TO_NUVIK [--before OLD_NUVIK] [WORK_DIR] [--no-1gb]
#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "core/symbol_alphabet.h"

#include "bench/timing.h"

// Measures whole runs of command line programs and prints time, throughput and ratios. main fills
// a Setup from the arguments and passes it to one function per section. A timed section writes its
// input files into the work directory, collects named Entry closures, lets Rounds run them in
// turn, looks the best times up again by name for printing, and removes its files. Commands go
// through Run, which spawns a child process and reads its resource usage, while ScalarLoop and
// ReadOnly are timed inside this process. The memory and small-input sections call the child
// runner directly, without entries.
extern char** environ;

namespace {

using nuvik::bench::Clock;
using nuvik::bench::SecondsSince;
// Decimal, so that sizes and the printed MB/s agree: 200 * MB is 200,000,000 bytes. The blocks and
// buffers below use binary sizes such as 1 << 20 instead.
constexpr std::size_t MB = 1000 * 1000;

// Writes exactly `size` bytes by repeating `block`, which must not be empty or the loop would not
// advance. The last copy is cut: with a block of 1,048,576 bytes and 200,000,000 wanted, 190 full
// copies leave 770,560 bytes for the final write.
void WriteRepeated(const std::string& path, const std::string& block, std::size_t size)
{
    std::ofstream out(path, std::ios::binary);
    for (std::size_t written = 0; written < size; written += block.size())
        out.write(block.data(), static_cast<std::streamsize>(std::min(block.size(), size - written)));
}

// Mixed German prose in UTF-8 with LF line breaks, digits and umlauts.
void WriteGermanFile(const std::string& path, std::size_t size)
{
    const std::string paragraph = "Am 17. März 2024 fuhren wir um 8 Uhr mit dem Zug über 120 Kilometer nach Norden.\n"
                                  "Die Straße war nass, die Felder grün, und überall blühten Blumen: rot, gelb.\n"
                                  "Große und kleine Buchstaben, Zahlen wie 9 oder 40 - alles wird gezählt.\n";
    // Built from whole paragraphs until it reaches 1 MiB, so the seam between two copies of the
    // block is also a paragraph boundary and splits no UTF-8 character. Only the end of the file
    // may be cut mid-paragraph.
    std::string block;
    while (block.size() < (1 << 20))
        block += paragraph;
    WriteRepeated(path, block, size);
}

// Random digits, or random bytes of all 256 values, from a block of 1 MB.
void WriteRandomFile(const std::string& path, std::size_t size, bool digitsOnly)
{
    // Fixed seeds give the same bytes on every run, so figures from different runs compare like
    // with like.
    std::mt19937_64 rng(digitsOnly ? 2 : 3);
    std::string block(1 << 20, '0');
    for (char& c : block)
        c = static_cast<char>(digitsOnly ? '0' + rng() % 10 : rng());
    WriteRepeated(path, block, size);
}

// What one finished process cost, as filled in by Run.
struct Child {
    // Wall time from just before the spawn until the child has been reaped, so process start and
    // exit are included.
    double seconds;
    // Peak resident size from ru_maxrss, which Linux reports in kilobytes.
    long maxResidentKb;
    // The raw wait status, not the exit code: WEXITSTATUS has to unpack it.
    int status;
};

// Spawns command[0], looked up in PATH if it has no slash, with `input` as its standard input and
// /dev/null as its standard output, and waits for it to end. With `simd` null the child gets no
// NUVIK_SIMD at all. If the spawn fails, the whole benchmark exits with 1.
Child Run(const std::vector<std::string>& command, const std::string& input, const char* simd = nullptr)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    // argv needs writable, null-terminated char pointers, so it points into this copy of the
    // strings. The copy must neither grow nor go away before the spawn.
    std::vector<std::string> all = command;
    std::vector<char*> argv;
    for (std::string& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    // The parent's environment without its own NUVIK_SIMD, so that a value set in the calling
    // shell cannot override or duplicate the level chosen here. The 11 compared characters include
    // the equals sign, which keeps variables whose names are merely longer.
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "NUVIK_SIMD=", 11) != 0)
            env.emplace_back(*e);
    if (simd)
        env.push_back(std::string("NUVIK_SIMD=") + simd);
    // Pointers are taken only now that `env` is complete: a later push_back could move the strings
    // and leave them dangling.
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    const auto start = Clock::now();
    pid_t pid = 0;
    if (posix_spawnp(&pid, all[0].c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) {
        std::perror("posix_spawn");
        std::exit(1);
    }
    int status = 0;
    rusage usage{};
    // wait4 reports the usage of this one child. getrusage with RUSAGE_CHILDREN would give the
    // largest peak of all children waited for so far.
    wait4(pid, &status, 0, &usage);
    posix_spawn_file_actions_destroy(&actions);
    return {SecondsSince(start), usage.ru_maxrss, status};
}

// Puts the binary's path in front of the arguments. `args` carries no file name: the command gets
// its text through standard input.
Child RunNuvik(const std::string& nuvik, std::vector<std::string> args, const std::string& input,
               const char* simd = nullptr)
{
    args.insert(args.begin(), nuvik);
    return Run(args, input, simd);
}

// The baseline: each byte looked up, its five characters written, the output sent to /dev/null.
double ScalarLoop(const std::string& path)
{
    // The file is read in full before the clock starts, so this baseline leaves out reading and
    // process start, which the times of the spawned commands include.
    std::ifstream in(path, std::ios::binary);
    const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::array<std::array<char, 5>, 256> table{};
    for (int b = 0; b < 256; ++b) {
        // A negative slot means the byte has no symbol. It takes the code of slot 0, so that every
        // byte costs the same five-character copy and the loop needs no branch for it.
        const int slot = nuvik::SlotOfChar(static_cast<unsigned char>(b));
        std::memcpy(table[static_cast<std::size_t>(b)].data(), nuvik::CodeOfSlot(slot < 0 ? 0 : slot).data(), 5);
    }
    const int devnull = ::open("/dev/null", O_WRONLY);
    std::vector<char> buffer(1 << 20);
    const auto start = Clock::now();
    std::size_t used = 0;
    for (char c : data) {
        std::memcpy(buffer.data() + used, table[static_cast<unsigned char>(c)].data(), 5);
        used += 5;
        // Flushes when another five characters would not fit. The buffer of 1,048,576 bytes is
        // written at 1,048,575, after 209,715 input bytes, with one byte left over.
        if (used + 5 > buffer.size()) {
            if (::write(devnull, buffer.data(), used) < 0)
                std::perror("write");
            used = 0;
        }
    }
    // Writes what is left since the last flush.
    if (::write(devnull, buffer.data(), used) < 0)
        std::perror("write");
    const double seconds = SecondsSince(start);
    ::close(devnull);
    return seconds;
}

// Reads a file once and touches every cache line of it, on `threads`
// threads, each taking the next piece: with pread into a buffer of 256 KB,
// or from a memory map, 4 MB windows populated ahead and dropped behind.
double ReadOnly(const std::string& path, bool mapped, int threads)
{
    const int fd = ::open(path.c_str(), O_RDONLY);
    struct stat info {};
    ::fstat(fd, &info);
    const auto size = static_cast<std::size_t>(info.st_size);
    // The unit of work a thread claims: 4 MiB of the map, or 256 KiB for pread. As a multiple of
    // the page size, the 4 MiB piece also keeps the addresses given to madvise page-aligned.
    const std::size_t piece = mapped ? 4 << 20 : 256 << 10;
    char* map = mapped ? static_cast<char*>(::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0)) : nullptr;
    // Index of the next unclaimed piece, shared by all lanes.
    std::atomic<std::size_t> next{0};
    std::atomic<unsigned long> sum{0};
    const auto start = Clock::now();
    // The work of one thread, run by every helper and by the calling thread. The buffer is left
    // uninitialised, so its pages are not touched before pread fills them.
    const auto lane = [&] {
        const std::unique_ptr<char[]> buffer(new char[piece]);
        unsigned long local = 0;
        // The atomic increment hands each piece to exactly one lane, and a lane stops once its
        // piece starts at or past the end. 200,000,000 bytes in 4 MiB pieces make 48, the last
        // only 2,867,712 bytes long, hence the min below.
        for (std::size_t at; (at = piece * next++) < size;) {
            const std::size_t n = std::min(piece, size - at);
            const char* p = buffer.get();
            if (mapped) {
                p = map + at;
                ::madvise(map + at, n, MADV_POPULATE_READ);
            } else if (::pread(fd, buffer.get(), n, static_cast<off_t>(at)) != static_cast<ssize_t>(n)) {
                std::perror("pread");
            }
            // One byte in every 64, the usual cache line size, is enough to pull the whole line
            // into the cache.
            for (std::size_t i = 0; i < n; i += 64)
                local += static_cast<unsigned char>(p[i]);
            if (mapped)
                ::madvise(map + at, n, MADV_DONTNEED);
        }
        // Added once per lane, so the lanes do not contend for the shared counter inside the loop.
        sum += local;
    };
    std::vector<std::thread> more;
    // Starts at 1 because the calling thread is a lane too: with `threads` 1 no thread is created.
    // Thread creation and joining count towards the time.
    for (int t = 1; t < threads; ++t)
        more.emplace_back(lane);
    lane();
    for (std::thread& t : more)
        t.join();
    const double seconds = SecondsSince(start);
    if (map)
        ::munmap(map, size);
    ::close(fd);
    return sum.load() == 1 ? -seconds : seconds;  // keeps the sum alive
}

// Takes a copy, so sorting leaves the caller's times in order. `v` must not be empty. For an even
// count it is the upper of the two middle values: the 11th smallest of 20.
double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// One timed command of a section: its name and how to run it once.
struct Entry {
    // Also the key for Find, so it must be unique within its section.
    std::string name;
    // Runs the command once and returns its seconds.
    std::function<double()> run;
    // Starts far above any real time, so the first round replaces it.
    double best = 1e9;
};

// Runs every entry once per round, in turn, so that all see the same machine; keeps the best.
void Rounds(std::vector<Entry>& entries, int rounds)
{
    for (int round = 0; round < rounds; ++round)
        for (Entry& e : entries)
            e.best = std::min(e.best, e.run());
}

// The name must be present exactly as it was added, since the result of the search is dereferenced
// directly. The reference points into the vector and holds only while no entry is added.
const Entry& Find(const std::vector<Entry>& entries, const std::string& name)
{
    return *std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.name == name; });
}

// The command line's choices, passed unchanged to every section.
struct Setup {
    std::string nuvik;
    std::string before;  // empty: no older binary
    // Where the inputs are written. Their names are fixed, so two runs at the same time need
    // different directories, and the largest inputs need several gigabytes free.
    std::string dir = "/tmp";
};

// Each string serves both as the value of NUVIK_SIMD and as the last word of the entry's name.
const char* const Levels[] = {"scalar", "sse2", "avx2"};

// The entries of one nuvik command at each level, for the new binary and the older one.
void AddNuvik(std::vector<Entry>& entries, const Setup& setup, const std::string& name,
              const std::vector<std::string>& args, const std::string& input)
{
    for (const char* level : Levels) {
        // Capturing by value copies the setup, arguments and input path into the closure, so
        // entries do not depend on this function's parameters when Rounds runs them later.
        entries.push_back({name + " " + level, [=] { return RunNuvik(setup.nuvik, args, input, level).seconds; }});
        if (!setup.before.empty())
            entries.push_back(
                {"before " + name + " " + level, [=] { return RunNuvik(setup.before, args, input, level).seconds; }});
    }
}

// One line per level: the time, the speed, its ratio to the baselines, and the older binary's.
void PrintNuvik(const std::vector<Entry>& entries, const Setup& setup, const std::string& name, double megabytes,
                const std::vector<std::pair<std::string, double>>& baselines)
{
    for (const char* level : Levels) {
        // Rebuilds the name that AddNuvik composed, so `name` must be the same in both calls, for
        // example "encode" for "encode avx2".
        const double t = Find(entries, name + " " + level).best;
        std::printf("  nuvik %-22s %-6s %7.3f s %6.0f MB/s", name.c_str(), level, t, megabytes / t);
        // Baseline time over nuvik's time, so above 1 means nuvik is faster: 0.6 s against 0.2 s
        // prints 3.00 x.
        for (const auto& [label, seconds] : baselines)
            std::printf("  %5.2f x %s", seconds / t, label.c_str());
        if (!setup.before.empty()) {
            const double b = Find(entries, "before " + name + " " + level).best;
            std::printf("  | before %7.3f s, %5.2f x", b, b / t);
            for (const auto& [label, seconds] : baselines)
                std::printf(" %5.2f x %s", seconds / b, label.c_str());
        }
        std::printf("\n");
    }
}

// Runs each command once at the level nuvik picks itself, since peak memory rather than the best
// time is the point here. The three inputs exist together and take 3 GB in the work directory.
void MemoryOnOneGigabyte(const Setup& setup)
{
    const std::string text1g = setup.dir + "/nuvik_bench_1gb.txt";
    const std::string digits1g = setup.dir + "/nuvik_bench_1gb_digits.txt";
    const std::string code1g = setup.dir + "/nuvik_bench_code.txt";
    WriteGermanFile(text1g, 1000 * MB);
    WriteRandomFile(digits1g, 1000 * MB, true);
    // A 1 GB code for decode and group: 200 M symbols of "00001".
    std::string symbols;
    // 200,000 codes of five characters make a block of 1,000,000, which fits 1000 times into the
    // file, so no code is cut at the end.
    for (int i = 0; i < 200000; ++i)
        symbols += "00001";
    WriteRepeated(code1g, symbols, 1000 * MB);
    std::printf("1 GB inputs: time and peak resident memory\n");
    // `input` is a reference to one of the path strings above, which outlive the array.
    const struct {
        std::vector<std::string> args;
        const std::string& input;
        const char* what;
    } runs[] = {{{"clean"}, text1g, "German"},
                {{"count"}, text1g, "German"},
                {{"encode"}, text1g, "German"},
                {{"encode", "--groups"}, text1g, "German"},
                {{"stats"}, text1g, "German"},
                {{"encode"}, digits1g, "digits"},
                {{"encode", "--groups"}, digits1g, "digits"},
                {{"decode"}, code1g, "code"},
                {{"group"}, code1g, "code"}};
    for (const auto& r : runs) {
        const std::string name = r.args[0] + (r.args.size() > 1 ? " " + r.args[1] : "") + " (" + r.what + ")";
        // No level is passed, so NUVIK_SIMD is absent from the child's environment.
        const Child c = RunNuvik(setup.nuvik, r.args, r.input);
        std::printf("  nuvik %-24s %7.2f s  %6ld KB resident  exit %d", name.c_str(), c.seconds, c.maxResidentKb,
                    WEXITSTATUS(c.status));
        if (!setup.before.empty()) {
            const Child b = RunNuvik(setup.before, r.args, r.input);
            std::printf("  | before %7.2f s  %6ld KB", b.seconds, b.maxResidentKb);
        }
        std::printf("\n");
    }
    std::remove(text1g.c_str());
    std::remove(digits1g.c_str());
    std::remove(code1g.c_str());
}

// With two bytes of input the work itself is negligible, so the time is almost all process start
// and exit. The median is used rather than the best, as a typical start is what counts here.
void SmallInputs(const Setup& setup)
{
    const std::string tiny = setup.dir + "/nuvik_bench_tiny.txt", tinyCode = setup.dir + "/nuvik_bench_tiny_code.txt";
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before any command opens it.
    std::ofstream(tiny, std::ios::binary) << "ab";
    std::ofstream(tinyCode, std::ios::binary) << "00001";
    const std::vector<std::pair<std::vector<std::string>, std::string>> commands = {
        {{"clean"}, tiny},     {{"clean", "--steps"}, tiny},   {{"count"}, tiny},
        {{"encode"}, tiny},    {{"encode", "--groups"}, tiny}, {{"encode", "--steps"}, tiny},
        {{"group"}, tinyCode}, {{"decode"}, tinyCode},         {{"stats"}, tiny},
        {{"table"}, tiny}};
    std::vector<double> base;
    // One list of times per command, by the same index as `commands`. `before` stays filled with
    // empty lists without an older binary, so Median may be called on it only under the same
    // check.
    std::vector<std::vector<double>> times(commands.size()), before(commands.size());
    for (int round = 0; round < 20; ++round) {  // in turn, so that all see the same machine
        base.push_back(Run({"basenc", "--base2msbf", tiny}, tiny).seconds);
        for (std::size_t c = 0; c < commands.size(); ++c) {
            times[c].push_back(RunNuvik(setup.nuvik, commands[c].first, commands[c].second).seconds);
            if (!setup.before.empty())
                before[c].push_back(RunNuvik(setup.before, commands[c].first, commands[c].second).seconds);
        }
    }
    const double baseMedian = Median(base);
    std::printf("A 2-byte file, whole-process wall time, median of 20 (basenc --base2msbf: %.2f ms)\n",
                baseMedian * 1e3);
    for (std::size_t c = 0; c < commands.size(); ++c) {
        std::string name;
        for (const std::string& a : commands[c].first)
            name += a + " ";
        const double m = Median(times[c]);
        // Here the ratio is nuvik's time over basenc's, the reverse of PrintNuvik: below 1 means
        // nuvik starts faster.
        std::printf("  nuvik %-16s %6.2f ms  %5.2f x basenc", name.c_str(), m * 1e3, m / baseMedian);
        if (!setup.before.empty())
            std::printf("  | before %6.2f ms  %5.2f x basenc", Median(before[c]) * 1e3, Median(before[c]) / baseMedian);
        std::printf("\n");
    }
    std::remove(tiny.c_str());
    std::remove(tinyCode.c_str());
}

// Rounds for the timed sections on 200 MB. The small inputs use their own 20 rounds, and the
// memory section runs once.
constexpr int Runs = 7;

// The closures here capture `text` by reference, which holds because Rounds finishes before the
// function returns.
void GermanText(const Setup& setup)
{
    const std::string text = setup.dir + "/nuvik_bench_200mb.txt";
    WriteGermanFile(text, 200 * MB);
    std::vector<Entry> entries = {
        {"loop", [&] { return ScalarLoop(text); }},
        {"basenc",
         [&] {
             return Run({"basenc", "--base2msbf", text}, text).seconds;
         }},
    };
    AddNuvik(entries, setup, "encode", {"encode"}, text);
    AddNuvik(entries, setup, "clean", {"clean"}, text);
    AddNuvik(entries, setup, "count", {"count"}, text);
    Rounds(entries, Runs);
    const double loop = Find(entries, "loop").best, basenc = Find(entries, "basenc").best;
    std::printf("200 MB of German text (UTF-8), best of %d rounds, output to /dev/null:\n", Runs);
    std::printf("  scalar loop, byte to five characters: %7.3f s  %6.0f MB/s\n", loop, 200 / loop);
    std::printf("  basenc --base2msbf (eight per byte):  %7.3f s  %6.0f MB/s\n", basenc, 200 / basenc);
    PrintNuvik(entries, setup, "encode", 200, {{"the loop", loop}, {"basenc", basenc}});
    PrintNuvik(entries, setup, "clean", 200, {});
    PrintNuvik(entries, setup, "count", 200, {});
    std::remove(text.c_str());
}

// Digits only, and random bytes read as Windows-1252: the inputs whose bytes
// are written out as words or dropped.
void WorstTexts(const Setup& setup)
{
    for (const bool digitsOnly : {true, false}) {
        const std::string text = setup.dir + "/nuvik_bench_200mb_worst.txt";
        WriteRandomFile(text, 200 * MB, digitsOnly);
        // Random bytes are in general not valid UTF-8, so the encoding is named for them. Digits
        // need no option.
        const std::vector<std::string> args =
            digitsOnly ? std::vector<std::string>{"encode"} : std::vector<std::string>{"encode", "--encoding=cp1252"};
        std::vector<Entry> entries = {{"basenc", [&] { return Run({"basenc", "--base2msbf", text}, text).seconds; }}};
        // The entry name follows the number of arguments, and the same expression must stand in
        // the PrintNuvik call below or Find would not match it.
        AddNuvik(entries, setup, args.size() > 1 ? "encode --encoding=cp1252" : "encode", args, text);
        AddNuvik(entries, setup, "clean",
                 digitsOnly ? std::vector<std::string>{"clean"}
                            : std::vector<std::string>{"clean", "--encoding=cp1252"},
                 text);
        Rounds(entries, Runs);
        const double basenc = Find(entries, "basenc").best;
        std::printf("200 MB of %s, best of %d rounds:\n", digitsOnly ? "digits only" : "random bytes", Runs);
        std::printf("  basenc --base2msbf:            %7.3f s  %6.0f MB/s\n", basenc, 200 / basenc);
        PrintNuvik(entries, setup, args.size() > 1 ? "encode --encoding=cp1252" : "encode", 200, {{"basenc", basenc}});
        PrintNuvik(entries, setup, "clean", 200, {});
        std::remove(text.c_str());
    }
}

// A random block code of `size` bytes, and the same in groups of five.
void WriteCodeFiles(const std::string& block, const std::string& grouped, std::size_t size)
{
    std::mt19937_64 rng(1);
    // Being a multiple of five, it ends on a group boundary, so the groups continue correctly
    // across pieces. Pieces are written whole, so `size` should be a multiple of 1,000,000 as
    // well.
    std::string piece(1000 * 1000, '0');  // a multiple of five
    for (char& c : piece)
        c = static_cast<char>('0' + (rng() & 1));
    std::ofstream b(block, std::ios::binary), g(grouped, std::ios::binary);
    for (std::size_t written = 0; written < size; written += piece.size()) {
        b.write(piece.data(), static_cast<std::streamsize>(piece.size()));
        std::string groups;
        // Each group gets a space after it, the last one too: 1,000,000 characters become
        // 1,200,000, and 200 MB of code become 240 MB.
        for (std::size_t i = 0; i < piece.size(); i += 5)
            groups += piece.substr(i, 5) + ' ';
        g.write(groups.data(), static_cast<std::streamsize>(groups.size()));
    }
}

void Codes(const Setup& setup)
{
    const std::string block = setup.dir + "/nuvik_bench_block.txt", grouped = setup.dir + "/nuvik_bench_grouped.txt";
    WriteCodeFiles(block, grouped, 200 * MB);
    std::vector<Entry> entries = {{"basenc", [&] {
                                       return Run({"basenc", "-d", "--base2msbf", block}, block).seconds;
                                   }}};
    AddNuvik(entries, setup, "decode", {"decode"}, block);
    // Same command as the line above, but on the grouped file, so it needs a name of its own. Its
    // speed is later worked out from 240 MB, the size actually read.
    AddNuvik(entries, setup, "decode groups", {"decode"}, grouped);
    AddNuvik(entries, setup, "group", {"group"}, block);
    Rounds(entries, Runs);
    const double basenc = Find(entries, "basenc").best;
    std::printf("200 MB of code, no separators (240 MB in groups of five), best of %d rounds:\n", Runs);
    std::printf("  basenc -d --base2msbf:         %7.3f s  %6.0f MB/s of code\n", basenc, 200 / basenc);
    PrintNuvik(entries, setup, "decode", 200, {{"basenc", basenc}});
    PrintNuvik(entries, setup, "decode groups", 240, {});
    PrintNuvik(entries, setup, "group", 200, {});
    std::remove(block.c_str());
    std::remove(grouped.c_str());
}

void ReadingOnly(const Setup& setup)
{
    const std::string text = setup.dir + "/nuvik_bench_200mb_read.txt";
    WriteGermanFile(text, 200 * MB);
    std::vector<Entry> entries;
    for (const bool mapped : {false, true})
        for (const int threads : {1, 2})
            entries.push_back({std::string(mapped ? "memory map, 4 MB windows" : "pread, 256 KB pieces") + ", " +
                                   std::to_string(threads) + (threads == 1 ? " thread " : " threads"),
                               [=] { return ReadOnly(text, mapped, threads); }});
    Rounds(entries, Runs);
    std::printf("Reading 200 MB once and touching every cache line, no work, best of %d rounds:\n", Runs);
    for (const Entry& e : entries)
        std::printf("  %-38s %7.3f s  %6.0f MB/s\n", e.name.c_str(), e.best, 200 / e.best);
    std::remove(text.c_str());
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PATH_TO_NUVIK [--before OLD_NUVIK] [WORK_DIR] [--no-1gb]\n", argv[0]);
        return 2;
    }
    Setup setup;
    setup.nuvik = argv[1];
    bool oneGigabyte = true;
    // An argument that matches neither option is taken as the work directory, and the last one
    // given wins. The increment in the --before case steps over its value.
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--no-1gb") == 0)
            oneGigabyte = false;
        else if (std::strcmp(argv[i], "--before") == 0 && i + 1 < argc)
            setup.before = argv[++i];
        else
            setup.dir = argv[i];
    }
    // Memory first: a spawned child's peak resident size starts from this
    // process's own peak, which the large texts below would raise.
    if (oneGigabyte)
        MemoryOnOneGigabyte(setup);
    SmallInputs(setup);
    GermanText(setup);
    WorstTexts(setup);
    Codes(setup);
    ReadingOnly(setup);
}
