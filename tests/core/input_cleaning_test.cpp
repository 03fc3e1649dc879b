// Cleaning: the step sequences, the final text, and runs of any length.
#include <gtest/gtest.h>

#include <vector>

#include "core/input_cleaning.h"
#include "core/symbol_alphabet.h"
#include "core/utf8.h"

#include "tests/support/simd_levels.h"
#include "tests/support/text_fixtures.h"

namespace nuvik {
namespace {

// `steps` holds the whole text as it was at each notification, `result` the text once CleanText
// has returned.
struct CleanRun {
    std::vector<std::string> steps;
    std::string result;
};

// Runs CleanText and checks at every step that the reported edit turns the
// previous text into the current one, as a mirror of the text would apply it.
CleanRun Clean(std::string text)
{
    CleanRun run;
    // Copied before the cleaning starts, as CleanText changes `text` in place; from here on the
    // mirror changes by the reported edits alone.
    std::string mirror = text;
    CleanText(text, [&](const CleanStep& step) {
        testing::ApplyEdit(mirror, step.edit);
        const std::string current = step.text.str();
        EXPECT_EQ(mirror, current) << "after step " << run.steps.size() + 1;
        run.steps.push_back(current);
    });
    run.result = text;
    return run;
}

// The cleaning exactly as described, position by position, shifting the text
// at each step: slow, but a plain reading of the rules.
std::vector<std::string> ReferenceSteps(std::string text)
{
    // Meant for texts of at least one character: the loop runs once before it can end, so an empty
    // text would give one step here, while CleanText notifies none.
    std::vector<std::string> steps;
    // Counts from 1, so the character at hand is `text[position - 1]`.
    std::size_t position = 1;
    bool done = false;
    while (!done) {
        bool deleted = false;
        char& c = text[position - 1];
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 0x20);
        // Characters that are later written out as words must pass as kept here, or a digit would
        // be gone before its word is looked up.
        if (!IsKeptChar(static_cast<unsigned char>(text[position - 1]))) {
            text.erase(position - 1, 1);
            deleted = true;
        }
        if (text.empty()) {
            done = true;
        } else {
            // Deleting the last character leaves the position one past the end, where there is
            // nothing to look up.
            if (position <= text.size()) {
                // After a deletion this is the character that moved up, so it is written out in
                // the same step: "!7" is "SIEBEN" after step one. It is not raised, though, as
                // that happens at the start of a step: "a/b" gives "Ab" and then "AB".
                const std::string_view word = ReplacementWordOf(static_cast<unsigned char>(text[position - 1]));
                if (!word.empty()) {
                    text.replace(position - 1, 1, word);
                    // Moves to the last letter of the word, so that its letters are not gone
                    // through one by one. For "SIEBEN" at position 1 this is 6.
                    position += word.size() - 1;
                }
            }
            // After a deletion the next character already stands at this position, and moving on
            // would skip it. This also keeps the number of steps equal to the length of the input.
            if (!deleted)
                ++position;
            if (text.size() < position)
                done = true;
        }
        // Added even if the step changed nothing, as CleanText notifies those as well: the second
        // step of "!7" repeats "SIEBEN".
        steps.push_back(text);
    }
    return steps;
}

struct StepCase {
    const char* input;
    std::vector<std::string> steps;
};

TEST(CleanText, StepSequencesOfTheEdgeCases)
{
    // The bytes from \x80 up are single characters, such as \xE4, which becomes AE. "AB\r\nCD"
    // takes six steps, one for each byte: CR and LF are deleted one after the other, and the C and
    // D behind them still get a step of their own.
    const std::vector<StepCase> cases = {
        {"x", {"X"}},
        {"a1", {"A1", "AEINS"}},
        {"12", {"EINS2", "EINSZWEI"}},
        {"X7", {"X7", "XSIEBEN"}},
        {"!7", {"SIEBEN", "SIEBEN"}},
        {"A!7", {"A!7", "ASIEBEN", "ASIEBEN"}},
        {"7!", {"SIEBEN!", "SIEBEN"}},
        {"AB!", {"AB!", "AB!", "AB"}},
        {"a/b", {"A/b", "Ab", "AB"}},
        {"\xE4\xF6\xFC\xDF", {"AE\xF6\xFC\xDF", "AEOE\xFC\xDF", "AEOEUE\xDF", "AEOEUESZ"}},
        {"\xC4\xD6\xDC", {"AE\xD6\xDC", "AEOE\xDC", "AEOEUE"}},
        {"!\xE4", {"AE", "AE"}},
        {"Caf\xE9", {"Caf\xE9", "CAf\xE9", "CAF\xE9", "CAF"}},
        {"!?", {"?", ""}},
        {"AB\r\n", {"AB\r\n", "AB\r\n", "AB\n", "AB"}},
        {"AB\r\nCD", {"AB\r\nCD", "AB\r\nCD", "AB\nCD", "ABCD", "ABCD", "ABCD"}},
        {"\t\xA0", {"\xA0", ""}},
        {"5 6,", {"FUENF 6,", "FUENF 6,", "FUENF SECHS,", "FUENF SECHS,"}},
        {"!0?8", {"NULL?8", "NULL?8", "NULLACHT", "NULLACHT"}},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.input);
        const CleanRun run = Clean(c.input);
        EXPECT_EQ(run.steps, c.steps);
        EXPECT_EQ(run.result, c.steps.back());
        // Holds the slow reference to the same steps written by hand, as the generated texts below
        // are judged by it.
        EXPECT_EQ(ReferenceSteps(c.input), c.steps);
    }
}

