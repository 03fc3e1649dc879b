// nuvik through the real binary: each command's output, its errors, round trips and streaming.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <set>
#include <spawn.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "core/bit_encoder.h"
#include "core/five_groups.h"
#include "core/input_cleaning.h"
#include "core/utf8.h"
#include "core/worksheet.h"

#include "tests/support/temp_dir.h"
#include "tests/support/text_fixtures.h"

extern char** environ;

namespace nuvik::testing {
namespace {

struct Result {
    int exitCode;
    std::string out;
    std::string err;
};

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string TempPath(const char* what)
{
    return ::testing::TempDir() + "nuvik_" + what + "_" + std::to_string(::getpid());
}

enum class Feed { File, Pipe };

// Runs nuvik with `args`, the input on standard input: from a file, or
// through a pipe (which the tool cannot read twice). From a file, the first
// `readBefore` bytes are read off first, as by a program run before nuvik on
// the same standard input.
Result Nuvik(std::vector<std::string> args, const std::string& input = {}, Feed feed = Feed::File,
             std::size_t readBefore = 0)
{
    const std::string inPath = TempPath("in"), outPath = TempPath("out"), errPath = TempPath("err");
    std::ofstream(inPath, std::ios::binary) << input;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    int pipeFds[2] = {-1, -1};
    int readFd = -1;
    if (feed == Feed::Pipe) {
        EXPECT_EQ(::pipe(pipeFds), 0);
        posix_spawn_file_actions_adddup2(&actions, pipeFds[0], 0);
        posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
    } else if (readBefore > 0) {
        readFd = ::open(inPath.c_str(), O_RDONLY | O_CLOEXEC);
        std::string taken(readBefore, '\0');
        EXPECT_EQ(::read(readFd, taken.data(), taken.size()), static_cast<ssize_t>(readBefore));
        posix_spawn_file_actions_adddup2(&actions, readFd, 0);
    } else {
        posix_spawn_file_actions_addopen(&actions, 0, inPath.c_str(), O_RDONLY, 0);
    }
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    args.insert(args.begin(), NUVIK_BINARY);
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    EXPECT_EQ(posix_spawn(&pid, NUVIK_BINARY, &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    if (readFd >= 0)
        ::close(readFd);
    if (feed == Feed::Pipe) {
        ::close(pipeFds[0]);
        std::thread writer([&] {
            std::size_t done = 0;
            while (done < input.size()) {
                const ssize_t n = ::write(pipeFds[1], input.data() + done, input.size() - done);
                if (n <= 0)
                    break;
                done += static_cast<std::size_t>(n);
            }
            ::close(pipeFds[1]);
        });
        writer.join();
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    Result r{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(outPath), ReadFile(errPath)};
    std::remove(inPath.c_str());
    std::remove(outPath.c_str());
    std::remove(errPath.c_str());
    return r;
}

std::string Lines(const std::vector<std::string>& lines)
{
    std::string joined;
    for (const std::string& l : lines)
        joined += l + "\n";
    return joined;
}

TEST(Cli, MainPathsOfTheCommands)
{
    struct Case {
        std::vector<std::string> args;
        std::string input;
        std::string output;
    };
    const std::vector<Case> cases = {
        {{"clean"}, "Hallo Welt.\n12 äöüß Café!", "HALLO WELT.EINSZWEI AEOEUESZ CAF\n"},
        {{"clean"}, "", "\n"},
        {{"clean", "--encoding=cp1252"}, "\xE4\xDF", "AESZ\n"},
        {{"clean", "--steps"}, "a1", Lines({"A1", "AEINS"})},
        {{"clean", "--steps"}, "!7", Lines({"SIEBEN", "SIEBEN"})},
        {{"clean", "--steps"}, "a/b\\", Lines({"A/b\\\\", "Ab\\\\", "AB\\\\", "AB"})},
        {{"clean", "--steps"}, "äöüß", Lines({"AEöüß", "AEOEüß", "AEOEUEß", "AEOEUESZ"})},
        {{"clean", "--steps"}, "AB\r\nCD", Lines({"AB\\r\\nCD", "AB\\r\\nCD", "AB\\nCD", "ABCD", "ABCD", "ABCD"})},
        {{"clean", "--steps"},
         "A\r\u2028B",
         Lines({"A\\r\\n\\r\\nB", "A\\n\\r\\nB", "A\\r\\nB", "A\\nB", "AB", "AB"})},     // two breaks
        {{"clean", "--steps"}, "AB\n", Lines({"AB\\r\\n", "AB\\r\\n", "AB\\n", "AB"})},  // a lone LF is CR LF
        {{"clean", "--steps", "--encoding=cp1252"}, "\xE4!", Lines({"AE!", "AE"})},
        {{"encode"}, "ab", "0000100010\n"},
        {{"encode", "--groups"}, "abc", "00001 00010 00011\n"},
        {{"encode", "--groups"}, "?\x16!", "\n"},  // no symbol: no group, and nothing copied
        {{"encode", "--steps"}, "Z Z", Lines({"11010", "1101000000", "110100000011010"})},
        {{"encode", "--steps"},
         "#-:,.",
         Lines({"11111", "1111111110", "111111111011101", "11111111101110111100", "1111111110111011110011011"})},
        {{"encode"}, "HALLO WELT.", "0100000001011000110001111000001011100101011001010011011\n"},
        {{"group"}, "0000100010000\n", "00001 00010 000\n"},
        {{"group"}, "00001 000\r\n10", "00001 00010\n"},
        {{"decode"}, "01000 00001 01100\n01100 01111\n", "HALLO\n"},
        {{"decode"}, "", "\n"},
        // Every output ends in one line break, also one of no steps.
        {{"clean", "--steps"}, "", "\n"},
        {{"encode", "--steps"}, "!?", "\n"},
        // A byte order mark at the start is no part of the input.
        {{"clean", "--steps"},
         "\xEF\xBB\xBF"
         "a",
         Lines({"A"})},
        {{"encode"},
         "\xEF\xBB\xBF"
         "a",
         "00001\n"},
        {{"decode"},
         "\xEF\xBB\xBF"
         "00001 00010",
         "AB\n"},
        {{"group"},
         "\xEF\xBB\xBF"
         "0000100010",
         "00001 00010\n"},
        {{"count", "--csv"}, "a,b a", "Index,Zeichen,Anzahl,Binär\n1,SPACE,1,00000\n2,A,2,00001\n3,B,1,00010\n"},
        // map: each cleaned symbol with the character it came from and what was dropped after it.
        {{"map"},
         "a2\t\n\xC3\xA4",
         Lines({"Zeichen\tPosition\tHerkunft\tSymbol\tZeile\tBin\xC3\xA4r\tDanach weggelassen",
                "1\t0\ta\tA\t2\t00001\t", "2\t1\t2\tZ\t27\t11010\t", "3\t1\t2\tW\t24\t10111\t",
                "4\t1\t2\tE\t6\t00101\t", "5\t1\t2\tI\t10\t01001\t\\t\\r\\n", "6\t5\t\xC3\xA4\tA\t2\t00001\t",
                "7\t5\t\xC3\xA4\tE\t6\t00101\t"})},
        {{"map", "--json"},
         "x\"",
         "[\n  {\"symbol_index\": 1, \"position\": 0, \"from\": \"x\", \"symbol\": \"X\", \"label\": \"X\", \"row\": "
         "25, "
         "\"code\": \"11000\", \"dropped_after\": \"\\\"\"}\n]\n"},
        {{"map"}, "", "Zeichen\tPosition\tHerkunft\tSymbol\tZeile\tBin\xC3\xA4r\tDanach weggelassen\n"},
        {{"stats", "--json"},
         "HALLO",
         "{\"symbols\": 5, \"bits\": 25, \"entropy\": 1.921928, \"huffman_length\": 2.000000, "
         "\"redundancy_to_entropy\": 3.078072, \"redundancy_to_huffman\": 3.000000}\n"},
        {{"stats", "--json"},
         "AAAA",
         "{\"symbols\": 4, \"bits\": 20, \"entropy\": 0.000000, \"huffman_length\": 1.000000, "
         "\"redundancy_to_entropy\": 5.000000, \"redundancy_to_huffman\": 4.000000}\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + (c.args.size() > 1 ? c.args[1] : "") + " of " + c.input);
        const Result r = Nuvik(c.args, c.input);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        if (c.args[0] == "count")
            EXPECT_EQ(r.out.substr(0, c.output.size()), c.output);
        else
            EXPECT_EQ(r.out, c.output);
        EXPECT_EQ(r.err, "");
    }
}

TEST(Cli, CountCsvQuotesTheCommaAndJsonListsEverySymbol)
{
    const Result csv = Nuvik({"count", "--csv"}, "a,b");
    EXPECT_NE(csv.out.find("\n29,\",\",1,11100\n"), std::string::npos);
    EXPECT_EQ(std::count(csv.out.begin(), csv.out.end(), '\n'), 33);
    const Result json = Nuvik({"count", "--json"}, "a,b");
    EXPECT_NE(json.out.find("{\"index\": 29, \"symbol\": \",\", \"label\": \",\", \"count\": 1, \"code\": \"11100\"}"),
              std::string::npos);
    EXPECT_NE(
        json.out.find("{\"index\": 1, \"symbol\": \" \", \"label\": \"SPACE\", \"count\": 0, \"code\": \"00000\"}"),
        std::string::npos);
    const Result table = Nuvik({"table"});
    EXPECT_NE(table.out.find("32     #        11111\n"), std::string::npos);
    const Result text = Nuvik({"count"}, "HALLO WELT.");
    EXPECT_NE(text.out.find("13     L        3           01100\n"), std::string::npos);
}

// A command that must fail: its arguments and input, its exit code and a part of its message.
struct ErrorCase {
    std::vector<std::string> args;
    std::string input;
    int exitCode;
    std::string message;  // a part of what standard error says
};

// The call fails with its exit code, writes nothing to standard output, and says why after "nuvik: ".
void ExpectFailsSaying(const ErrorCase& c)
{
    const Result r = Nuvik(c.args, c.input);
    EXPECT_EQ(r.exitCode, c.exitCode);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.rfind("nuvik: ", 0), 0u) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
}

TEST(Cli, ErrorsWriteNothingAndSayWhy)
{
    const std::vector<ErrorCase> cases = {
        {{"clean"},
         "abc\xFF"
         "def",
         1,
         "ungültiges UTF-8 bei Byte 3"},
        {{"encode"}, "ab\xC3", 1, "ungültiges UTF-8 bei Byte 2"},
        {{"count"}, "\xED\xA0\x80", 1, "bei Byte 0"},  // a surrogate
        {{"stats"}, "\xC0\xAF", 1, "bei Byte 0"},      // an overlong form
        {{"decode"}, "00001\n000x1", 1, "'x' bei Offset 9 (Zeile 2, Spalte 4)"},
        {{"decode"}, "00001 0001", 1, "Anzahl der Bits (9) ist kein Vielfaches von 5"},
        {{"group"}, "0101 2", 1, "'2' bei Offset 5 (Zeile 1, Spalte 6)"},
        {{"decode"}, "0→", 1, "ungültiges Zeichen im Code: '→' bei Offset 1 (Zeile 1, Spalte 2)"},
        {{"decode"}, "00\xE2\x80\x8B", 1, "ungültiges Zeichen im Code: U+200B bei Offset 2"},  // invisible
        {{"group"},
         "\xEF\xBB\xBF"
         "00001 x",
         1,
         "'x' bei Offset 9 (Zeile 1, Spalte 7)"},                   // offsets count bytes
        {{"decode"}, "01x\xFF", 1, "ungültiges UTF-8 bei Byte 3"},  // invalid UTF-8 is named first
        {{"decode"},
         "\xEF\xBC\x91",
         1,
         "ungültiges Zeichen im Code: '１' bei Offset 0 (Zeile 1, Spalte 1)"},  // no mark
        {{"clean", "/nicht/da"}, "", 1, "/nicht/da: Datei nicht gefunden"},
        {{"clean", "--gibtsnicht"}, "", 2, "unbekannte Option"},
        {{"frobnicate"}, "", 2, "unbekannter Befehl"},
        {{}, "", 2, "kein Befehl"},
        {{"clean", "a", "b"}, "", 2, "mehr als eine Eingabedatei"},
        {{"clean", "--encoding=latin9"}, "", 2, "unbekannte Kodierung"},
        {{"count", "--csv", "--json"}, "", 2, "schließen einander aus"},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.message);
        ExpectFailsSaying(c);
    }
}

// The scalar, SSE2 and AVX2 paths, forced through NUVIK_SIMD, report the
// same error at the same place, wherever it lies in a block.
TEST(Cli, EveryPathReportsTheSameError)
{
    std::mt19937 rng(17);
    std::string block;
    for (int i = 0; i < 700; ++i)
        block += static_cast<char>('0' + rng() % 2);
    const std::string grouped = GroupInFives(block);
    for (const std::string& code : {block, grouped}) {
        for (std::size_t at :
             {std::size_t{0}, std::size_t{63}, std::size_t{64}, std::size_t{65}, std::size_t{200}, std::size_t{599}}) {
            std::string broken = code;
            broken[at] = at % 2 ? 'x' : '\t';
            if (at % 2 == 0)
                broken.insert(at, "\xC3\xA4");
            std::vector<std::string> errors;
            for (const char* level : {"scalar", "sse2", "avx2"}) {
                ::setenv("NUVIK_SIMD", level, 1);
                for (const char* command : {"decode", "group"}) {
                    const Result r = Nuvik({command}, broken);
                    EXPECT_EQ(r.exitCode, 1);
                    EXPECT_EQ(r.out, "");
                    errors.push_back(r.err);
                }
            }
            ::unsetenv("NUVIK_SIMD");
            for (const std::string& e : errors)
                EXPECT_EQ(e, errors[0]) << "at " << at;
            EXPECT_NE(errors[0].find("bei Offset " + std::to_string(at)), std::string::npos) << errors[0];
        }
    }
}

TEST(Cli, EveryCommandHasHelp)
{
    for (const char* command : {"clean", "count", "encode", "group", "decode", "map", "sheet", "stats", "table"}) {
        const Result r = Nuvik({command, "--help"});
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_EQ(r.out.rfind(std::string("nuvik ") + command, 0), 0u) << r.out;
        // Plain lines, also in the man page made from it: no tab, no CR.
        EXPECT_EQ(r.out.find_first_of("\t\r"), std::string::npos) << command;
    }
    const Result general = Nuvik({"--help"});
    EXPECT_NE(general.out.find("Rückgabewerte: 0 Erfolg, 1 fehlerhafte Eingabe"), std::string::npos);
    // The sheet's limit as the worksheet has it.
    const std::string sheet = Nuvik({"sheet", "--help"}).out;
    EXPECT_NE(sheet.find("höchstens " + std::to_string(MaxSheetSymbols) + " Zeichen"), std::string::npos);
    EXPECT_NE(sheet.find("höchstens " + std::to_string(MaxSheetPages) + " Seiten"), std::string::npos);
}

TEST(Cli, RoundTrips)
{
    std::mt19937 rng(99);
    const std::vector<std::string> words = {"Grüße", " aus ", "Köln", ", ", "1984", ": ", "Maß-Arbeit", ". ",
                                            "\r\n",  "#",     "?!",   "é",  "Ä",    "\n", "0"};
    std::string valid;
    for (int i = 0; i < 3000; ++i)
        valid += words[rng() % words.size()];
    const std::string cleaned = Nuvik({"clean"}, valid).out;
    const std::string code = Nuvik({"encode"}, valid).out;
    EXPECT_EQ(Nuvik({"decode"}, code).out, cleaned);
    EXPECT_EQ(Nuvik({"group"}, code).out, Nuvik({"encode", "--groups"}, valid).out);
    EXPECT_EQ(Nuvik({"decode"}, Nuvik({"encode", "--groups"}, valid).out).out, cleaned);
}

// Pieces of 256 KB: a text cut at a CR LF pair, inside a UTF-8 character or
// at a digit gives what it gives in one piece; through a pipe too, also past
// the few MB the tool keeps in memory.
TEST(Cli, TextsCutAtPieceBoundaries)
{
    constexpr std::size_t Piece = 256 * 1024;
    for (std::size_t shift : {0u, 1u, 2u}) {
        for (const std::string& across :
             {std::string("\r\n"), std::string("ü"), std::string("7"), std::string("\xE2\x82\xAC")}) {
            std::string input(Piece - shift, 'a');
            input += across + "b";
            // The expected result, from the core: UTF-8 ü is 0xFC, the euro sign is dropped.
            std::string cp = std::string(Piece - shift, 'a') +
                             (across == "ü"              ? "\xFC"
                              : across == "\xE2\x82\xAC" ? "\x80"
                                                         : across) +
                             "b";
            CleanText(cp, nullptr);
            const Result clean = Nuvik({"clean"}, input);
            EXPECT_EQ(clean.out, cp + "\n") << shift << " " << across;
            std::string code;
            AppendCodes(cp, code);
            EXPECT_EQ(Nuvik({"encode"}, input, Feed::Pipe).out, code + "\n");
            EXPECT_EQ(Nuvik({"encode", "--groups"}, input).out, GroupInFives(code) + "\n");
        }
    }
    const std::string big(9 * 1024 * 1024, 'a');
    const Result piped = Nuvik({"count", "--csv"}, big + "\xFF", Feed::Pipe);
    EXPECT_EQ(piped.exitCode, 1);
    EXPECT_EQ(piped.out, "");
    EXPECT_NE(piped.err.find("bei Byte " + std::to_string(big.size())), std::string::npos);
    const Result counted = Nuvik({"count", "--csv"}, big, Feed::Pipe);
    EXPECT_NE(counted.out.find("\n2,A," + std::to_string(big.size()) + ",00001\n"), std::string::npos);
}

// Inputs of many pieces, each read and worked on by either of two threads,
// some writing several MB per piece: the outputs in the input's order, as the
// core gives them for the whole text at once.
TEST(Cli, LongInputsComeOutInOrder)
{
    std::mt19937 rng(8);
    std::string digits(700 * 1024, '0');
    for (char& c : digits)
        c = static_cast<char>('0' + rng() % 10);
    const std::string utf8 = RandomUtf8(rng, 400 * 1024) + "\xC3";  // cut off: invalid at the very end
    const std::string bytes = RandomBytes(rng, 900 * 1024);
    struct Case {
        std::string input;
        std::vector<std::string> encoding;
    };
    for (const Case& c :
         {Case{digits, {}}, Case{utf8.substr(0, utf8.size() - 1), {}}, Case{bytes, {"--encoding=cp1252"}}}) {
        std::string text = c.input;
        if (c.encoding.empty()) {
            ASSERT_FALSE(Utf8Decoder().DecodeInPlace(text));
        }
        std::string cleaned;
        AppendCleaned(text, cleaned);
        std::string code;
        AppendCodes(cleaned, code);
        const auto run = [&](std::vector<std::string> args) {
            args.insert(args.end(), c.encoding.begin(), c.encoding.end());
            return Nuvik(args, c.input);
        };
        EXPECT_EQ(run({"clean"}).out, cleaned + "\n");
        EXPECT_EQ(run({"encode"}).out, code + "\n");
        EXPECT_EQ(run({"encode", "--groups"}).out, GroupInFives(code) + "\n");
        const std::size_t spaces = static_cast<std::size_t>(std::count(cleaned.begin(), cleaned.end(), ' '));
        EXPECT_NE(run({"count", "--csv"}).out.find("\n1,SPACE," + std::to_string(spaces) + ",00000\n"),
                  std::string::npos);
    }
    const Result cut = Nuvik({"encode"}, utf8);
    EXPECT_EQ(cut.exitCode, 1);
    EXPECT_EQ(cut.out, "");
    EXPECT_NE(cut.err.find("bei Byte " + std::to_string(utf8.size() - 1)), std::string::npos) << cut.err;
}

// A large file is checked in two halves at once: the first error counts,
// wherever it lies, and a character cut in the middle is no error.
TEST(Cli, LargeFilesAreCheckedWhole)
{
    const std::size_t half = 9 * 1024 * 1024;
    std::string text(2 * half, 'a');
    for (std::size_t i = half - 3; i < half + 4; i += 2)
        text.replace(i, 2, "\xC3\xBC");  // ü across the middle
    EXPECT_EQ(Nuvik({"count", "--csv"}, text).exitCode, 0);
    std::string late = text;
    late[2 * half - 10] = '\xFF';
    std::string both = late;
    both[100] = '\xFE';
    for (const auto& [input, offset] : {std::pair{late, 2 * half - 10}, std::pair{both, std::size_t{100}}}) {
        const Result r = Nuvik({"encode"}, input);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find("bei Byte " + std::to_string(offset)), std::string::npos) << r.err;
    }
}

// Standard input from a file that a program before nuvik read in part (as
// `{ head -c 1 >/dev/null; nuvik encode; } < file` does): the input is the
// rest of the file, small or of several pieces, its first byte is where a
// byte order mark may stand, and the offsets of errors count from there. Each
// gives what the rest gives as a file of its own.
TEST(Cli, StandardInputReadInPartIsTheRestOfTheFile)
{
    constexpr std::size_t Piece = 256 * 1024;
    constexpr std::size_t Halves = 16 * 1024 * 1024;  // a larger file is checked in two halves at once
    std::mt19937 rng(5);
    const std::string mixed = RandomUtf8(rng, Piece);
    std::string large(Halves + 5000, 'a');
    std::string largeBad = large;
    largeBad[Halves / 2 + 7] = '\xFF';
    struct Case {
        std::vector<std::string> args;
        std::string before;  // read off before nuvik starts
        std::string rest;
        std::string shown;  // the start of the output, or a part of the message
    };
    const std::vector<Case> cases = {
        {{"encode"}, "z", std::string(Piece - 1, 'a'), "0000100001"},  // the file is one piece
        {{"encode"}, "z", "ab", "0000100010\n"},
        {{"encode", "--groups"}, "\xFF", std::string(Piece + 5, 'b'), "00010 00010"},  // no UTF-8 read off
        {{"encode"}, "abc", "d\xFF", "ungültiges UTF-8 bei Byte 1"},
        {{"encode"}, "abc", std::string(Piece + 1, 'd') + "\xFF", "bei Byte " + std::to_string(Piece + 1)},
        {{"count", "--csv"}, "\xC3", "\xBC", "bei Byte 0"},  // the rest starts inside a character
        {{"clean"}, "\xFF", "Grüße 12", "GRUESZE EINSZWEI\n"},
        {{"clean"}, std::string(Piece + 3, 'x'), "Maß 7", "MASZ SIEBEN\n"},  // more than a piece read off
        {{"clean"}, "ab", mixed, ""},
        {{"clean", "--steps"}, "q", "a1\n", "A1\\r\\n\n"},
        {{"clean", "--steps"}, std::string(Piece, 'Q'), "a1", "A1\n"},
        {{"decode"}, "00001 ", "0001x", "'x' bei Offset 4 (Zeile 1, Spalte 5)"},
        {{"decode"}, "00001", std::string(Piece + 10, '0') + "\n2", "'2' bei Offset " + std::to_string(Piece + 11)},
        {{"decode"},
         "1",
         "\xEF\xBB\xBF"
         "00001",
         "A\n"},  // a byte order mark where the input starts
        {{"group"},
         "\xEF\xBB\xBF",
         "00001 x",
         "'x' bei Offset 6 (Zeile 1, Spalte 7)"},  // a mark read off is no part of the input
        {{"count", "--csv"}, "\xFF", large, "Index,Zeichen,Anzahl"},
        {{"count", "--csv"}, "ü", largeBad, "bei Byte " + std::to_string(Halves / 2 + 7)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + " after " + std::to_string(c.before.size()) + " bytes, of " +
                     std::to_string(c.rest.size()) + ": " + c.shown);
        const Result r = Nuvik(c.args, c.before + c.rest, Feed::File, c.before.size());
        const Result alone = Nuvik(c.args, c.rest);
        EXPECT_EQ(r.exitCode, alone.exitCode);
        EXPECT_TRUE(r.out == alone.out) << r.out.size() << " bytes, not " << alone.out.size();
        EXPECT_EQ(r.err, alone.err);
        if (r.exitCode == 0)
            EXPECT_EQ(r.out.substr(0, c.shown.size()), c.shown);
        else
            EXPECT_NE(r.err.find(c.shown), std::string::npos) << r.err;
    }
}

// The system's own error texts follow the user's language: under a German
// locale no English text mixes into a German message.
TEST(Cli, SystemErrorsFollowTheUsersLanguage)
{
    if (std::system("locale -a 2>/dev/null | grep -qix 'de_DE.utf-\\?8'") != 0)
        GTEST_SKIP() << "no German locale on this system (tools/install-deps makes one)";
    const std::string err = TempPath("locale_err");
    // Standard output closed: writing fails with a reason that the tool does not name itself.
    const std::string command = "env -u LC_ALL -u LC_MESSAGES -u LANGUAGE LANG=de_DE.UTF-8 " +
                                std::string(NUVIK_BINARY) + " table >&- 2>" + err;
    EXPECT_NE(std::system(command.c_str()), 0);
    EXPECT_EQ(ReadFile(err), "nuvik: Standardausgabe: Ung\xC3\xBCltiger Dateideskriptor\n");
    std::remove(err.c_str());
}

// What pdftotext reads in a PDF, laid out as on the page, and what pdfinfo says of it.
std::string Poppler(const std::string& tool, const std::string& pdf)
{
    std::FILE* pipe = ::popen((tool + " '" + pdf + "'" + (tool == "pdfinfo" ? "" : " -")).c_str(), "r");
    std::string output;
    if (pipe == nullptr)
        return output;
    for (char buffer[4096]; const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe);)
        output.append(buffer, n);
    EXPECT_EQ(::pclose(pipe), 0) << tool << " " << pdf;
    return output;
}

std::set<std::string> EntriesOf(const std::filesystem::path& dir)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        names.insert(entry.path().filename().string());
    return names;
}

// Sets the locale's variables for the paper for the scope, and puts them back after.
class LocaleVariables {
public:
    LocaleVariables(const char* lcAll, const char* lcPaper, const char* lang)
    {
        for (int i = 0; i < 3; ++i) {
            const char* old = std::getenv(Names[i]);
            kept_[i] = old != nullptr ? std::optional<std::string>(old) : std::nullopt;
            const char* value = i == 0 ? lcAll : i == 1 ? lcPaper : lang;
            if (value != nullptr)
                ::setenv(Names[i], value, 1);
            else
                ::unsetenv(Names[i]);
        }
    }
    ~LocaleVariables()
    {
        for (int i = 0; i < 3; ++i)
            if (kept_[i])
                ::setenv(Names[i], kept_[i]->c_str(), 1);
            else
                ::unsetenv(Names[i]);
    }

private:
    static constexpr const char* Names[] = {"LC_ALL", "LC_PAPER", "LANG"};
    std::optional<std::string> kept_[3];
};

// The exercise and the solution of a short text: the heading, the groups, the table, the page
// number, and the letters only on the solution; the file alone in its folder, with the mode a new
// file takes, in the place of an older one.
TEST(Cli, SheetWritesTheExerciseAndTheSolution)
{
    const testing::TempDir dir;
    const std::string pdf = dir.Write("blatt.pdf", "alt");
    const std::regex letters(R"re((^|\n)\s*H\s+A\s+L\s+L\s+O\s+W\s+E\s+L\s+T\s+\.\s*\n)re");
    for (const bool solution : {false, true}) {
        SCOPED_TRACE(solution ? "solution" : "exercise");
        std::vector<std::string> args = {"sheet", "-o", pdf};
        if (solution)
            args.push_back("--solution");
        const Result r = Nuvik(args, "Hallo Welt.\n");
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(EntriesOf(dir.Path()), std::set<std::string>{"blatt.pdf"});
        struct stat info {};
        ASSERT_EQ(::stat(pdf.c_str(), &info), 0);
        const mode_t mask = ::umask(0);
        ::umask(mask);
        EXPECT_EQ(info.st_mode & 0777, 0666 & ~mask);
        const std::string text = Poppler("pdftotext -layout", pdf);
        EXPECT_NE(text.find(solution ? "NUVIK-Codierung – Lösung" : "NUVIK-Codierung – Arbeitsblatt"),
                  std::string::npos)
            << text;
        EXPECT_NE(text.find("01000 00001 01100 01100 01111 00000 10111 00101 01100 10100 11011"), std::string::npos);
        EXPECT_NE(text.find("Name:"), std::string::npos);
        EXPECT_NE(text.find("Seite 1 von 1"), std::string::npos);
        EXPECT_TRUE(
            std::regex_search(text, std::regex(solution ? R"re(\b2\s+A\s+1\s+00001\b)re" : R"re(\b2\s+A\s+00001\b)re")))
            << text;
        EXPECT_TRUE(std::regex_search(
            text, std::regex(solution ? R"re(\b32\s+#\s+0\s+11111\b)re" : R"re(\b32\s+#\s+11111\b)re")));
        EXPECT_EQ(std::regex_search(text, letters), solution) << text;
    }
    // To standard output, with nothing left in the folder.
    const testing::TempDir empty;
    const Result piped = Nuvik({"sheet", "-o", "-", "--solution"}, "Hallo Welt.");
    EXPECT_EQ(piped.exitCode, 0) << piped.err;
    EXPECT_EQ(piped.out.rfind("%PDF-", 0), 0u);
    EXPECT_TRUE(std::regex_search(Poppler("pdftotext -layout", empty.Write("aus.pdf", piped.out)), letters));
}

// A4, or Letter where the locale's territory has it, unless --paper says; the longest text a
// sheet takes fits its pages on either.
TEST(Cli, SheetOnThePaperOfTheLocale)
{
    const testing::TempDir dir;
    const std::string pdf = (dir.Path() / "blatt.pdf").string();
    struct Case {
        std::vector<std::string> options;
        const char* lcAll;
        const char* lcPaper;
        const char* lang;
        const char* paper;  // as pdfinfo names it
    };
    const std::vector<Case> cases = {
        {{}, nullptr, nullptr, nullptr, "(A4)"},
        {{}, nullptr, nullptr, "de_DE.UTF-8", "(A4)"},
        {{}, nullptr, nullptr, "en_US.UTF-8", "(letter)"},
        {{}, nullptr, "en_CA.UTF-8", "de_DE.UTF-8", "(letter)"},
        {{}, "de_DE.UTF-8", "en_US.UTF-8", nullptr, "(A4)"},
        {{"--paper=letter"}, nullptr, nullptr, "de_DE.UTF-8", "(letter)"},
        {{"--paper", "a4"}, nullptr, "es_MX.UTF-8", nullptr, "(A4)"},
    };
    const std::string longest(MaxSheetSymbols, 'Q');
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.paper) + " " + (c.lang ? c.lang : "") + " " + (c.lcPaper ? c.lcPaper : ""));
        const LocaleVariables locale(c.lcAll, c.lcPaper, c.lang);
        std::vector<std::string> args = {"sheet", "-o", pdf};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const Result r = Nuvik(args, longest);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const std::string info = Poppler("pdfinfo", pdf);
        EXPECT_NE(info.find(c.paper), std::string::npos) << info;
        const std::smatch pages = [&] {
            std::smatch m;
            std::regex_search(info, m, std::regex(R"re(Pages:\s+([0-9]+))re"));
            return m;
        }();
        ASSERT_FALSE(pages.empty()) << info;
        EXPECT_LE(std::stoul(pages[1]), MaxSheetPages);
    }
}

