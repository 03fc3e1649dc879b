// The application's platform on Qt 6 Widgets: windows, the event loop, message boxes and the busy state.
#pragma once

#include <QApplication>

#include <memory>

#include "components/paced_platform.h"

namespace vcl::qt {

class FormWindow;

class QtPlatform : public PacedPlatform {
public:
    // Creates the QApplication; argc and argv must outlive the platform.
    QtPlatform(int& argc, char** argv);
    ~QtPlatform() override;

    void FormCreated(TForm& form) override;
    int Run(TForm& mainForm) override;
    void FormClosed(TForm& form) override;
    int MessageBox(std::string_view text, std::string_view caption, int flags) override;
    void ShowException(std::string_view message, std::string_view title) override;
    void Post(std::function<void()> task) override;

    FormWindow* WindowOf(const TForm& form) const;

    // Shows a form's window with the focus on its first control, as Run does before it takes events.
    void Show(TForm& form);

protected:
    std::unique_ptr<FormHost> MakeHost(TForm& form) override;
    void ShowBusyState(bool busy) override;
    void Repaint() override;

private:
    class Application;
    QWidget* MainWindow() const;

    std::unique_ptr<QApplication> app_;
};

}  // namespace vcl::qt
