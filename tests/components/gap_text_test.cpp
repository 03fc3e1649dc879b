// The text boxes' gap buffer follows any sequence of edits.
#include <gtest/gtest.h>

#include <random>

#include "components/gap_text.h"

#include "tests/support/text_fixtures.h"

namespace vcl {
namespace {

TEST(GapText, FollowsRandomEditsLikeAPlainString)
{
    std::mt19937 rng(5);
    GapText gap(std::string("hello world"));
    std::string plain = "hello world";
    for (int i = 0; i < 3000; ++i) {
        const std::size_t pos = rng() % (plain.size() + 1);
        const std::size_t removed = std::min<std::size_t>(rng() % 4, plain.size() - pos);
        const std::string inserted = nuvik::testing::RandomBytes(rng, rng() % 7);
        const nuvik::TextEdit edit{pos, removed, inserted};
        gap.apply(edit);
        nuvik::testing::ApplyEdit(plain, edit);
        ASSERT_EQ(gap.size(), plain.size());
        if (i % 97 == 0) {
            ASSERT_EQ(gap.str(), plain);
        }
    }
    EXPECT_EQ(gap.str(), plain);
    gap.clear();
    EXPECT_TRUE(gap.empty());
}

}  // namespace
}  // namespace vcl
