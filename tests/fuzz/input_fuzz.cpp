// The input of nuvik's commands read three ways: a file by its path, a pipe,
// and standard input redirected from a file that was read in part before.
// Each way hands the readings of a command, in its order (the raw pieces, the
// pieces on two threads, the check, the decoded pieces, the whole text),
// exactly the bytes from where the input starts, and the check fails where
// the decoder, given those bytes at once, finds the first bad UTF-8, at that
// offset.
//
// The fuzzer's bytes are a recipe, so that a few bytes reach every boundary:
// a header chooses the encoding, small limits or now and then nuvik's own
// (a run of those reads some hundred KB, a hundred times slower), the size of
// the input near a boundary (a piece, two, the memory kept for standard
// input, the size checked in halves) and the bytes in front of it, read off
// or sought past; the rest is two patterns, repeated to build the bytes in
// front and the input.
#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unistd.h>

#include "core/text_import.h"
#include "core/utf8.h"

#include "cli/input_source.h"

#include "tests/fuzz/fuzz_check.h"

using namespace nuvik;
using namespace nuvik::cli;
using namespace nuvik::fuzz;

namespace {

constexpr std::size_t HeaderSize = 7;

// The readings in the order of the commands, in one opening of the input:
// clean, encode, count and stats check and then read on two threads, and
// --steps reads the whole text; decode and group read the raw pieces, check,
// and read the raw pieces again before they decode them.
enum class Order { CheckedFirst, RawFirst };

struct Recipe {
    Encoding encoding = Encoding::Utf8;
    Order order = Order::CheckedFirst;
    InputLimits limits;
    std::string file;          // the file that standard input is redirected from
    std::size_t position = 0;  // where standard input stands in it: at most past its end
    bool sought = false;       // there by lseek, not read off
    std::string_view Text() const { return std::string_view(file).substr(std::min(position, file.size())); }
};

// `pattern` repeated to `length` bytes; zero bytes for no pattern.
std::string Repeated(std::string_view pattern, std::size_t length)
{
    if (pattern.empty())
        return std::string(length, '\0');
    std::string bytes(pattern);
    bytes.reserve(2 * length + pattern.size());
    while (bytes.size() < length)
        bytes += bytes;  // doubled: a text of a few hundred KB in a few steps
    bytes.resize(length);
    return bytes;
}

// A boundary moved by `delta`, no further back than 0.
std::size_t Near(std::uint64_t boundary, int delta)
{
    const auto distance = static_cast<std::uint64_t>(delta < 0 ? -delta : delta);
    if (delta >= 0)
        return static_cast<std::size_t>(boundary + distance);
    return static_cast<std::size_t>(boundary < distance ? 0 : boundary - distance);
}

// The header's bytes:
//   0: bit 0 Windows-1252; bit 1 the bytes in front sought past, not read
//      off; bits 2-4 the input's size; bits 5-7 the bytes in front
//   1, 2, 3: the limits: piece size (255: nuvik's own limits), memory kept,
//      size checked in halves
//   4: the distance of the input's size from its boundary (signed)
//   5: the bytes in front, or their distance from a boundary (signed)
//   6: bit 7 the readings of decode and group; bits 0-6 where the rest
//      parts into the pattern in front and the input's pattern
Recipe RecipeOf(const std::uint8_t* data, std::size_t size)
{
    const std::uint8_t* h = data;
    const std::string_view rest(reinterpret_cast<const char*>(data + HeaderSize), size - HeaderSize);
    const std::string_view front = rest.substr(0, h[6] & 0x7F);
    const std::string_view pattern = rest.substr(front.size());

    Recipe recipe;
    recipe.encoding = h[0] & 1 ? Encoding::Cp1252 : Encoding::Utf8;
    recipe.sought = h[0] & 2;
    recipe.order = h[6] & 0x80 ? Order::RawFirst : Order::CheckedFirst;
    const bool own = h[1] == 255;
    if (!own) {
        const std::size_t piece = 1 + h[1];
        recipe.limits = {piece, h[2] % 8 * piece + h[2] / 8, h[3] % 8 * piece + h[3] / 8};
    }
    const std::size_t piece = recipe.limits.pieceSize;
    // With nuvik's own limits a run would read tens of MB to reach the
    // memory limit and the halves: one and two pieces stand in.
    const std::uint64_t memory = own ? piece : recipe.limits.memoryLimit;
    const std::uint64_t halves = own ? 2 * piece : recipe.limits.halvesFrom;
    // Near a boundary: at most a piece away.
    const int delta = static_cast<std::int8_t>(h[4]) % static_cast<int>(std::min<std::size_t>(piece + 1, 128));
    std::string text;
    switch (h[0] >> 2 & 7) {
    case 0: text = pattern; break;
    case 1: text = Repeated(pattern, Near(piece, delta)); break;
    case 2: text = Repeated(pattern, Near(2 * piece, delta)); break;
    case 3: text = Repeated(pattern, Near(memory, delta)); break;
    case 4: text = Repeated(pattern, Near(halves, delta)); break;
    case 5: text = Repeated(pattern, h[4]); break;
    case 6: text = Repeated(pattern, Near(memory + piece, delta)); break;
    case 7: text = Repeated(pattern, Near(halves + piece, delta)); break;
    }
    const int shift = static_cast<std::int8_t>(h[5]) % static_cast<int>(std::min<std::size_t>(piece + 1, 128));
    std::size_t inFront = 0;
    switch (h[0] >> 5) {
    case 0: inFront = 0; break;
    case 1: inFront = h[5]; break;
    case 2: inFront = Near(piece, shift); break;
    case 3: inFront = Near(2 * piece, shift); break;
    case 4: inFront = Near(memory, shift); break;
    case 5: inFront = Near(halves, shift); break;
    case 6: inFront = h[5] * piece / 128; break;  // up to two pieces
    case 7: inFront = h[5]; break;
    }
    recipe.file = Repeated(front.empty() ? pattern : front, inFront);
    recipe.position = inFront;
    if (h[0] >> 5 == 7) {
        // Past the end, where only lseek goes: no input at all.
        recipe.position += text.size();
        recipe.sought = true;
    } else {
        recipe.file += text;
    }
    return recipe;
}

std::string TempFile()
{
    char name[] = "/tmp/nuvik-input-fuzz-XXXXXX";
    const int fd = ::mkstemp(name);
    if (fd < 0)
        Fail("mkstemp");
    ::close(fd);
    return name;
}

const std::string& PathFile()
{
    static const std::string path = TempFile();
    return path;
}

const std::string& RedirectedFile()
{
    static const std::string path = TempFile();
    return path;
}

void WriteFile(const std::string& path, std::string_view bytes)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC);
    Expect(fd >= 0, "opening a file to write");
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        Expect(n > 0, "writing a file");
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
}

