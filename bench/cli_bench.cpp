// Times nuvik against its baselines in the same run: a plain scalar loop that looks up each byte
// and writes its five characters, and coreutils' basenc --base2msbf (bytes to and from eight
// binary digits). On 200 MB of text and of code, with each SIMD level forced in turn; the start
// of every command on a 2-byte file (median of 20); and memory on 1 GB.
// Usage: cli_bench PATH_TO_NUVIK [WORK_DIR] [--no-1gb]
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "core/symbol_alphabet.h"

#include "bench/timing.h"

extern char** environ;

namespace {

using nuvik::bench::Clock;
using nuvik::bench::SecondsSince;

// Mixed German prose in UTF-8 with LF line breaks, digits and umlauts.
void WriteGermanFile(const std::string& path, std::size_t size)
{
    const std::string paragraph = "Am 17. März 2024 fuhren wir um 8 Uhr mit dem Zug über 120 Kilometer nach Norden.\n"
                                  "Die Straße war nass, die Felder grün, und überall blühten Blumen: rot, gelb.\n"
                                  "Große und kleine Buchstaben, Zahlen wie 9 oder 40 - alles wird gezählt.\n";
    std::ofstream out(path, std::ios::binary);
    std::string block;
    while (block.size() < (1 << 20))
        block += paragraph;
    for (std::size_t written = 0; written < size; written += block.size())
        out.write(block.data(), static_cast<std::streamsize>(std::min(block.size(), size - written)));
}

struct Child {
    double seconds;
    long maxResidentKb;
    int status;
};

Child Run(const std::vector<std::string>& command, const std::string& input, const char* simd = nullptr)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> all = command;
    std::vector<char*> argv;
    for (std::string& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "NUVIK_SIMD=", 11) != 0)
            env.emplace_back(*e);
    if (simd)
        env.push_back(std::string("NUVIK_SIMD=") + simd);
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
    wait4(pid, &status, 0, &usage);
    posix_spawn_file_actions_destroy(&actions);
    return {SecondsSince(start), usage.ru_maxrss, status};
}

Child RunNuvik(const std::string& nuvik, std::vector<std::string> args, const std::string& input,
               const char* simd = nullptr)
{
    args.insert(args.begin(), nuvik);
    return Run(args, input, simd);
}

// The baseline: each byte looked up, its five characters written, the output sent to /dev/null.
double ScalarLoop(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::array<std::array<char, 5>, 256> table{};
    for (int b = 0; b < 256; ++b) {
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
        if (used + 5 > buffer.size()) {
            if (::write(devnull, buffer.data(), used) < 0)
                std::perror("write");
            used = 0;
        }
    }
    if (::write(devnull, buffer.data(), used) < 0)
        std::perror("write");
    const double seconds = SecondsSince(start);
    ::close(devnull);
    return seconds;
}

