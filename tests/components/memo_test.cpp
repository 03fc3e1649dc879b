// A text box's text, put back when the handler that wrote it runs out of memory.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "components/text_controls.h"

namespace vcl {
namespace {

// One write of a handler: an edit as a long run makes it, or the whole text.
struct Write {
    nuvik::TextEdit edit;
    bool whole = false;
};

void WriteInto(TMemo& memo, const Write& write)
{
    std::string text = memo.Text();
    if (write.whole) {
        memo.SetText(write.edit.inserted);
        return;
    }
    text.replace(write.edit.pos, write.edit.removed, write.edit.inserted);
    memo.SetText(nuvik::TextView{text, {}}, write.edit);
}

TEST(TMemo, PutsBackTheTextAsItWasBeforeTheHandlersWrites)
{
    const std::string text = "Zeile eins\r\nZeile zwei\r\nZeile drei";
    struct Case {
        const char* name;
        std::vector<Write> writes;
    };
    const Case cases[] = {
        {"edits going forward, as a clean", {{{0, 5, "ZEILE"}}, {{12, 5, "ZEILE"}}, {{24, 5, "ZEILE"}}}},
        {"an edit further back", {{{12, 5, "ZEILE"}}, {{0, 5, "ZEILE"}}}},
        {"edits, then the whole text", {{{6, 4, "1"}}, {{0, 0, "neu"}, true}, {{0, 1, "N"}}}},
        {"the whole text, then edits", {{{0, 0, "neu"}, true}, {{3, 0, "er"}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TMemo memo{"Memo1", nullptr, TRect{0, 0, 320, 140}};
        memo.SetText(text);
        memo.KeepText();
        const std::uint64_t before = memo.Revision();
        for (const Write& write : c.writes)
            WriteInto(memo, write);
        const std::string written = memo.Text();
        ASSERT_NE(written, text);
        EXPECT_TRUE(memo.KeepsTextOf(before));
        memo.RestoreKeptText();
        EXPECT_EQ(memo.Text(), text);
        EXPECT_FALSE(memo.KeepsTextOf(before));

        memo.KeepText();  // a handler that ends well keeps its writes
        for (const Write& write : c.writes)
            WriteInto(memo, write);
        memo.DropKeptText();
        EXPECT_EQ(memo.Text(), written);
        memo.RestoreKeptText();
        EXPECT_EQ(memo.Text(), written);
    }
}

}  // namespace
}  // namespace vcl