enum class Way { Path, Pipe, ReadInPart };

// Standard input for the pipe and the file read in part, set up for one
// opening of the input and put back after it.
class Feed {
public:
    Feed(Way way, const Recipe& recipe) : way_(way)
    {
        if (way == Way::Path)
            return;
        int fd = -1;
        if (way == Way::Pipe) {
            int ends[2];
            Expect(::pipe2(ends, O_CLOEXEC) == 0, "a pipe");
            const std::string_view text = recipe.Text();
            // What fits the pipe's buffer is written at once; more, as it is read.
            if (text.size() <= static_cast<std::size_t>(::fcntl(ends[1], F_GETPIPE_SZ))) {
                WriteAll(ends[1], text);
                ::close(ends[1]);
            } else {
                writer_ = std::thread([text, end = ends[1]] {
                    WriteAll(end, text);
                    ::close(end);
                });
            }
            fd = ends[0];
        } else {
            fd = ::open(RedirectedFile().c_str(), O_RDONLY | O_CLOEXEC);
            Expect(fd >= 0, "opening the redirected file");
            // Read off as a program before nuvik does, or sought past.
            if (recipe.sought) {
                Expect(::lseek(fd, static_cast<off_t>(recipe.position), SEEK_SET) >= 0,
                       "seeking past the bytes in front");
            } else {
                char scratch[64 * 1024];
                for (std::size_t left = recipe.position; left > 0;) {
                    const ssize_t n = ::read(fd, scratch, std::min(left, sizeof scratch));
                    Expect(n > 0, "reading off the bytes in front");
                    left -= static_cast<std::size_t>(n);
                }
            }
        }
        saved_ = ::dup(0);
        ::dup2(fd, 0);
        ::close(fd);
    }

    ~Feed()
    {
        if (way_ == Way::Path)
            return;
        // The pipe's last reader goes: a writer still waiting gets EPIPE and ends.
        ::dup2(saved_, 0);
        ::close(saved_);
        if (writer_.joinable())
            writer_.join();
    }

    Feed(const Feed&) = delete;
    Feed& operator=(const Feed&) = delete;

private:
    // As much as the reader takes: it stops early at invalid UTF-8.
    static void WriteAll(int fd, std::string_view bytes)
    {
        for (std::size_t done = 0; done < bytes.size();) {
            const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
            if (n <= 0)
                return;
            done += static_cast<std::size_t>(n);
        }
    }

    Way way_;
    int saved_ = -1;
    std::thread writer_;
};

