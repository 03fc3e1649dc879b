// Cleaning: the stepwise run with notifications, and the plain character mapping.
#include "core/input_cleaning.h"

#include <algorithm>
#include <cstring>  // memcpy, memmove

#include "core/block_appending.h"
#include "core/single_symbol_runs.h"
#include "core/symbol_alphabet.h"

namespace nuvik {
namespace {

constexpr unsigned char UpperCased(unsigned char c) { return (c >= 'a' && c <= 'z') ? c - 0x20 : c; }

constexpr std::array<std::string_view, 256> MakeWordTable()
{
    std::array<std::string_view, 256> table{};
    for (const Replacement& r : ReplacementWords)
        table[static_cast<unsigned char>(r.character)] = r.word;
    return table;
}

constexpr std::array<std::string_view, 256> WordTable = MakeWordTable();

// What a byte becomes in the cleaned text, padded to eight bytes so that the
// mapping loop can copy a fixed size and advance by the real length.
struct Mapping {
    char bytes[8];
    std::size_t size;
};

constexpr std::array<Mapping, 256> MakeMappingTable()
{
    const std::array<std::string_view, 256> words = MakeWordTable();
    std::array<Mapping, 256> table{};
    for (int b = 0; b < 256; ++b) {
        const auto c = UpperCased(static_cast<unsigned char>(b));
        Mapping& m = table[static_cast<std::size_t>(b)];
        if (!IsKeptChar(c))
            continue;
        const std::string_view word = words[c];
        if (word.empty()) {
            m.bytes[0] = static_cast<char>(c);
            m.size = 1;
        } else {
            for (std::size_t i = 0; i < word.size(); ++i)
                m.bytes[i] = word[i];
            m.size = word.size();
        }
    }
    return table;
}

constexpr std::array<Mapping, 256> MappingTable = MakeMappingTable();

char* WriteCleanedBytes(std::string_view input, char* out)
{
    for (char b : input) {
        const Mapping& m = MappingTable[static_cast<unsigned char>(b)];
        std::memcpy(out, m.bytes, 8);
        out += m.size;
    }
    return out;
}

}  // namespace

std::string_view ReplacementWordOf(unsigned char c) { return WordTable[c]; }

namespace {

// Cleaning works inside the text's own buffer: the input is moved to the
// back, and the cleaned text is written from the front. The cleaned text may
// run ahead of the input it came from (a digit becomes up to six letters),
// so the input starts `lead` bytes in, enough that the writing never reaches
// a character not yet read. The 8 spare bytes allow the padded copies.
std::size_t LeadNeeded(std::string_view input)
{
    std::size_t written = 0;
    std::size_t lead = 0;
    for (std::size_t read = 0; read < input.size(); ++read) {
        written += MappingTable[static_cast<unsigned char>(input[read])].size;
        if (written > read + 1)
            lead = std::max(lead, written - (read + 1));
    }
    return lead + 8;
}

// Moves the n input bytes of `text` to offset `lead` and returns the buffer.
char* OpenGap(std::string& text, std::size_t lead)
{
    const std::size_t n = text.size();
    text.resize(lead + n);
    char* buffer = text.data();
    std::memmove(buffer + lead, buffer, n);
    return buffer;
}

}  // namespace

void CleanText(std::string& text, const CleanStepHandler& onStep)
{
    const std::size_t n = text.size();
    if (n == 0)
        return;
    const std::size_t lead = LeadNeeded(text);
    char* const buffer = OpenGap(text, lead);
    const char* const input = buffer + lead;
    std::size_t written = 0;

    if (!onStep) {
        // Byte by byte, each read before its word is written: the lead keeps
        // the writing behind the reading.
        text.resize(static_cast<std::size_t>(WriteCleanedBytes({input, n}, buffer) - buffer));
        return;
    }

    // The current text is always buffer[0, written) followed by
    // input[next, n): the cleaned part in front of the position, then the
    // input not yet looked at. So no step shifts the rest of the text.
    std::size_t next = 0;

    // After a deletion, the character that moved up may be replaced by a
    // word in the same step. The position then stands on the word's last
    // letter, which the following step examines: a kept capital, so that
    // step changes nothing and only moves on.
    bool onLastLetter = false;

    const auto append = [&](std::string_view word) {
        std::memcpy(buffer + written, word.data(), word.size());
        written += word.size();
    };

    bool finished = false;
    while (!finished) {
        TextEdit edit{written, 0, {}};
        if (onLastLetter) {
            onLastLetter = false;
        } else {
            const auto original = static_cast<unsigned char>(input[next++]);
            const unsigned char c = UpperCased(original);
            if (IsKeptChar(c)) {
                const std::string_view word = WordTable[c];
                if (!word.empty()) {
                    append(word);
                    edit = {edit.pos, 1, word};
                } else {
                    buffer[written++] = static_cast<char>(c);
                    if (c != original)
                        edit = {edit.pos, 1, std::string_view(buffer + edit.pos, 1)};
                }
            } else if (next < n && !WordTable[static_cast<unsigned char>(input[next])].empty()) {
                const std::string_view word = WordTable[static_cast<unsigned char>(input[next++])];
                append(word);
                edit = {edit.pos, 2, word};
                onLastLetter = true;
            } else {
                edit = {edit.pos, 1, {}};
            }
        }
        finished = !onLastLetter && next == n;
        onStep(CleanStep{TextView{std::string_view(buffer, written), std::string_view(input + next, n - next)}, edit});
    }
    text.resize(written);
}

char* WriteCleaned(std::string_view input, char* out)
{
    // Most of a text is letters, blanks and signs, which stay or become
    // capitals: sixteen of them at a time, or in a mixed run the letters
    // between two other bytes at once and those others through the table.
    // (Each copy writes 16 bytes; the size bound leaves room for that.)
    while (input.size() >= 16) {
        const char* p = input.data();
        const unsigned single = detail::SingleSymbolMask(p);
        if (single == 0xFFFF) {
            detail::SixteenUpperCased(p, out);
            out += 16;
        } else {
            char upper[32];
            detail::SixteenUpperCased(p, upper);
            unsigned at = 0;
            for (;;) {
                // ~single has bits 16 and up set, so a run ends at the block's end at the latest.
                const auto run = static_cast<unsigned>(__builtin_ctz(~single >> at));
                std::memcpy(out, upper + at, 16);
                out += run;
                at += run;
                if (at >= 16)
                    break;
                const Mapping& m = MappingTable[static_cast<unsigned char>(p[at++])];
                std::memcpy(out, m.bytes, 8);
                out += m.size;
                if (at >= 16)
                    break;
            }
        }
        input.remove_prefix(16);
    }
    return WriteCleanedBytes(input, out);
}

void AppendCleaned(std::string_view input, std::string& out)
{
    constexpr std::size_t Block = 4096;
    detail::AppendInBlocks<Block, CleanedSizeBound(Block)>(input, out, WriteCleaned);
}

}  // namespace nuvik
