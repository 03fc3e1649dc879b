// Cleaning: the step sequences, the final text, and runs of any length.
#include <gtest/gtest.h>

#include <vector>

#include "core/input_cleaning.h"
#include "core/symbol_alphabet.h"

#include "tests/support/text_fixtures.h"

namespace nuvik {
namespace {

struct CleanRun {
    std::vector<std::string> steps;
    std::string result;
};

// Runs CleanText and checks at every step that the reported edit turns the
// previous text into the current one, as a mirror of the text would apply it.
CleanRun Clean(std::string text)
{
    CleanRun run;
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
    std::vector<std::string> steps;
    std::size_t position = 1;
    bool done = false;
    while (!done) {
        bool deleted = false;
        char& c = text[position - 1];
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 0x20);
        if (!IsKeptChar(static_cast<unsigned char>(text[position - 1]))) {
            text.erase(position - 1, 1);
            deleted = true;
        }
        if (text.empty()) {
            done = true;
        } else {
            if (position <= text.size()) {
                const std::string_view word = ReplacementWordOf(static_cast<unsigned char>(text[position - 1]));
                if (!word.empty()) {
                    text.replace(position - 1, 1, word);
                    position += word.size() - 1;
                }
            }
            if (!deleted)
                ++position;
            if (text.size() < position)
                done = true;
        }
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
        auto c = static_cast<unsigned char>(ch);
        if (c >= 'a' && c <= 'z')
            c = static_cast<unsigned char>(c - 0x20);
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
        CleanText(plain, nullptr);
        std::string pieces;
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
    for (const Worst& w : {Worst{'!', 70000, 0}, Worst{'7', 70000, 6 * 70000}, Worst{'a', 140000, 140000}}) {
        std::string text(w.length, w.fill);
        std::string mirror = text;
        std::size_t steps = 0;
        std::size_t checkedAt = 0;
        CleanText(text, [&](const CleanStep& step) {
            testing::ApplyEdit(mirror, step.edit);
            ++steps;
            if (steps % 9973 == 0 || step.text.size() == 0) {
                ASSERT_EQ(mirror, step.text.str());
                checkedAt = steps;
            }
        });
        EXPECT_EQ(steps, w.length);
        EXPECT_EQ(text.size(), w.finalLength);
        EXPECT_EQ(mirror, text);
        EXPECT_GT(checkedAt, 0u);
    }
}

}  // namespace
}  // namespace nuvik
