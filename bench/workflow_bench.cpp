// Times the window's workflow with no display: the clean action, the generate action and two
// toggles, every step written into the controls, on inputs of 64 K characters to 40 MB.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "components/headless_platform.h"

#include "ui/nuvikcode_unit.h"

#include "bench/bench_texts.h"
#include "bench/timing.h"

namespace {

using namespace nuvikcode_unit;
using nuvik::bench::Milliseconds;

struct Timings {
    double clean, generate, toggle, toggleBack;
};

// The best of a few runs of the whole workflow on one input.
Timings Measure(const std::string& input, int runs)
{
    Timings best{1e9, 1e9, 1e9, 1e9};
    for (int i = 0; i < runs; ++i) {
        Form1->BitBtn6->Click();  // reset; enabled from the second run on
        Form1->Memo1->SetText(input);
        const Timings t{Milliseconds([] { Form1->BitBtn4->Click(); }), Milliseconds([] { Form1->BitBtn2->Click(); }),
                        Milliseconds([] { Form1->BitBtn5->Click(); }), Milliseconds([] { Form1->BitBtn5->Click(); })};
        best = {std::min(best.clean, t.clean), std::min(best.generate, t.generate), std::min(best.toggle, t.toggle),
                std::min(best.toggleBack, t.toggleBack)};
    }
    return best;
}

}  // namespace

int main()
{
    components::TApplication app(std::make_unique<components::HeadlessPlatform>(), "workflow_bench");
    app.Initialize();
    app.CreateForm(Form1);

    struct Case {
        const char* name;
        std::string input;
        int runs;
    };
    constexpr std::size_t MB = 1000 * 1000;
    const Case cases[] = {
        {"German, 65 534", nuvik::bench::GermanText(65534), 20},
        {"all deleted, 65 534", std::string(65534, '!'), 20},
        {"all digits, 10 922 (cleans to 65 532)", std::string(10922, '7'), 20},
        {"German, 10 MB", nuvik::bench::GermanText(10 * MB), 3},
        {"German, 40 MB", nuvik::bench::GermanText(40 * MB), 2},
        {"all deleted, 10 MB", std::string(10 * MB, '!'), 3},
        {"all deleted, 40 MB", std::string(40 * MB, '!'), 2},
        {"all digits, cleaning to 10 MB", std::string(10 * MB / 6, '7'), 3},
        {"all digits, cleaning to 40 MB", std::string(40 * MB / 6, '7'), 2},
        {"all digits, 10 MB (cleans to 60 MB)", std::string(10 * MB, '7'), 2},
    };
    std::printf("%-40s %10s %10s %10s %10s   (ms, best of runs)\n", "input", "clean", "generate", "toggle", "toggle");
    for (const Case& c : cases) {
        const Timings t = Measure(c.input, c.runs);
        std::printf("%-40s %10.2f %10.2f %10.2f %10.2f\n", c.name, t.clean, t.generate, t.toggle, t.toggleBack);
    }
}