// What cannot become a sheet, or cannot be written: the message and the exit code, nothing on
// standard output, no file made or left half-written, and a file that stood there as it was.
TEST(Cli, SheetErrorsLeaveNoFileBehind)
{
    const testing::TempDir dir;
    const std::string old = dir.Write("alt.pdf", "alt");
    dir.Write("text.txt", "Hallo");
    std::filesystem::create_directory(dir.Path() / "ordner");
    const std::string path = dir.Path().string();
    const std::string tooLong = "Der Text ist zu lang für ein Arbeitsblatt: höchstens 2000 Zeichen (nach dem "
                                "Bereinigen), dieser hat ";
    const std::vector<ErrorCase> cases = {
        {{"sheet"}, "Hallo", 2, "sheet braucht -o DATEI"},
        {{"sheet", "--solution"}, "Hallo", 2, "sheet braucht -o DATEI"},
        {{"sheet", "-o"}, "Hallo", 2, "-o braucht einen Dateinamen"},
        {{"sheet", "--output="}, "Hallo", 2, "--output braucht einen Dateinamen"},
        {{"sheet", "-o", old, "--paper=a5"}, "Hallo", 2, "unbekanntes Papierformat: a5 (a4 oder letter)"},
        {{"sheet", "-o", old, "--groups"}, "Hallo", 2, "unbekannte Option für sheet: --groups"},
        {{"sheet", "--outputs=x", "-o", old}, "Hallo", 2, "unbekannte Option für sheet: --outputs=x"},
        {{"encode", "-o", old}, "Hallo", 2, "unbekannte Option für encode: -o"},
        {{"encode", "--solution"}, "Hallo", 2, "unbekannte Option für encode: --solution"},
        {{"sheet", "-o", path + "/fehlt/blatt.pdf"}, "Hallo", 1, path + "/fehlt/blatt.pdf: Verzeichnis nicht gefunden"},
        {{"sheet", "-o", path + "/text.txt/blatt.pdf"}, "Hallo", 1, "ein Teil des Pfades ist kein Verzeichnis"},
        {{"sheet", "-o", path + "/ordner"}, "Hallo", 1, path + "/ordner: ist ein Verzeichnis"},
        {{"sheet", "-o", path + "/ordner/"}, "Hallo", 1, "ist ein Verzeichnis"},
        {{"sheet", "-o", old}, std::string(MaxSheetSymbols + 1, 'a'), 1, tooLong + "2001."},
        {{"sheet", "-o", old, "--solution"}, std::string(MaxSheetSymbols, 'a') + "7", 1, tooLong + "2006."},
        {{"sheet", "-o", old}, std::string(3 << 20, 'x'), 1, tooLong + std::to_string(3 << 20) + "."},
        {{"sheet", "-o", old},
         "!?\n",
         1,
         "Kein Code für ein Arbeitsblatt: der bereinigte Text ist leer oder noch nicht codiert."},
        {{"sheet", "-o", old}, "", 1, "Kein Code für ein Arbeitsblatt"},
        {{"sheet", "-o", old}, "a\xFF", 1, "ungültiges UTF-8 bei Byte 1"},
        {{"sheet", "/nicht/da", "-o", old}, "", 1, "/nicht/da: Datei nicht gefunden"},
    };
    const std::set<std::string> entries = EntriesOf(dir.Path());
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.message);
        ExpectFailsSaying(c);
        EXPECT_EQ(EntriesOf(dir.Path()), entries);
        EXPECT_TRUE(std::filesystem::is_empty(dir.Path() / "ordner"));
        EXPECT_EQ(ReadFile(old), "alt");
    }
}

}  // namespace
}  // namespace nuvik::testing
