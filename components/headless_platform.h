// The headless back end: the application with no display at all, for tests, benchmarks and build tools.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "components/platform.h"

namespace components {

// Runs the application with no display: message boxes are recorded and
// answered at once, so the whole workflow can run in tests and benchmarks.
class HeadlessPlatform : public Platform {
public:
    struct Box {
        std::string text;
        std::string caption;
        int flags;
    };

    void FormCreated(TForm&) override {}
    int Run(TForm&) override
    {
        while (!posted.empty()) {
            const std::function<void()> task = std::move(posted.front());
            posted.erase(posted.begin());
            task();
        }
        return 0;
    }
    void FormClosed(TForm&) override {}
    int MessageBox(std::string_view text, std::string_view caption, int flags) override
    {
        notices.push_back({std::string(text), std::string(caption), flags});
        if (whileNoticeShown)
            whileNoticeShown();
        return IDOK;
    }
    void ShowException(std::string_view message, std::string_view title) override
    {
        errors.push_back({std::string(message), std::string(title), 0});
    }
    void StepDone() override
    {
        if (afterStep)
            afterStep();
    }
    void Post(std::function<void()> task) override { posted.push_back(std::move(task)); }

    std::vector<Box> notices;
    std::vector<Box> errors;
    std::function<void()> whileNoticeShown;     // runs while a notice is up
    std::function<void()> afterStep;            // runs after every step of a long run
    std::vector<std::function<void()>> posted;  // run by Run
};

}  // namespace components
