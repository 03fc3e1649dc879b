// A text box's document: the program's writes, and the text put back when the handler that wrote it runs out of memory.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "components/text_document.h"

namespace components {
namespace {

// One write of a handler: an edit as a long run makes it, or the whole text.
struct Write {
    nuvik::TextEdit edit;
    bool whole = false;
};

void WriteInto(TextDocument& document, const Write& write)
{
    std::string text = document.Str();
    if (write.whole) {
        document.Assign(write.edit.inserted);
        return;
    }
    text.replace(write.edit.pos, write.edit.removed, write.edit.inserted);
    document.Write(nuvik::TextView{text, {}}, write.edit);
}

TEST(TextDocument, PutsBackTheTextAsItWasBeforeTheHandlersWrites)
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
        TextDocument document;
        document.Assign(text);
        TextDocument::Kept kept;
        document.KeepInto(kept);
        const std::uint64_t before = document.Revision();
        EXPECT_FALSE(document.KeepsTextOf(before)) << "kept only at the first write";
        for (const Write& write : c.writes)
            WriteInto(document, write);
        const std::string written = document.Str();
        ASSERT_NE(written, text);
        EXPECT_TRUE(document.KeepsTextOf(before));
        document.PutBack();
        EXPECT_EQ(document.Str(), text);
        EXPECT_GT(document.Revision(), before) << "a view that showed the writes must show the text again";
        EXPECT_FALSE(document.KeepsTextOf(before));

        TextDocument::Kept again;  // a handler that ends well keeps its writes
        document.KeepInto(again);
        for (const Write& write : c.writes)
            WriteInto(document, write);
        document.StopKeeping();
        EXPECT_EQ(document.Str(), written);
        document.PutBack();
        EXPECT_EQ(document.Str(), written);
    }
}

// A step of the program applies its edit alone only to the text it was made from: after the user
// typed, or after a text with the user's typing was put back, the whole text is written.
TEST(TextDocument, AStepAfterTheUsersEditWritesTheWholeText)
{
    for (const bool putBack : {false, true}) {
        SCOPED_TRACE(putBack ? "the user's text put back" : "the user's text");
        TextDocument document;
        document.Assign("abc");
        document.Edit({0, 1, "X"});  // the user typed X over the a
        if (putBack) {
            TextDocument::Kept kept;
            document.KeepInto(kept);
            document.Assign("neu");
            document.PutBack();
            ASSERT_EQ(document.Str(), "Xbc");
        }
        EXPECT_TRUE(document.Write(nuvik::TextView{"abd", {}}, {2, 1, "d"}));  // the program's "abc" to "abd"
        EXPECT_EQ(document.Str(), "abd");
    }
}

}  // namespace
}  // namespace components
