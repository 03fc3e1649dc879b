// decode and group of arbitrary bytes: the fast check says what a plain scan
// says at every SIMD level; a good code gives the model's text or groups at
// every level, whole or in pieces; a bad one gives one error, whole or in
// pieces, at the offset, line and column the model counts.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/simd_level.h"

#include "cli/code_reading.h"

#include "tests/fuzz/fuzz_check.h"
#include "tests/support/plain_models.h"

using namespace nuvik;
using namespace nuvik::cli;
using namespace nuvik::fuzz;
using namespace nuvik::models;

namespace {

constexpr std::string_view Mark = "\xEF\xBB\xBF";

// Writes the code as two pieces with one CodeState, so a group of five split by the cut must be
// carried over to the second piece. FinishCode comes last, once both pieces are in, and the string
// is then cut to what was written.
std::string Written(std::string_view code, std::size_t cut, CodeOutput output, bool utf8)
{
    std::string out(CodeOutputBound(code.size()) + 8, '\0');
    char* end = out.data();
    CodeState state;
    // One skipper sees both pieces in order, since a cut of 1 or 2 falls inside the three-byte
    // mark.
    BomSkipper mark(utf8);
    for (std::string_view piece : {code.substr(0, cut), code.substr(cut)}) {
        mark.Skip(piece);
        end = WriteCode(piece, state, output, end, ActiveSimdLevel());
    }
    end = FinishCode(state, output, end);
    out.resize(static_cast<std::size_t>(end - out.data()));
    return out;
}

// The message of the exact reading, fed in pieces of `step` bytes (0: whole).
std::optional<std::string> Error(std::string_view code, Encoding encoding, bool whole, std::size_t step)
{
    // An empty code never enters the loop, so a step of 0 cannot keep it running, and Finish still
    // gives its verdict.
    CodePlaces places(encoding);
    try {
        for (std::size_t at = 0; at < code.size(); at += step == 0 ? code.size() : step)
            places.Read(code.substr(at, step == 0 ? code.size() : step));
        places.Finish(whole);
    } catch (const CommandError& e) {
        Expect(e.exitCode == 1, "a bad code is bad input");
        return e.what();
    }
    return std::nullopt;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    // The first byte steers the run: its lowest bit picks the encoding, the rest the cut. A 7
    // means UTF-8 and a cut at 3, if the code has three bytes or more. The modulus lets the cut
    // fall on the very end, so either piece may be empty.
    const bool utf8 = (data[0] & 1) != 0;
    const std::string_view code(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::size_t cut = data[0] / 2 % (code.size() + 1);
    const Encoding encoding = utf8 ? Encoding::Utf8 : Encoding::Cp1252;

    // The plain scan: digits, and the first byte that is none of the code's.
    const std::size_t skip = utf8 && code.starts_with(Mark) ? Mark.size() : 0;
    std::string digits;
    std::optional<std::size_t> bad;
    // Offsets count from the start of the input, columns from behind the mark: a bad byte right
    // after a mark is at offset 3, column 1. The fifth variables hold where the latest group of
    // five began.
    std::size_t line = 1, lineStart = skip, fifthStart = 0, fifthLine = 1, fifthColumn = 1;
    for (std::size_t i = skip; i < code.size() && !bad; ++i) {
        const char c = code[i];
        if (c == '0' || c == '1') {
            if (digits.size() % 5 == 0)
                fifthStart = i, fifthLine = line, fifthColumn = i - lineStart + 1;
            digits += c;
        } else if (c == '\r' || (c == '\n' && !(i > skip && code[i - 1] == '\r'))) {
            // A CR ends the line at once, and an LF does so only when no CR precedes it.
            ++line, lineStart = i + 1;
        } else if (c == '\n') {
            lineStart = i + 1;
        } else if (c != ' ' && c != '\t') {
            // Ends the scan, so line and lineStart keep the values that belong to the bad byte.
            bad = i;
        }
    }

    for (SimdLevel level : {SimdLevel::Scalar, SimdLevel::Sse2, SimdLevel::Avx2}) {
        if (level > SupportedSimdLevel())
            continue;
        // Set before Written runs, which takes its level from ActiveSimdLevel.
        ForceSimdLevel(level);
        std::uint64_t bits = 0;
        bool valid = true;
        BomSkipper mark(utf8);
        for (std::string_view piece : {code.substr(0, cut), code.substr(cut)})
            valid = valid && mark.Skip(piece) && CheckCodeBytes(piece, bits, level);
        // Asked only after both pieces: a UTF-8 input that ends within the mark has no more bytes
        // to complete it, and the plain scan calls its first byte bad.
        valid = valid && mark.Complete();
        Expect(valid == !bad, "the fast check's verdict as the plain scan's");
        if (!valid)
            continue;
        Expect(bits == digits.size(), "the fast check counts the digits");
        std::string text;
        // Only full groups become text: of seven digits the last two are left out. The group 00011
        // is 3 and gives C.
        for (std::size_t i = 0; i + 5 <= digits.size(); i += 5)
            text += " ABCDEFGHIJKLMNOPQRSTUVWXYZ.,:-#"[std::stoi(digits.substr(i, 5), nullptr, 2)];
        Expect(Written(code, cut, CodeOutput::Decode, utf8) == text, "decode as the model");
        std::string groups;
        // Grouping keeps the leftover digits, so 0000100 becomes "00001 00".
        for (std::size_t i = 0; i < digits.size(); ++i)
            groups += (i > 0 && i % 5 == 0 ? " " : "") + std::string(1, digits[i]);
        Expect(Written(code, cut, CodeOutput::Group, utf8) == groups, "group as the model");
    }
    ForceSimdLevel(std::nullopt);

    // The exact reading, for a code in the encoding's own characters only.
    if (utf8 && ReadUtf8(code).badAt)
        return 0;
    // Leftover digits count as an error only when whole is set; a bad byte is one either way.
    for (bool whole : {false, true}) {
        const std::optional<std::string> error = Error(code, encoding, whole, 0);
        // The second step is cut + 1 because 0 would mean the whole code at once.
        for (std::size_t step : {std::size_t{1}, cut + 1})
            Expect(Error(code, encoding, whole, step) == error, "the same error whole and in pieces");
        std::string place;
        // Counting bytes gives the right column, because everything before the first bad byte on
        // its line is a digit, space or tab.
        if (bad)
            place = " bei Offset " + std::to_string(*bad) + " (Zeile " + std::to_string(line) + ", Spalte " +
                    std::to_string(*bad - lineStart + 1) + ")";
        else if (whole && digits.size() % 5 != 0)
            place = " beginnt bei Offset " + std::to_string(fifthStart) + " (Zeile " + std::to_string(fifthLine) +
                    ", Spalte " + std::to_string(fifthColumn) + ")";
        // The place stays empty when the model expects no error.
        Expect(error.has_value() == !place.empty(), "an error exactly for a bad code");
        if (error)
            Expect(error->find(place) != std::string::npos, "the error at the model's place");
    }
    return 0;
}
