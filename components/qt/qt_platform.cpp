// Qt as the application's platform.
#include "components/qt/qt_platform.h"

#include <QTimer>

#include <exception>

#include "components/application.h"
#include "components/form.h"

#include "components/qt/cp1252.h"
#include "components/qt/form_window.h"
#include "components/qt/glyphs.h"
#include "components/qt/qt_style.h"
#include "components/qt/sheet_dialogs.h"

namespace components::qt {

// Qt's last line of defence: an exception that escapes an event handler
// outside our own dispatch is shown like any other, and the program goes on.
class QtPlatform::Application : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override
    {
        try {
            return QApplication::notify(receiver, event);
        } catch (...) {
            if (components::Application)
                components::Application->Backend().ShowException(components::MessageOfCurrentException(),
                                                                 components::Application->Title());
        }
        return false;
    }
};

QtPlatform::QtPlatform(int& argc, char** argv) : app_(std::make_unique<Application>(argc, argv))
{
    RegisterFontSubstitutes();
    QApplication::setQuitOnLastWindowClosed(false);
}

QtPlatform::~QtPlatform() { CloseHosts(); }

std::unique_ptr<FormHost> QtPlatform::MakeHost(TForm& form) { return std::make_unique<FormWindow>(form); }

FormWindow* QtPlatform::WindowOf(const TForm& form) const { return static_cast<FormWindow*>(HostOf(form)); }

void QtPlatform::Show(TForm& form)
{
    FormWindow* window = WindowOf(form);
    if (window == nullptr)
        return;
    FlushAll();
    window->show();
    window->activateWindow();
    window->FocusFirstControl();
}

int QtPlatform::Run(TForm& mainForm)
{
    if (WindowOf(mainForm) == nullptr)
        return 0;
    Show(mainForm);
    return QApplication::exec();
}

void QtPlatform::PrintWorksheet(TForm& form) { PreviewWorksheet(form, WindowOf(form)); }

void QtPlatform::SaveWorksheet(TForm& form) { SaveWorksheetAs(form, WindowOf(form)); }

void QtPlatform::FormClosed(TForm& form)
{
    if (FormWindow* window = WindowOf(form))
        window->hide();
    if (components::Application && &form == components::Application->MainForm())
        QApplication::quit();
}

void QtPlatform::ShowBusyState(bool busy)
{
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

// Repaints, but takes no input: the handler is still running.
void QtPlatform::Repaint() { QApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

void QtPlatform::Post(std::function<void()> task)
{
    // A zero timer fires once the event loop runs, after the window is shown.
    QTimer::singleShot(0, app_.get(), std::move(task));
}

}  // namespace components::qt
