// The cleaning, step by step and as a whole run: each step leaves the text
// that the plain model gives for the characters looked at so far, its edit
// turns the text before it into the text after it, and every fast path (in
// pieces, at every SIMD level, straight from UTF-8) ends with the same text.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/input_cleaning.h"
#include "core/simd_level.h"
#include "core/utf8.h"

#include "tests/fuzz/fuzz_check.h"
#include "tests/support/plain_models.h"

using namespace nuvik;
using namespace nuvik::fuzz;
using namespace nuvik::models;

namespace {

// Inputs up to this length are checked as a whole text at every step.
constexpr std::size_t ShortInput = 128;

std::string Written(std::string_view input, char* (*write)(std::string_view, char*))
{
    std::string out(CleanedSizeBound(input.size()), '\0');
    out.resize(static_cast<std::size_t>(write(input, out.data()) - out.data()));
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string expected = Cleaned(input);

    // Step by step: a mirror of the text follows the edits. A step looks at
    // one character; one that is deleted takes the word of a character that
    // moves up into its place along, and the next step then only moves on.
    std::string text(input), mirror(input), looked;
    std::size_t steps = 0, next = 0;
    bool movedOn = false;
    CleanText(text, [&](const CleanStep& step) {
        Expect(steps++ < size, "no more steps than characters");
        if (movedOn) {
            movedOn = false;
        } else {
            const std::string_view cleaned = CleanedOf(input[next++]);
            if (cleaned.empty() && next < size && CleanedOf(input[next]).size() > 1) {
                looked += CleanedOf(input[next++]);
                movedOn = true;
            } else {
                looked += cleaned;
            }
        }
        // The whole text at every step costs the square of the length: for short inputs only.
        // For every input, the two pieces: what was cleaned, and the input not yet looked at.
        Expect(step.text.head.size() == looked.size() && step.text.tail == input.substr(next),
               "a step's pieces as the model has them");
        Expect(step.text.head.substr(looked.size() - std::min<std::size_t>(looked.size(), 8)) ==
                   std::string_view(looked).substr(looked.size() - std::min<std::size_t>(looked.size(), 8)),
               "a step's cleaned piece ends as the model's");
        if (size <= ShortInput) {
            const std::string now = step.text.str();
            Expect(now == looked + std::string(input.substr(next)), "a step's text as the model has it");
            Expect(step.edit.pos + step.edit.removed <= mirror.size(), "an edit inside the text before it");
            mirror.replace(step.edit.pos, step.edit.removed, step.edit.inserted);
            Expect(mirror == now, "the edit turns the text before a step into the text after it");
        }
    });
    Expect(steps == size, "one step per character");
    Expect(text == expected, "the whole run as the model");

    const std::size_t cut = size > 0 ? data[0] % (size + 1) : 0;
    for (SimdLevel level : {SimdLevel::Scalar, SimdLevel::Sse2, SimdLevel::Avx2}) {
        if (level > SupportedSimdLevel())
            continue;
        ForceSimdLevel(level);
        Expect(Written(input, WriteCleaned) == expected, "WriteCleaned as the model, at every level");
        std::string pieces;
        AppendCleaned(input.substr(0, cut), pieces);
        AppendCleaned(input.substr(cut), pieces);
        Expect(pieces == expected, "cleaning in pieces as a whole");

        // Valid UTF-8 cleaned without decoding it, whole and cut anywhere.
        if (!ReadUtf8(input).badAt) {
            std::string decoded;
            Utf8Decoder().Decode(input, decoded);
            const std::string fromUtf8 = Cleaned(decoded);
            std::string out(CleanedSizeBound(size), '\0');
            char* end = WriteCleanedUtf8(input, 0, out.data());
            Expect(std::string_view(out.data(), static_cast<std::size_t>(end - out.data())) == fromUtf8,
                   "UTF-8 cleaned as its decoded text");
            end = WriteCleanedUtf8(input.substr(0, cut), 0, out.data());
            end = WriteCleanedUtf8(input.substr(cut), cut > 0 ? input[cut - 1] : '\0', end);
            Expect(std::string_view(out.data(), static_cast<std::size_t>(end - out.data())) == fromUtf8,
                   "UTF-8 cleaned in two pieces as a whole");
        }
    }
    ForceSimdLevel(std::nullopt);
    return 0;
}