TEST(CleanText, EmptyTextNotifiesNothingAndStaysEmpty)
{
    const CleanRun run = Clean("");
    EXPECT_TRUE(run.steps.empty());
    EXPECT_EQ(run.result, "");
}

// The final text maps the input character by character.
std::string MappedCharByChar(std::string_view input)
{
    std::string mapped;
    for (char ch : input) {
        // Bytes from 0x80 up would be negative where char is signed, and the lookups take the
        // unsigned value.
        auto c = static_cast<unsigned char>(ch);
        if (c >= 'a' && c <= 'z')
            c = static_cast<unsigned char>(c - 0x20);
        // The word is looked up first, so a character that has one is not copied as it is. One
        // with neither word nor slot adds nothing.
        if (!ReplacementWordOf(c).empty())
            mapped += ReplacementWordOf(c);
        else if (SlotOfChar(c) != NoSlot)
            mapped += static_cast<char>(c);
    }
    return mapped;
}

TEST(CleanText, GeneratedTextsFollowTheRulesStepByStep)
{
    std::mt19937 rng(20261216);
    for (int round = 0; round < 400; ++round) {
        // Lengths run from 1 to 60 and so leave out the empty text, for which the reference does
        // not hold.
        const std::string input = testing::RandomBytes(rng, 1 + static_cast<std::size_t>(round % 60));
        const CleanRun run = Clean(input);
        ASSERT_EQ(run.steps.size(), input.size());
        ASSERT_EQ(run.steps, ReferenceSteps(input));
        ASSERT_EQ(run.result, MappedCharByChar(input));
    }
}

TEST(CleanText, PlainMappingAgreesWithTheStepwiseRun)
{
    std::mt19937 rng(7);
    for (std::size_t length : {1u, 100u, 4095u, 4096u, 4097u, 70000u}) {
        const std::string input = testing::RandomBytes(rng, length);
        std::string stepwise = input;
        std::size_t steps = 0;
        CleanText(stepwise, [&](const CleanStep&) { ++steps; });
        std::string plain = input;
        // Without a callback the text is cleaned with no notifications, and must still end up the
        // same.
        CleanText(plain, nullptr);
        std::string pieces;
        // At length 1 the first piece is empty, which must add nothing.
        AppendCleaned(std::string_view(input).substr(0, length / 3), pieces);
        AppendCleaned(std::string_view(input).substr(length / 3), pieces);
        EXPECT_EQ(steps, length);
        EXPECT_EQ(stepwise, MappedCharByChar(input));
        EXPECT_EQ(plain, stepwise);
        EXPECT_EQ(pieces, stepwise);
    }
}

