// A button's access key: the letter after the one & of its caption, if there is one.
#include <gtest/gtest.h>

#include "components/bit_button.h"

namespace components {
namespace {

TEST(BitBtn, AccessKeyIsTheLetterAfterTheAmpersand)
{
    struct Case {
        const char* caption;
        char key;
    };
    for (const Case& c : {Case{"S&chlie\xDF"
                               "en",
                               'c'},
                          Case{"&Wiederholen", 'W'},
                          Case{"F\xFC"
                               "nfer-Gruppen schalten",
                               '\0'},
                          Case{"A&&B", '\0'}, Case{"A&&&B", 'B'}, Case{"Ende&", '\0'}}) {
        const TBitBtn button("B", nullptr, {}, bkOK, c.caption);
        EXPECT_EQ(button.AccessKey(), c.key) << c.caption;
    }
}

}  // namespace
}  // namespace components
