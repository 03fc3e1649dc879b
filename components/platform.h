// What a window toolkit supplies to the application, and a stand-in with no display at all.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vcl {

class TForm;

inline constexpr int MB_OK = 0x0;
inline constexpr int IDOK = 1;

// The narrow seam between the components and a toolkit. Texts are
// Windows-1252 bytes; converting them is the toolkit's business.
class Platform {
public:
    virtual ~Platform() = default;
    // Builds the views of a newly created form.
    virtual void FormCreated(TForm& form) = 0;
    // Shows the main form and takes events until it closes; returns the exit code.
    virtual int Run(TForm& mainForm) = 0;
    virtual void FormClosed(TForm& form) = 0;
    // A modal message box with one OK button; returns when the user closed it.
    virtual int MessageBox(std::string_view text, std::string_view caption, int flags) = 0;
    // The error box for an error that escaped a handler.
    virtual void ShowException(std::string_view message, std::string_view title) = 0;
    // A handler is about to run, has written one step of a long run, or has returned.
    virtual void HandlerStarted() {}
    virtual void StepDone() {}
    virtual void HandlerDone() {}
    // Shows at once that the running handler is busy, until it returns.
    virtual void ShowBusy() {}
    // Runs `task` once the main form is shown and events are taken.
    virtual void Post(std::function<void()> task) = 0;
};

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

}  // namespace vcl
