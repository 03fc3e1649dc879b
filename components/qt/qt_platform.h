// The application's platform on Qt 6 Widgets: windows, the event loop, message boxes and the busy state.
#pragma once

#include <QApplication>

#include <memory>

#include "components/paced_platform.h"

namespace components::qt {

class FormWindow;

class QtPlatform : public PacedPlatform {
public:
    // Creates the QApplication; argc and argv must outlive the platform.
    QtPlatform(int& argc, char** argv);
    ~QtPlatform() override;

    int Run(TForm& mainForm) override;
    void FormClosed(TForm& form) override;
    void Post(std::function<void()> task) override;
    void PrintWorksheet(TForm& form) override;
    void SaveWorksheet(TForm& form) override;

    FormWindow* WindowOf(const TForm& form) const;

    // Shows a form's window with the focus on its first control, as Run does before it takes events.
    void Show(TForm& form);

protected:
    std::unique_ptr<FormHost> MakeHost(TForm& form) override;
    void ShowBusyState(bool busy) override;
    void Repaint() override;

private:
    class Application;

    std::unique_ptr<QApplication> app_;
};

}  // namespace components::qt
