// The application's platform on Qt 6 Widgets: windows, the event loop, message boxes and the busy state.
#pragma once

#include <QApplication>
#include <QElapsedTimer>

#include <memory>
#include <vector>

#include "components/platform.h"

namespace vcl::qt {

class FormWindow;

class QtPlatform : public Platform {
public:
    // Creates the QApplication; argc and argv must outlive the platform.
    QtPlatform(int& argc, char** argv);
    ~QtPlatform() override;

    void FormCreated(TForm& form) override;
    int Run(TForm& mainForm) override;
    void FormClosed(TForm& form) override;
    int MessageBox(std::string_view text, std::string_view caption, int flags) override;
    void ShowException(std::string_view message, std::string_view title) override;
    void HandlerStarted() override;
    void StepDone() override;
    void HandlerDone() override;
    void ShowBusy() override;
    void Post(std::function<void()> task) override;

    FormWindow* WindowOf(const TForm& form) const;

    // Shows a form's window with the focus on its first control, as Run does before it takes events.
    void Show(TForm& form);

    // While a run lasts longer than this, the window shows that it is
    // working and repaints its boxes and counters this often.
    int busyIntervalMs = 200;

private:
    class Application;
    void FlushAll();
    void SetBusyCursor();

    std::unique_ptr<QApplication> app_;
    std::vector<std::unique_ptr<FormWindow>> windows_;
    int handlerDepth_ = 0;
    QElapsedTimer sinceRepaint_;
    bool busy_ = false;
    unsigned stepsUntilClockCheck_ = 0;
};

}  // namespace vcl::qt
