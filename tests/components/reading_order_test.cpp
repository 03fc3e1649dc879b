// The order in which a narrow layout lays a container's controls out, from their places and the work.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "components/reading_order.h"
#include "components/text_controls.h"

namespace components {
namespace {

// Bounds are left, top, width and height, so {160, 30, 140, 110} reaches from x 160 to 300 and
// from y 30 to 140.
struct Placed {
    const char* name;
    TRect bounds;
};

struct OrderCase {
    const char* what;
    std::vector<Placed> controls;
    const char* order;
};

// Joins the names with single blanks, none in front of the first, so that a whole order compares
// as one string; an empty container gives "".
std::string NamesInOrder(const TControl& container)
{
    std::string names;
    for (const TControl* c : ReadingOrder(container))
        names += (names.empty() ? "" : " ") + c->Name();
    return names;
}

TEST(ReadingOrder, CutsRowsAndColumnsAtTheWidestGap)
{
    // Each case lists its controls in another order than the expected one, so insertion order
    // alone can't pass. In the first, the heading spans both columns, so only the cut below it (y
    // 20 to 30) is open; beneath it the gap from x 140 to 160 parts L1 and L2 from R. Row by row
    // wins at 10 against 5, column by column at 60 against 5, and a tie at 10 goes to the rows.
    const std::vector<OrderCase> cases = {
        {"a heading above two columns: the left column first, top to bottom",
         {{"R", {160, 30, 140, 110}}, {"L2", {0, 90, 140, 50}}, {"H", {0, 0, 300, 20}}, {"L1", {0, 30, 140, 50}}},
         "H L1 L2 R"},
        {"a row of controls of different heights, left to right",
         {{"C", {120, 0, 50, 20}}, {"B", {60, 5, 50, 40}}, {"A", {0, 0, 50, 20}}},
         "A B C"},
        {"rows farther apart than columns: row by row",
         {{"D", {45, 30, 40, 20}}, {"B", {0, 30, 40, 20}}, {"C", {45, 0, 40, 20}}, {"A", {0, 0, 40, 20}}},
         "A C B D"},
        {"columns farther apart than rows: column by column",
         {{"D", {100, 25, 40, 20}}, {"B", {0, 25, 40, 20}}, {"C", {100, 0, 40, 20}}, {"A", {0, 0, 40, 20}}},
         "A B C D"},
        {"as wide apart both ways: row by row",
         {{"D", {50, 50, 40, 40}}, {"C", {0, 50, 40, 40}}, {"B", {50, 0, 40, 40}}, {"A", {0, 0, 40, 40}}},
         "A B C D"},
        {"controls that overlap: by top edge, then left edge",
         {{"B", {20, 20, 50, 50}}, {"C", {40, 10, 50, 50}}, {"A", {0, 10, 50, 50}}},
         "A C B"},
        {"touching controls are cut between them", {{"B", {0, 20, 50, 20}}, {"A", {0, 0, 50, 20}}}, "A B"},
    };
    for (const OrderCase& c : cases) {
        TPanel panel("Panel", nullptr, TRect{0, 0, 400, 300});
        for (const Placed& p : c.controls)
            panel.Add<TStaticText>(p.name, &panel, p.bounds, std::string());
        // The case's description goes into the failure message, as no trace scope names the case.
        EXPECT_EQ(NamesInOrder(panel), c.order) << c.what;
    }
    TPanel empty("Empty", nullptr, TRect{0, 0, 10, 10});
    EXPECT_TRUE(ReadingOrder(empty).empty());
}

// The work's order goes first where the places read otherwise; a control it names that the
// container does not hold, or names twice, changes nothing.
TEST(ReadingOrder, TheWorkOrderComesFirst)
{
    TPanel panel("Panel", nullptr, TRect{0, 0, 400, 300});
    TControl* a = panel.Add<TStaticText>("A", &panel, TRect{0, 0, 40, 20}, std::string());
    panel.Add<TStaticText>("B", &panel, TRect{0, 30, 40, 20}, std::string());
    TControl* c = panel.Add<TStaticText>("C", &panel, TRect{0, 60, 40, 20}, std::string());
    panel.Add<TStaticText>("D", &panel, TRect{100, 0, 40, 20}, std::string());
    TStaticText stranger("X", nullptr, TRect{0, 0, 10, 10}, std::string());
    // With no work order set, places decide: the 60 between the columns beats the 10 between the
    // rows, so D comes last though it stands beside A.
    EXPECT_EQ(NamesInOrder(panel), "A B C D");
    panel.SetWorkOrder({c, &stranger, a, c});
    // B and D, which the work order leaves out, follow in the order of their places.
    EXPECT_EQ(NamesInOrder(panel), "C A B D");
    std::string walked;
    // The walk must follow the same order as the list, work order included.
    ForEachControlInReadingOrder(panel, [&walked](TControl& control) { walked += control.Name(); });
    EXPECT_EQ(walked, "CABD");
}

}  // namespace
}  // namespace components
