// Reading a code of 0 and 1 for decode and group: a fast check, the writing of
// the result, and the exact reading that names the place of an error.
//
// The fast paths take 64 bytes at a time with SSE2 or AVX2 (chosen at run
// time, see core/simd_level.h; NUVIK_SIMD=scalar|sse2|avx2 forces a level):
// a block of digits only, and the regular five-group layout "ddddd ddddd ...",
// go at once; anything else goes byte by byte. An input that fails the fast
// check is read again by CodePlaces, byte by byte, for the exact message.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/simd_level.h"

#include "cli/input_source.h"

namespace nuvik::cli {

enum class CodeOutput { Decode, Group };

// True when `bytes` holds only 0, 1, blanks, tabs, CR and LF; adds the number
// of 0 and 1 to `bits`.
bool CheckCodeBytes(std::string_view bytes, std::uint64_t& bits, SimdLevel level);

// Where the writing stands between pieces of a code.
struct CodeState {
    std::uint64_t pending = 0;  // the digits of the unfinished symbol, the first at bit 0
    unsigned pendingCount = 0;  // how many: 0 to 4
    bool afterDigit = false;    // the last byte read was a digit
    std::uint64_t symbols = 0;  // whole symbols written
};

// Writes the decoded text, or the code in groups of five, of a checked piece
// into a buffer with room for CodeOutputBound(bytes.size()) bytes; returns
// the end of what it wrote.
char* WriteCode(std::string_view bytes, CodeState& state, CodeOutput output, char* out, SimdLevel level);
// At the end of the input: the digits of an unfinished group (group only), into room for 8 bytes.
char* FinishCode(const CodeState& state, CodeOutput output, char* out);
constexpr std::size_t CodeOutputBound(std::size_t n) { return 2 * n + 64; }

// Passes over a UTF-8 byte order mark at the very start of the input, also
// when it arrives in pieces.
class BomSkipper {
public:
    explicit BomSkipper(bool active) : matched_(active ? 0 : Done) {}
    // Removes from `piece` the part of the mark it holds. False when the
    // input began like a mark and broke off, which the exact reading reports.
    bool Skip(std::string_view& piece);
    // At the end of the input: false when it ended inside a mark.
    bool Complete() const { return matched_ == 0 || matched_ >= Done; }

private:
    static constexpr int Done = 3;
    static constexpr int Broken = 4;
    int matched_;
};

// The exact, byte by byte reading of a code: offsets count bytes from 0 (a
// byte order mark included), lines and columns count characters from 1.
class CodePlaces {
public:
    explicit CodePlaces(Encoding encoding) : encoding_(encoding), markBytes_(encoding == Encoding::Utf8 ? 0 : MarkDone)
    {
    }
    // Throws CommandError at the first character that is not 0, 1, a blank,
    // a tab or a line break.
    void Read(std::string_view piece);
    // At the end of the input; with `whole`, throws CommandError when the
    // number of bits is no multiple of five.
    void Finish(bool whole);

private:
    [[noreturn]] void Fail(const std::string& shown) const;
    static std::string Place(std::uint64_t offset, std::uint64_t line, std::uint64_t column);
    void ReadByte(char c);
    void EndMark();

    Encoding encoding_;
    std::uint64_t offset_ = 0, line_ = 1, column_ = 1, bits_ = 0;
    std::uint64_t groupStart_ = 0, groupLine_ = 1, groupColumn_ = 1;  // where the unfinished group began
    bool lastWasCr_ = false;
    // The bytes read so far of what may be a byte order mark at the start;
    // they count as a mark only once all three are there.
    static constexpr std::size_t MarkDone = 3;
    std::size_t markBytes_;
    // A bad character of several UTF-8 bytes, collected before it is shown.
    std::uint64_t badOffset_ = 0, badLine_ = 0, badColumn_ = 0;
    std::string badBytes_;
    std::size_t badLength_ = 0;
};

}  // namespace nuvik::cli
