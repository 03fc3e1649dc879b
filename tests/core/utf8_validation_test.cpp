// The block check of UTF-8 against the byte-by-byte decoder: the same
// verdict on every sequence of up to four bytes at the places of a block
// where it matters, and the same first offset for the decoder's check at
// every level, whole or in pieces.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/utf8.h"
#include "core/utf8_validation.h"

#include "tests/support/simd_levels.h"
#include "tests/support/text_fixtures.h"

namespace nuvik {
namespace {

using testing::AtEveryLevel;

// The decoder's verdict at the scalar level: valid and ending at a character's end.
bool CompleteByteByByte(std::string_view bytes)
{
    ForceSimdLevel(SimdLevel::Scalar);
    Utf8Decoder decoder;
    const bool complete = !decoder.Validate(bytes) && !decoder.Finish();
    ForceSimdLevel(std::nullopt);
    return complete;
}

std::vector<SimdLevel> BlockLevels()
{
    std::vector<SimdLevel> levels;
    for (SimdLevel level : testing::SupportedLevels())
        if (level != SimdLevel::Scalar)
            levels.push_back(level);
    return levels;
}

// A sequence placed in ASCII so that it starts just before, at or just after
// a block's end (32 and 64 bytes), or ends the input.
std::vector<std::string> Placed(const std::string& sequence)
{
    std::vector<std::string> texts;
    for (std::size_t at : {0u, 29u, 30u, 31u, 32u, 33u, 61u, 62u, 63u, 64u})
        texts.push_back(std::string(at, 'a') + sequence + std::string(70 - at, 'b'));
    texts.push_back(std::string(40, 'a') + sequence);
    return texts;
}

TEST(IsCompleteUtf8, EveryPairOfBytesAsTheDecoderSays)
{
    for (unsigned first = 0x80; first < 0x100; ++first)
        for (unsigned second = 0; second < 0x100; ++second) {
            const std::string pair = {static_cast<char>(first), static_cast<char>(second)};
            const bool expected = CompleteByteByByte(pair);
            for (SimdLevel level : BlockLevels())
                for (const std::string& text : Placed(pair))
                    ASSERT_EQ(IsCompleteUtf8(text, level), expected)
                        << NameOf(level) << " " << first << " " << second << " in " << text.size();
        }
}

// Every lead of three or four bytes with every second byte, and third and
// fourth bytes at the edges of the continuation range and outside it.
TEST(IsCompleteUtf8, EveryLongerLeadAndSecondByteAsTheDecoderSays)
{
    const std::vector<unsigned> laterBytes = {0x00, 0x41, 0x7F, 0x80, 0x8F, 0x90, 0x9F,
                                              0xA0, 0xBF, 0xC0, 0xC3, 0xE0, 0xFF};
    for (unsigned lead = 0xE0; lead < 0x100; ++lead)
        for (unsigned second = 0; second < 0x100; ++second)
            for (unsigned third : laterBytes) {
                std::vector<std::string> sequences = {
                    {static_cast<char>(lead), static_cast<char>(second), static_cast<char>(third)}};
                if (lead >= 0xF0)
                    for (unsigned fourth : {0x41u, 0x80u, 0xBFu, 0xC0u})
                        sequences.push_back(sequences[0] + static_cast<char>(fourth));
                for (const std::string& sequence : sequences) {
                    const bool expected = CompleteByteByByte(sequence);
                    for (SimdLevel level : BlockLevels())
                        for (std::size_t at : {30u, 63u}) {
                            const std::string text = std::string(at, 'a') + sequence + "bcd";
                            ASSERT_EQ(IsCompleteUtf8(text, level), expected)
                                << NameOf(level) << " " << lead << " " << second << " " << third << " at " << at;
                        }
                }
            }
}

// Long valid texts with one byte changed or cut short anywhere: the decoder's
// check finds the same first offset at every level, whole or in pieces.
TEST(Utf8Decoder, ChecksInBlocksWithTheSameFirstOffsetAtEveryLevel)
{
    std::mt19937 rng(12);
    for (int round = 0; round < 300; ++round) {
        std::string text = testing::RandomUtf8(rng, 1 + rng() % 400);
        if (round % 3 != 0)
            text[rng() % text.size()] = static_cast<char>(rng());
        if (round % 5 == 0)
            text.resize(rng() % (text.size() + 1));
        std::vector<std::size_t> cuts;
        for (std::size_t at = rng() % 80; at < text.size(); at += 1 + rng() % 120)
            cuts.push_back(at);
        cuts.push_back(text.size());
        const auto check = [&](const std::vector<std::size_t>& pieces) {
            Utf8Decoder decoder;
            std::size_t from = 0;
            for (std::size_t cut : pieces) {
                if (const auto bad = decoder.Validate(std::string_view(text).substr(from, cut - from)))
                    return bad;
                from = cut;
            }
            return decoder.Finish();
        };
        ForceSimdLevel(SimdLevel::Scalar);
        const std::optional<std::uint64_t> expected = check({text.size()});
        AtEveryLevel([&](SimdLevel level) {
            EXPECT_EQ(check({text.size()}), expected) << NameOf(level) << " round " << round;
            EXPECT_EQ(check(cuts), expected) << NameOf(level) << " in pieces, round " << round;
        });
    }
}

}  // namespace
}  // namespace nuvik