// What the readings must give, from the text alone.
struct Expected {
    std::string_view text;
    std::optional<std::uint64_t> badAt;  // of the first bad UTF-8
    std::string decoded;                 // Windows-1252, as the pieces are decoded
    std::string whole;                   // with CR LF breaks
};

// The check, as every command runs it first: false when it rightly failed.
bool Checked(InputSource& input, Encoding encoding, const Expected& expected, const std::string& name)
{
    try {
        input.Check(encoding);
    } catch (const CommandError& e) {
        Expect(expected.badAt.has_value(), "the check fails only on bad UTF-8");
        const std::string message = e.what();
        const std::string named = name + ": ungültiges UTF-8 bei Byte " + std::to_string(*expected.badAt);
        Expect(message.starts_with(named) && (message.size() == named.size() || message[named.size()] == ' '),
               "the check names the first bad byte, counted from the input's start");
        return false;
    }
    Expect(!expected.badAt.has_value(), "the check finds bad UTF-8");
    return true;
}

std::string RawPieces(InputSource& input, std::size_t pieceSize, std::string_view expected)
{
    std::string raw;
    raw.reserve(expected.size());
    input.ForEachRawPiece([&](std::string_view piece) {
        Expect(!piece.empty() && piece.size() <= pieceSize, "a raw piece of one to a piece's size of bytes");
        raw += piece;
    });
    return raw;
}

std::string OnTwoThreads(InputSource& input, std::size_t pieceSize, std::string_view text)
{
    std::string ordered;
    ordered.reserve(text.size());
    input.ForEachRawPieceOnTwoThreads([&](const InputSource::RawPiece& piece) {
        Expect(!piece.bytes.empty() && piece.bytes.size() <= pieceSize, "a piece of one to a piece's size of bytes");
        Expect(piece.offset <= text.size() && text.substr(piece.offset, piece.bytes.size()) == piece.bytes,
               "a piece on two threads is the text at its offset");
        Expect(piece.before == (piece.offset == 0 ? '\0' : text[piece.offset - 1]),
               "a piece comes with the byte in front of it, none at the input's start");
        piece.turn.Wait();
        ordered += piece.bytes;
    });
    return ordered;
}

// One opening of the input, read as the commands read it.
void ReadOnce(Way way, const Recipe& recipe, const Expected& expected)
{
    const std::size_t pieceSize = recipe.limits.pieceSize;
    const std::string path = way == Way::Path ? PathFile() : "-";
    const std::string name = way == Way::Path ? PathFile() : "Standardeingabe";
    Feed feed(way, recipe);
    InputSource input = InputSource::Open(path, recipe.limits);
    if (recipe.order == Order::CheckedFirst) {
        if (!Checked(input, recipe.encoding, expected, name))
            return;
        Expect(OnTwoThreads(input, pieceSize, expected.text) == expected.text,
               "the pieces on two threads, in their turns, are the text");
        Expect(input.ReadAll(recipe.encoding) == expected.whole, "the whole text, read again");
        return;
    }
    Expect(RawPieces(input, pieceSize, expected.text) == expected.text, "the raw pieces are the text");
    if (!Checked(input, recipe.encoding, expected, name))
        return;
    Expect(RawPieces(input, pieceSize, expected.text) == expected.text, "the raw pieces read again are the text");
    std::string decoded;
    decoded.reserve(expected.decoded.size());
    input.ForEachPiece(recipe.encoding, [&](std::string_view piece) { decoded += piece; });
    Expect(decoded == expected.decoded, "the decoded pieces are the decoded text");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    std::signal(SIGPIPE, SIG_IGN);  // a pipe's writer learns of an early stop from EPIPE
    PathFile();
    RedirectedFile();
    std::atexit([] {
        ::unlink(PathFile().c_str());
        ::unlink(RedirectedFile().c_str());
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < HeaderSize)
        return 0;
    const Recipe recipe = RecipeOf(data, size);
    Expected expected{recipe.Text(), std::nullopt, {}, {}};
    if (recipe.encoding == Encoding::Utf8) {
        // The decoder given the whole text at once: text_import_fuzz holds it to a plain model.
        Utf8Decoder check;
        expected.badAt = check.Validate(expected.text);
        if (!expected.badAt)
            expected.badAt = check.Finish();
        if (!expected.badAt)
            Utf8Decoder().Decode(expected.text, expected.decoded);
    } else {
        expected.decoded = expected.text;
    }
    expected.whole = expected.decoded;
    MakeCrLf(expected.whole);
    WriteFile(PathFile(), expected.text);
    WriteFile(RedirectedFile(), recipe.file);
    for (Way way : {Way::Path, Way::Pipe, Way::ReadInPart})
        ReadOnce(way, recipe, expected);
    return 0;
}
