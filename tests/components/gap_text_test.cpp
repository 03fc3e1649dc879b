// The text boxes' gap buffer follows any sequence of edits, and puts back a text it kept.
#include <gtest/gtest.h>

#include <random>

#include "components/gap_text.h"

#include "tests/support/text_fixtures.h"

namespace components {
namespace {

// Edits here and there, and jumps to the ends and the middle, where the parts trade their storage.
TEST(GapText, FollowsRandomEditsLikeAPlainString)
{
    for (const bool jumps : {false, true}) {
        SCOPED_TRACE(jumps ? "jumps" : "here and there");
        std::mt19937 rng(5);
        std::string plain = jumps ? nuvik::testing::RandomBytes(rng, 2000) : "hello world";
        GapText gap{std::string(plain)};
        for (int i = 0; i < 3000; ++i) {
            const std::size_t anywhere = rng() % (plain.size() + 1);
            const std::size_t places[] = {0, plain.size(), plain.size() / 2, anywhere};
            const std::size_t pos = jumps ? places[rng() % 4] : anywhere;
            const std::size_t removed = std::min<std::size_t>(rng() % 4, plain.size() - pos);
            const std::string inserted = nuvik::testing::RandomBytes(rng, rng() % 7);
            const nuvik::TextEdit edit{pos, removed, inserted};
            gap.apply(edit);
            nuvik::testing::ApplyEdit(plain, edit);
            ASSERT_EQ(gap.size(), plain.size());
            if (i % 97 == 0 || jumps) {
                ASSERT_EQ(gap.str(), plain);
            }
        }
        EXPECT_EQ(gap.str(), plain);
        gap.clear();
        EXPECT_TRUE(gap.empty());
    }
}

// A long run edits forward from where it starts, which keeps the text where it lies; an edit
// further back, an assign or the user's edit undone must leave the text kept intact all the same.
// A text written whole has room in front: the first edit at its start, a jump back over all of
// it, leaves the text where it lies (the back part) and copies none of it.
TEST(GapText, TheFirstEditAtTheStartOfAWrittenTextMovesNoneOfIt)
{
    const std::string text(200'000, '1');
    GapText copied;
    copied.assign(std::string_view(text));
    GapText taken;
    std::string withRoom(GapText::EditRoom, '\0');
    withRoom += text;
    taken.assign(std::move(withRoom), GapText::EditRoom);
    for (GapText* gap : {&copied, &taken}) {
        ASSERT_EQ(gap->str(), text);
        const char* at = gap->view().head.data();
        gap->apply({0, 0, "0"});
        EXPECT_EQ(gap->view().head, "0");
        EXPECT_EQ(gap->view().tail.data(), at);
        gap->apply({gap->size(), 0, "0"});  // and a jump to the end copies only what was typed
        EXPECT_EQ(gap->str(), "0" + text + "0");
    }
}

TEST(GapText, PutsBackTheTextKeptAfterAnyEdits)
{
    enum class Then { Forward, BackOnce, Anywhere, Assign, Unapply };
    for (const Then then : {Then::Forward, Then::BackOnce, Then::Anywhere, Then::Assign, Then::Unapply}) {
        SCOPED_TRACE(static_cast<int>(then));
        std::mt19937 rng(11);
        const std::string original = nuvik::testing::RandomBytes(rng, 60);
        GapText gap(original);
        gap.apply({40, 2, "ab"});  // the gap somewhere inside
        const std::string kept = gap.str();
        gap.keepAt(20);
        std::size_t pos = 20;
        for (int i = 0; i < 40; ++i) {
            const std::size_t size = gap.size();
            const bool anywhere = then == Then::Anywhere || (then == Then::BackOnce && i == 20);
            pos = anywhere ? rng() % (size + 1) : std::min(size, pos + rng() % 5);
            const std::size_t removed = std::min<std::size_t>(rng() % 3, size - pos);
            const std::string inserted = nuvik::testing::RandomBytes(rng, rng() % 4);
            const nuvik::TextEdit edit{pos, removed, inserted};
            gap.apply(edit);
            pos += edit.inserted.size();
            if (then == Then::Unapply && i == 30)
                gap.unapply(edit);
        }
        if (then == Then::Assign)
            gap.assign(std::string_view("neu"));
        ASSERT_TRUE(gap.keepsText());
        gap.backToKept();
        EXPECT_FALSE(gap.keepsText());
        EXPECT_EQ(gap.str(), kept);
        gap.apply({5, 1, "x"});  // and it edits on as ever
        EXPECT_EQ(gap.str(), kept.substr(0, 5) + "x" + kept.substr(6));
    }
}

TEST(GapText, DroppingTheTextKeptKeepsTheEdits)
{
    GapText gap(std::string("abcdef"));
    gap.keepAt(2);
    gap.apply({2, 1, "XY"});
    gap.apply({0, 1, ""});  // back, which copies the text kept
    gap.dropKept();
    EXPECT_FALSE(gap.keepsText());
    EXPECT_EQ(gap.str(), "bXYdef");
    gap.backToKept();  // nothing kept: nothing changes
    EXPECT_EQ(gap.str(), "bXYdef");
}

}  // namespace
}  // namespace components
