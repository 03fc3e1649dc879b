// The pacing of a long run: repaints and the busy state while a handler runs, none outside one.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "components/form_host.h"
#include "components/paced_platform.h"

namespace components {
namespace {

// Counts what the pacing asks of the toolkit; every look at the clock finds the interval over.
class CountingPlatform final : public PacedPlatform {
public:
    CountingPlatform() { busyIntervalMs = 0; }
    int Run(TForm&) override { return 0; }
    void FormClosed(TForm&) override {}
    void Post(std::function<void()> task) override { task(); }

    int repaints = 0;
    std::vector<bool> busyStates;

protected:
    std::unique_ptr<FormHost> MakeHost(TForm&) override { return nullptr; }
    void ShowBusyState(bool busy) override { busyStates.push_back(busy); }
    void Repaint() override { ++repaints; }
};

void Steps(Platform& platform, int steps)
{
    for (int i = 0; i < steps; ++i)
        platform.StepDone();
}

TEST(PacedPlatform, PacesALongRunOnlyWhileAHandlerRunsIt)
{
    CountingPlatform platform;
    // A run that no handler started (the page's warm-up) goes through without a pause.
    Steps(platform, 5000);
    EXPECT_EQ(platform.repaints, 0);
    EXPECT_TRUE(platform.busyStates.empty());

    platform.HandlerStarted();
    Steps(platform, 5000);
    EXPECT_GE(platform.repaints, 4);  // a look at the clock every 1 024 steps
    platform.HandlerDone();
    EXPECT_EQ(platform.busyStates, (std::vector<bool>{true, false}));

    const int repaints = platform.repaints;
    Steps(platform, 5000);
    EXPECT_EQ(platform.repaints, repaints);
    EXPECT_EQ(platform.busyStates.size(), 2u);
}

}  // namespace
}  // namespace components