double Best(int runs, const std::function<double()>& f)
{
    double best = 1e9;
    for (int i = 0; i < runs; ++i)
        best = std::min(best, f());
    return best;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// A random block code of `size` bytes, and the same in groups of five.
void WriteCodeFiles(const std::string& block, const std::string& grouped, std::size_t size)
{
    std::mt19937_64 rng(1);
    std::string piece(1000 * 1000, '0');  // a multiple of five
    for (char& c : piece)
        c = static_cast<char>('0' + (rng() & 1));
    std::ofstream b(block, std::ios::binary), g(grouped, std::ios::binary);
    for (std::size_t written = 0; written < size; written += piece.size()) {
        b.write(piece.data(), static_cast<std::streamsize>(piece.size()));
        std::string groups;
        for (std::size_t i = 0; i < piece.size(); i += 5)
            groups += piece.substr(i, 5) + ' ';
        g.write(groups.data(), static_cast<std::streamsize>(groups.size()));
    }
}

void MemoryOnOneGigabyte(const std::string& nuvik, const std::string& dir)
{
    constexpr std::size_t MB = 1000 * 1000;
    const std::string text1g = dir + "/nuvik_bench_1gb.txt";
    const std::string code1g = dir + "/nuvik_bench_code.txt";
    WriteGermanFile(text1g, 1000 * MB);
    std::printf("1 GB of German text: time and peak resident memory\n");
    for (const auto& args :
         std::vector<std::vector<std::string>>{{"clean"}, {"count"}, {"encode"}, {"encode", "--groups"}, {"stats"}}) {
        const Child c = RunNuvik(nuvik, args, text1g);
        std::printf("  nuvik %-16s %7.2f s  %6ld KB resident  exit %d\n",
                    (args[0] + (args.size() > 1 ? " " + args[1] : "")).c_str(), c.seconds, c.maxResidentKb,
                    WEXITSTATUS(c.status));
    }
    // A 1 GB code for decode and group: 200 M symbols of "00001".
    {
        std::ofstream out(code1g, std::ios::binary);
        const std::string block = [] {
            std::string b;
            for (int i = 0; i < 200000; ++i)
                b += "00001";
            return b;
        }();
        for (std::size_t written = 0; written < 1000 * MB; written += block.size())
            out.write(block.data(), static_cast<std::streamsize>(block.size()));
    }
    for (const char* command : {"decode", "group"}) {
        const Child c = RunNuvik(nuvik, {command}, code1g);
        std::printf("  nuvik %-16s %7.2f s  %6ld KB resident  exit %d\n", command, c.seconds, c.maxResidentKb,
                    WEXITSTATUS(c.status));
    }
    std::remove(text1g.c_str());
    std::remove(code1g.c_str());
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PATH_TO_NUVIK [WORK_DIR] [--no-1gb]\n", argv[0]);
        return 2;
    }
    const std::string nuvik = argv[1];
    std::string dir = "/tmp";
    bool oneGigabyte = true;
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--no-1gb") == 0)
            oneGigabyte = false;
        else
            dir = argv[i];
    }
    constexpr std::size_t MB = 1000 * 1000;
    constexpr int Runs = 7;
    const char* const levels[] = {"scalar", "sse2", "avx2"};

    // Memory first: a spawned child's peak resident size starts from this
    // process's own peak, which the large texts below would raise.
    if (oneGigabyte)
        MemoryOnOneGigabyte(nuvik, dir);

    // Small inputs, each in turn with basenc.
    const std::string tiny = dir + "/nuvik_bench_tiny.txt", tinyCode = dir + "/nuvik_bench_tiny_code.txt";
    std::ofstream(tiny, std::ios::binary) << "ab";
    std::ofstream(tinyCode, std::ios::binary) << "00001";
    const std::vector<std::pair<std::vector<std::string>, std::string>> commands = {
        {{"clean"}, tiny},     {{"clean", "--steps"}, tiny},   {{"count"}, tiny},
        {{"encode"}, tiny},    {{"encode", "--groups"}, tiny}, {{"encode", "--steps"}, tiny},
        {{"group"}, tinyCode}, {{"decode"}, tinyCode},         {{"stats"}, tiny},
        {{"table"}, tiny}};
    std::vector<double> base;
    std::vector<std::vector<double>> times(commands.size());
    for (int round = 0; round < 20; ++round) {  // in turn, so that both see the same machine
        base.push_back(Run({"basenc", "--base2msbf", tiny}, tiny).seconds);
        for (std::size_t c = 0; c < commands.size(); ++c)
            times[c].push_back(RunNuvik(nuvik, commands[c].first, commands[c].second).seconds);
    }
    const double baseMedian = Median(base);
    std::printf("A 2-byte file, whole-process wall time, median of 20 (basenc --base2msbf: %.2f ms)\n",
                baseMedian * 1e3);
    for (std::size_t c = 0; c < commands.size(); ++c) {
        std::string name;
        for (const std::string& a : commands[c].first)
            name += a + " ";
        const double m = Median(times[c]);
        std::printf("  nuvik %-16s %6.2f ms  %5.2f x basenc\n", name.c_str(), m * 1e3, m / baseMedian);
    }
    std::remove(tiny.c_str());
    std::remove(tinyCode.c_str());

    const std::string text200 = dir + "/nuvik_bench_200mb.txt";
    WriteGermanFile(text200, 200 * MB);
    const double loop = Best(Runs, [&] { return ScalarLoop(text200); });
    const double basenc = Best(Runs, [&] { return Run({"basenc", "--base2msbf", text200}, text200).seconds; });
    std::printf("200 MB of German text (UTF-8), best of %d, output to /dev/null:\n", Runs);
    std::printf("  scalar loop, byte to five characters: %7.3f s  %6.0f MB/s\n", loop, 200 / loop);
    std::printf("  basenc --base2msbf (eight per byte):  %7.3f s  %6.0f MB/s\n", basenc, 200 / basenc);
    for (const char* level : levels) {
        const double encode = Best(Runs, [&] { return RunNuvik(nuvik, {"encode"}, text200, level).seconds; });
        std::printf(
            "  nuvik encode, %-6s                  %7.3f s  %6.0f MB/s  (%.2f x the loop's speed, %.2f x basenc's)\n",
            level, encode, 200 / encode, loop / encode, basenc / encode);
    }
    const double clean = Best(Runs, [&] { return RunNuvik(nuvik, {"clean"}, text200).seconds; });
    std::printf("  nuvik clean:                          %7.3f s  %6.0f MB/s\n", clean, 200 / clean);
    std::remove(text200.c_str());

    const std::string block = dir + "/nuvik_bench_block.txt", grouped = dir + "/nuvik_bench_grouped.txt";
    WriteCodeFiles(block, grouped, 200 * MB);
    const double decodeBase = Best(Runs, [&] { return Run({"basenc", "-d", "--base2msbf", block}, block).seconds; });
    std::printf("200 MB of code (240 MB in groups of five), best of %d:\n", Runs);
    std::printf("  basenc -d --base2msbf, block:         %7.3f s  %6.0f MB/s of code\n", decodeBase, 200 / decodeBase);
    for (const char* level : levels) {
        const double d = Best(Runs, [&] { return RunNuvik(nuvik, {"decode"}, block, level).seconds; });
        const double d5 = Best(Runs, [&] { return RunNuvik(nuvik, {"decode"}, grouped, level).seconds; });
        const double g = Best(Runs, [&] { return RunNuvik(nuvik, {"group"}, block, level).seconds; });
        std::printf("  %-6s decode block %6.3f s %5.0f MB/s (%.2f x basenc) | decode groups %6.3f s %5.0f MB/s"
                    " | group %6.3f s %5.0f MB/s\n",
                    level, d, 200 / d, decodeBase / d, d5, 240 / d5, g, 200 / g);
    }
    std::remove(block.c_str());
    std::remove(grouped.c_str());
}
