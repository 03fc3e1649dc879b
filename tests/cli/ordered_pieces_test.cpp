// Two threads over a row of pieces: what each piece writes comes out in the
// row's order, also when a piece writes early in its turn, and a failure on
// either thread stops both and reaches the caller.
#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "cli/ordered_pieces.h"

namespace nuvik::testing {
namespace {

using cli::InOrderOnTwoThreads;
using cli::Turn;

// Work of uneven length, so that the threads overtake each other.
void Busy(std::size_t i)
{
    volatile std::size_t sink = 0;
    for (std::size_t k = 0; k < (i * 7919) % 20000; ++k)
        sink = sink + k;
}

TEST(InOrderOnTwoThreads, WritesInOrderOnBothThreads)
{
    for (std::size_t count : {0u, 1u, 2u, 3u, 200u}) {
        std::vector<std::size_t> written;
        InOrderOnTwoThreads(count, [&](std::size_t i, int lane, Turn& turn) {
            EXPECT_TRUE(lane == 0 || lane == 1);
            Busy(i);
            if (i % 3 == 0) {
                // Part of the piece early, the rest after more work.
                turn.Wait();
                written.push_back(i);
                Busy(i + 1);
            }
            turn.Wait();
            written.push_back(i);
        });
        std::vector<std::size_t> expected;
        for (std::size_t i = 0; i < count; ++i) {
            if (i % 3 == 0)
                expected.push_back(i);
            expected.push_back(i);
        }
        EXPECT_EQ(written, expected) << count;
    }
}

TEST(InOrderOnTwoThreads, AFailureStopsBothAndIsThrown)
{
    for (std::size_t failing : {0u, 1u, 57u}) {
        std::vector<std::size_t> written;
        std::atomic<std::size_t> started{0};
        try {
            InOrderOnTwoThreads(1000, [&](std::size_t i, int, Turn& turn) {
                ++started;
                Busy(i);
                if (i == failing)
                    throw std::runtime_error("piece " + std::to_string(i));
                turn.Wait();
                written.push_back(i);
            });
            ADD_FAILURE() << "no failure for " << failing;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(e.what(), "piece " + std::to_string(failing));
        }
        // Nothing after the failing piece is written, and the work stops soon after it.
        EXPECT_EQ(written.size(), failing);
        EXPECT_LE(started.load(), failing + 3);
    }
}

}  // namespace
}  // namespace nuvik::testing