// Past 65 535 characters nothing wraps: every step is notified and the
// mirror stays exact, whether every character is deleted or every one grows.
TEST(CleanText, LongWorstCasesRunAtFullWidth)
{
    struct Worst {
        char fill;
        std::size_t length;
        std::size_t finalLength;
    };
    // A '7' grows to the six letters of SIEBEN, an 'a' keeps its length, and a '!' disappears, so
    // the three runs end at 420000, 140000 and 0 characters.
    for (const Worst& w : {Worst{'!', 70000, 0}, Worst{'7', 70000, 6 * 70000}, Worst{'a', 140000, 140000}}) {
        std::string text(w.length, w.fill);
        std::string mirror = text;
        std::size_t steps = 0;
        std::size_t checkedAt = 0;
        CleanText(text, [&](const CleanStep& step) {
            testing::ApplyEdit(mirror, step.edit);
            ++steps;
            // Building and comparing the whole text at each of 70000 steps or more would be far
            // too slow, so this is done at every 9973rd step and when the text has become empty.
            if (steps % 9973 == 0 || step.text.size() == 0) {
                ASSERT_EQ(mirror, step.text.str());
                checkedAt = steps;
            }
        });
        EXPECT_EQ(steps, w.length);
        EXPECT_EQ(text.size(), w.finalLength);
        EXPECT_EQ(mirror, text);
        // Without this, a run in which the comparison inside the callback was never reached would
        // pass unnoticed.
        EXPECT_GT(checkedAt, 0u);
    }
}

// The plain mapping into a buffer of exactly the size bound (so that a write
// past it is caught under AddressSanitizer), in pieces cut at `cuts`.
std::string WrittenInPieces(std::string_view input, const std::vector<std::size_t>& cuts, bool utf8)
{
    std::string cleaned;
    std::size_t from = 0;
    // The cuts must not decrease, and the last must be the length of the input, or the rest of the
    // text would not be written.
    for (std::size_t cut : cuts) {
        const std::string_view piece = input.substr(from, cut - from);
        // A cut may fall inside a UTF-8 character, so the writer is given the byte in front of the
        // piece; a piece at the start of the text gets '\0'.
        const char before = from == 0 ? '\0' : input[from - 1];
        std::vector<char> room(CleanedSizeBound(piece.size()));
        const char* end = utf8 ? WriteCleanedUtf8(piece, before, room.data()) : WriteCleaned(piece, room.data());
        // The writer returns the end of what it wrote, which may be well short of the room given,
        // so the length comes from that pointer.
        cleaned.append(room.data(), static_cast<std::size_t>(end - room.data()));
        from = cut;
    }
    return cleaned;
}

// Texts that put each kind of byte (kept, raised, dropped, written out) at
// every place of a 32-byte block, as runs, alone, or many to a block.
std::vector<std::pair<std::string, std::string>> TrickyTexts()
{
    std::vector<std::pair<std::string, std::string>> texts;
    std::string everyByte;
    // Up, down and up again through all the values, so that a byte has different neighbours from
    // one round to the next.
    for (int round = 0; round < 3; ++round)
        for (int b = 0; b < 256; ++b)
            everyByte += static_cast<char>(round == 1 ? 255 - b : b);
    texts.emplace_back("every byte value", everyByte);
    std::string shifted;
    // A shift of 0 to 32 letters in front and as many dropped characters behind moves the words
    // through the places of a block, with short and long runs around them.
    for (std::size_t shift = 0; shift < 33; ++shift)
        shifted += std::string(shift, 'a') + "7\xDF" + std::string(shift, '!') + "8";
    texts.emplace_back("words and drops at every offset", shifted);
    texts.emplace_back("all digits", std::string(3000, '7'));
    std::string digits;
    // Ten digits do not divide a block of 32 bytes, so each block starts at a different digit than
    // the one before it.
    for (int i = 0; i < 333; ++i)
        digits += "0123456789";
    texts.emplace_back("every digit", digits);
    texts.emplace_back("all dropped", std::string(2100, '!'));
    texts.emplace_back("all kept", std::string(2100, 'z'));
    texts.emplace_back("line breaks", std::string(1000, '\r') + std::string(1000, '\n'));
    std::string umlauts;
    for (int i = 0; i < 300; ++i)
        umlauts += "\xC4\xE4\xD6\xF6\xDC\xFC\xDF";
    texts.emplace_back("all umlauts", umlauts);
    std::mt19937 rng(31);
    for (unsigned others : {1u, 2u, 3u, 4u, 5u, 6u, 12u}) {
        // Blocks of letters with `others` bytes of any value at random places.
        std::string text;
        for (int block = 0; block < 64; ++block) {
            std::string b(32, 'q');
            // The same place can be drawn twice and the value can be a letter, so `others` is the
            // most a block can hold, not an exact number.
            for (unsigned k = 0; k < others; ++k)
                b[rng() % 32] = static_cast<char>(rng() % 256);
            text += b;
        }
        texts.emplace_back(std::to_string(others) + " others per block", text);
    }
    // The lengths lie just below, at and just above 32 and 1024, so that a last block is full,
    // lacks one byte or has one byte over.
    for (std::size_t length : {1u, 31u, 32u, 33u, 1023u, 1024u, 1025u, 5000u})
        texts.emplace_back("random bytes, " + std::to_string(length), testing::RandomBytes(rng, length));
    return texts;
}

