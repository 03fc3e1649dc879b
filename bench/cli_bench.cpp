// Times nuvik on a 200 MB text and checks its memory on 1 GB, against a plain scalar loop that
// looks up each byte and writes its five characters. Usage: cli_bench PATH_TO_NUVIK [WORK_DIR]
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "symbol_alphabet.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// Mixed German prose in UTF-8 with LF line breaks, digits and umlauts.
void WriteGermanFile(const std::string& path, std::size_t size)
{
    const std::string paragraph =
        "Am 17. März 2024 fuhren wir um 8 Uhr mit dem Zug über 120 Kilometer nach Norden.\n"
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

Child RunNuvik(const std::string& nuvik, const std::vector<std::string>& args, const std::string& input)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> all = {nuvik};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const auto start = Clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, nuvik.c_str(), &actions, nullptr, argv.data(), environ) != 0) {
        std::perror("posix_spawn");
        std::exit(1);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    posix_spawn_file_actions_destroy(&actions);
    return {std::chrono::duration<double>(Clock::now() - start).count(), usage.ru_maxrss, status};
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
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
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

}  // namespace

int main(int argc, char* argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PATH_TO_NUVIK [WORK_DIR]\n", argv[0]);
        return 2;
    }
    const std::string nuvik = argv[1];
    const std::string dir = argc > 2 ? argv[2] : "/tmp";
    constexpr std::size_t MB = 1000 * 1000;
    const std::string text200 = dir + "/nuvik_bench_200mb.txt";
    const std::string text1g = dir + "/nuvik_bench_1gb.txt";
    WriteGermanFile(text1g, 1000 * MB);
    ::sync();
    std::printf("1 GB of German text: time and peak resident memory\n");
    const std::string code1g = dir + "/nuvik_bench_code.txt";
    for (const auto& args : std::vector<std::vector<std::string>>{{"clean"}, {"count"}, {"encode"}, {"encode", "--groups"}, {"stats"}}) {
        const Child c = RunNuvik(nuvik, args, text1g);
        std::printf("  nuvik %-16s %7.2f s  %6ld KB resident  exit %d\n", (args[0] + (args.size() > 1 ? " " + args[1] : "")).c_str(),
                    c.seconds, c.maxResidentKb, WEXITSTATUS(c.status));
    }
    // A 1 GB code for decode and group: 200 M symbols of "00001".
    {
        std::ofstream out(code1g, std::ios::binary);
        const std::string block = [] { std::string b; for (int i = 0; i < 200000; ++i) b += "00001"; return b; }();
        for (std::size_t written = 0; written < 1000 * MB; written += block.size())
            out.write(block.data(), static_cast<std::streamsize>(block.size()));
    }
    for (const char* command : {"decode", "group"}) {
        const Child c = RunNuvik(nuvik, {command}, code1g);
        std::printf("  nuvik %-16s %7.2f s  %6ld KB resident  exit %d\n", command, c.seconds, c.maxResidentKb, WEXITSTATUS(c.status));
    }
    WriteGermanFile(text200, 200 * MB);

    WriteGermanFile(text200, 200 * MB);
    const double loop = Best(7, [&] { return ScalarLoop(text200); });
    const double encode = Best(7, [&] { return RunNuvik(nuvik, {"encode"}, text200).seconds; });
    const double clean = Best(7, [&] { return RunNuvik(nuvik, {"clean"}, text200).seconds; });
    std::printf("200 MB of German text (UTF-8):\n");
    std::printf("  scalar loop, byte to five characters: %7.3f s  %6.0f MB/s\n", loop, 200 / loop);
    std::printf("  nuvik encode > /dev/null:             %7.3f s  %6.0f MB/s  (%.2f times the loop's speed)\n", encode,
                200 / encode, loop / encode);
    std::printf("  nuvik clean > /dev/null:              %7.3f s  %6.0f MB/s\n", clean, 200 / clean);

    std::remove(text1g.c_str());
    std::remove(code1g.c_str());
    std::remove(text200.c_str());
}
