// Encoding and grouping: every path to the code (whole, in pieces, fused
// with the cleaning, straight from UTF-8, step by step) gives the plain
// model's code byte for byte at every SIMD level, and grouping in pieces
// gives the model's groups of five.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/bit_encoder.h"
#include "core/five_groups.h"
#include "core/input_cleaning.h"
#include "core/simd_level.h"
#include "core/utf8.h"

#include "tests/fuzz/fuzz_check.h"
#include "tests/support/plain_models.h"

using namespace nuvik;
using namespace nuvik::fuzz;
using namespace nuvik::models;

namespace {

std::string_view View(const std::string& buffer, const char* end)
{
    return std::string_view(buffer).substr(0, static_cast<std::size_t>(end - buffer.data()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view raw(reinterpret_cast<const char*>(data), size);
    const std::string cleaned = Cleaned(raw);
    const std::string code = CodeOf(cleaned);
    const std::size_t cut = size > 0 ? data[size - 1] % (size + 1) : 0;
    const bool utf8 = !ReadUtf8(raw).badAt;
    std::string decoded;
    if (utf8)
        Utf8Decoder().Decode(raw, decoded);
    const std::string codeOfUtf8 = CodeOf(Cleaned(decoded));

    for (SimdLevel level : {SimdLevel::Scalar, SimdLevel::Sse2, SimdLevel::Avx2}) {
        if (level > SupportedSimdLevel())
            continue;
        ForceSimdLevel(level);
        // One buffer for all runs: filling a fresh one each time took half the run's time.
        static std::string buffer;
        if (buffer.size() < CodesOfCleanedSizeBound(size))
            buffer.resize(CodesOfCleanedSizeBound(size));
        Expect(View(buffer, WriteCodesOfCleaned(raw, buffer.data())) == code, "the fused code as the model's");
        char* end = WriteCodesOfCleaned(raw.substr(0, cut), buffer.data());
        end = WriteCodesOfCleaned(raw.substr(cut), end);
        Expect(View(buffer, end) == code, "the fused code in pieces as a whole");
        std::string appended;
        AppendCodes(cleaned.substr(0, cleaned.size() / 2), appended);
        AppendCodes(cleaned.substr(cleaned.size() / 2), appended);
        Expect(appended == code, "the code of a cleaned text in pieces");
        appended.clear();
        AppendCodesOfCleaned(raw, appended);
        Expect(appended == code, "AppendCodesOfCleaned as the model");
        if (utf8) {
            end = WriteCodesOfCleanedUtf8(raw.substr(0, cut), 0, buffer.data());
            end = WriteCodesOfCleanedUtf8(raw.substr(cut), cut > 0 ? raw[cut - 1] : '\0', end);
            Expect(View(buffer, end) == codeOfUtf8, "UTF-8 encoded as its decoded text, in pieces");
        }
    }
    ForceSimdLevel(std::nullopt);

    // Step by step, over the first `length` characters of any text.
    const std::size_t length = size > 0 ? data[0] % (size + 2) : 0;
    std::string stepped = "x";  // never emptied
    std::size_t positions = 0;
    EncodeText(raw, length, stepped, [&](const EncodeStep& step) {
        ++positions;
        Expect(step.position == positions, "positions counted from 1");
        // The code so far, as it lies in the output (comparing the whole at each step would cost
        // the square of the length).
        Expect(step.code.data() == stepped.data() && step.code.size() == stepped.size(),
               "a step shows the code so far");
    });
    const std::string prefix(raw.substr(0, length));
    std::string symbols;
    for (char c : prefix)
        if (CleanedOf(c).size() == 1 && CleanedOf(c)[0] == c)
            symbols += c;
    Expect(stepped == "x" + CodeOf(symbols), "EncodeText appends the codes of the symbols only");
    Expect(positions == prefix.size(), "one step per position");

    const std::string grouped = GroupedInFives(raw);
    Expect(GroupInFives(raw) == grouped, "groups of five as the model's");
    std::string pieces;
    AppendGroupedInFives(raw.substr(0, cut), 0, pieces);
    AppendGroupedInFives(raw.substr(cut), cut, pieces);
    Expect(pieces == grouped, "grouping in pieces as a whole");
    Expect(pieces.size() == GroupedLength(size), "the grouped length");
    return 0;
}