using testing::AtEveryLevel;

TEST(WriteCleaned, EveryLevelFollowsTheRulesInAnyPieces)
{
    std::mt19937 rng(5);
    for (const auto& tricky : TrickyTexts()) {
        const std::string& name = tricky.first;
        const std::string& text = tricky.second;
        const std::string expected = MappedCharByChar(text);
        // Drawn outside the callback, so all levels get the same cut. It may be 0 or the full
        // length, which makes one of the two pieces empty.
        const std::size_t cut = rng() % (text.size() + 1);
        AtEveryLevel([&](SimdLevel level) {
            SCOPED_TRACE(name + " at " + std::string(NameOf(level)));
            EXPECT_EQ(WrittenInPieces(text, {text.size()}, false), expected);
            EXPECT_EQ(WrittenInPieces(text, {cut, text.size()}, false), expected) << "cut at " << cut;
        });
    }
}

TEST(WriteCleanedUtf8, EqualsDecodingThenCleaningAtEveryLevelAndCut)
{
    std::mt19937 rng(41);
    // The literal is split in front of "a1" because a hex escape takes all the hex digits that
    // follow it; \xBFa1 would be read as one escape.
    std::vector<std::string> texts = {"", "\xC3\xA4",
                                      "\xEF\xBB\xBF"
                                      "a1",
                                      std::string(40, 'x') + "\xC3\x9F"};
    for (std::size_t characters : {1u, 10u, 31u, 100u, 700u, 3000u})
        texts.push_back(testing::RandomUtf8(rng, characters));
    // A sharp s across the ends of the first blocks and of the 1 K runs.
    for (std::size_t at : {0u, 1u, 30u, 31u, 32u, 33u, 63u, 64u, 1022u, 1023u, 1024u, 2047u})
        texts.push_back(std::string(at, 'a') + "\xC3\x9F" + std::string(40, 'a'));
    // Umlauts and digits across every place of a block.
    std::string shifted;
    // The 5 is a hex digit as well and needs a literal of its own. Two-byte and three-byte
    // characters with a digit between them thus move through the places of a block.
    for (std::size_t shift = 0; shift < 33; ++shift)
        shifted += std::string(shift, 'b') + "\xC3\xBC"
                                             "5\xE2\x82\x84";
    texts.push_back(shifted);
    for (const std::string& text : texts) {
        std::string decoded;
        ASSERT_FALSE(Utf8Decoder().Decode(text, decoded));
        // Expected is the plain character mapping of the decoded text, so neither the writer under
        // test nor CleanText has a part in it.
        const std::string expected = MappedCharByChar(decoded);
        std::vector<std::size_t> cuts;
        for (std::size_t at = rng() % 50; at < text.size(); at += 1 + rng() % 1500)
            cuts.push_back(at);  // also inside characters
        // The loop stops short of the end, so this cut adds the last piece; for the empty text it
        // is the only one.
        cuts.push_back(text.size());
        AtEveryLevel([&](SimdLevel level) {
            SCOPED_TRACE(std::string(NameOf(level)) + " of " + std::to_string(text.size()) + " bytes");
            EXPECT_EQ(WrittenInPieces(text, {text.size()}, true), expected);
            EXPECT_EQ(WrittenInPieces(text, cuts, true), expected);
        });
    }
}

// On any bytes, valid UTF-8 or not, every level writes what the scalar one does.
TEST(WriteCleanedUtf8, EveryLevelAgreesOnAnyBytes)
{
    for (const auto& tricky : TrickyTexts()) {
        const std::string& name = tricky.first;
        const std::string& text = tricky.second;
        ForceSimdLevel(SimdLevel::Scalar);
        // Written in one piece, while the levels below write two. The result must therefore depend
        // neither on the level nor on the cut, even where the bytes are no valid UTF-8.
        const std::string scalar = WrittenInPieces(text, {text.size()}, true);
        AtEveryLevel([&](SimdLevel level) {
            EXPECT_EQ(WrittenInPieces(text, {text.size() / 2, text.size()}, true), scalar)
                << name << " at " << NameOf(level);
        });
    }
}

}  // namespace
}  // namespace nuvik
