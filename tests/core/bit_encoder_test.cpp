// The encoder: what each notification receives, and the code it appends.
#include <gtest/gtest.h>

#include <vector>

#include "core/bit_encoder.h"
#include "core/input_cleaning.h"
#include "core/simd_level.h"
#include "core/utf8.h"

#include "tests/support/simd_levels.h"
#include "tests/support/text_fixtures.h"

namespace nuvik {
namespace {

struct EncodeRun {
    std::vector<std::string> steps;
    std::string code;
};

// Runs EncodeText and checks that every step's edit extends a mirror of the code.
EncodeRun Encode(std::string_view text, std::size_t workLen, std::string code = {})
{
    EncodeRun run;
    std::string mirror = code;
    EncodeText(text, workLen, code, [&](const EncodeStep& step) {
        testing::ApplyEdit(mirror, step.edit);
        EXPECT_EQ(mirror, step.code);
        EXPECT_EQ(step.position, run.steps.size() + 1);
        run.steps.emplace_back(step.code);
    });
    run.code = code;
    return run;
}

// The code after each symbol of a text that the cleaning keeps whole.
std::vector<std::string> PrefixesOf(const std::string& code)
{
    std::vector<std::string> steps;
    for (std::size_t n = 5; n <= code.size(); n += 5)
        steps.push_back(code.substr(0, n));
    return steps;
}

TEST(EncodeText, NotificationsOfTheEdgeCases)
{
    struct Case {
        std::string text;
        std::size_t workLen;
        std::string before;
        std::vector<std::string> steps;
    };
    const std::vector<Case> cases = {
        {"ANY", 0, "", {}},
        {"AB", 2, "", {"00001", "0000100010"}},
        {"ABC", 2, "", {"00001", "0000100010"}},
        {"A1B", 3, "", {"00001", "00001", "0000100010"}},
        {"a", 1, "", {""}},
        {"Z Z", 3, "", {"11010", "1101000000", "110100000011010"}},
        {"#-:,.",
         5,
         "",
         {"11111", "1111111110", "111111111011101", "11111111101110111100", "1111111110111011110011011"}},
        {"B", 1, "00001", {"0000100010"}},
        {"AB", 5, "", {"00001", "0000100010"}},
        {"HALLO WELT.", 11, "", PrefixesOf("0100000001011000110001111000001011100101011001010011011")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const EncodeRun run = Encode(c.text, c.workLen, c.before);
        EXPECT_EQ(run.steps, c.steps);
        EXPECT_EQ(run.code, c.steps.empty() ? c.before : c.steps.back());
    }
}

TEST(EncodeText, LongTextsEncodeAtFullWidth)
{
    for (std::size_t symbols : {65535u, 65536u, 200000u}) {
        const std::string text(symbols, '#');
        std::string code;
        std::size_t steps = 0;
        EncodeText(text, text.size(), code, [&](const EncodeStep& step) {
            ++steps;
            ASSERT_EQ(step.code.size(), 5 * steps);
            ASSERT_EQ(step.edit.inserted, "11111");
        });
        EXPECT_EQ(steps, symbols);
        EXPECT_EQ(code, std::string(5 * symbols, '1'));
    }
}

TEST(EncodeText, PlainAndPiecewiseEncodingAgreeWithTheStepwiseRun)
{
    std::mt19937 rng(11);
    const std::string text = testing::RandomBytes(rng, 20000);
    const std::string stepwise = Encode(text, text.size()).code;
    std::string plain;
    EncodeText(text, text.size(), plain, nullptr);
    std::string pieces;
    AppendCodes(std::string_view(text).substr(0, 4097), pieces);
    AppendCodes(std::string_view(text).substr(4097), pieces);
    EXPECT_EQ(plain, stepwise);
    EXPECT_EQ(pieces, stepwise);
}

// The one-pass encoding of a raw text takes runs of letters, blanks and
// signs sixteen or 32 at a time: texts of long runs with other bytes between,
// few or many, some longer than the AVX2 path's 2 K runs, at every SIMD level.
TEST(EncodeText, CodesOfCleanedMatchCleaningThenEncoding)
{
    std::mt19937 rng(21);
    const std::string common = "abcxyzABCXYZ .,:-#";
    for (SimdLevel level : {SimdLevel::Scalar, SimdLevel::Sse2, SimdLevel::Avx2}) {
        if (level > SupportedSimdLevel())
            continue;
        ForceSimdLevel(level);
        for (int round = 0; round < 200; ++round) {
            std::string raw;
            const std::size_t length = round % 10 == 0 ? 2000 + rng() % 5000 : rng() % 300;
            const unsigned rare = round % 3 == 0 ? 3 : 23;  // one in `rare` bytes is any byte
            for (std::size_t i = 0; i < length; ++i)
                raw += rng() % rare == 0 ? static_cast<char>(rng() % 256) : common[rng() % common.size()];
            std::string cleaned;
            AppendCleaned(raw, cleaned);
            std::string expected;
            AppendCodes(cleaned, expected);
            std::string fused;
            AppendCodesOfCleaned(raw, fused);
            ASSERT_EQ(fused, expected) << NameOf(level) << " " << raw;
            std::string stepwise = raw;
            CleanText(stepwise, [](const CleanStep&) {});
            ASSERT_EQ(cleaned, stepwise) << raw;
        }
    }
    ForceSimdLevel(std::nullopt);
}

// The one-pass encoding into a buffer of exactly the size bound, in pieces cut at `cuts`.
std::string CodesInPieces(std::string_view raw, const std::vector<std::size_t>& cuts, bool utf8)
{
    std::string code;
    std::size_t from = 0;
    for (std::size_t cut : cuts) {
        const std::string_view piece = raw.substr(from, cut - from);
        std::vector<char> room(CodesOfCleanedSizeBound(piece.size()));
        const char* end = utf8 ? WriteCodesOfCleanedUtf8(piece, from == 0 ? '\0' : raw[from - 1], room.data())
                               : WriteCodesOfCleaned(piece, room.data());
        code.append(room.data(), static_cast<std::size_t>(end - room.data()));
        from = cut;
    }
    return code;
}

// Raw texts of words only, of drops only, of any bytes and of UTF-8 of every
// kind, longer than a run of the SIMD paths' buffers, whole and cut anywhere:
// the code of decoding (for UTF-8), cleaning and encoding in turn, at every level.
TEST(EncodeText, CodesOfCleanedAtEveryLevelMatchTheStepsInTurn)
{
    std::mt19937 rng(23);
    struct Raw {
        std::string bytes;
        bool utf8;
    };
    std::string digits;
    for (int i = 0; i < 5000; ++i)
        digits += static_cast<char>('0' + rng() % 10);
    const std::string letters(4500, 'k');
    // Runs of words and runs of letters in turn: the encoder goes byte by
    // byte after a run of words and back after one of letters.
    const std::vector<Raw> raws = {
        {digits, false},
        {digits.substr(0, 700) + letters + digits + letters + digits.substr(0, 2100), false},
        {std::string(3000, '\xDF'), false},
        {std::string(3000, '\n'), false},
        {testing::RandomBytes(rng, 5000), false},
        {testing::RandomUtf8(rng, 3000), true},
        {digits + testing::RandomUtf8(rng, 2000) + digits + letters, true},
    };
    for (const Raw& raw : raws) {
        std::string text = raw.bytes;
        if (raw.utf8) {
            ASSERT_FALSE(Utf8Decoder().DecodeInPlace(text));
        }
        std::string cleaned;
        AppendCleaned(text, cleaned);
        std::string expected;
        AppendCodes(cleaned, expected);
        std::vector<std::size_t> cuts;
        for (std::size_t at = rng() % 40; at < raw.bytes.size(); at += 1 + rng() % 2500)
            cuts.push_back(at);
        cuts.push_back(raw.bytes.size());
        testing::AtEveryLevel([&](SimdLevel level) {
            SCOPED_TRACE(std::string(NameOf(level)) + (raw.utf8 ? ", UTF-8" : ", Windows-1252"));
            EXPECT_EQ(CodesInPieces(raw.bytes, {raw.bytes.size()}, raw.utf8), expected);
            EXPECT_EQ(CodesInPieces(raw.bytes, cuts, raw.utf8), expected);
        });
    }
}

}  // namespace
}  // namespace nuvik
