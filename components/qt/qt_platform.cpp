// Qt as the application's platform.
#include "components/qt/qt_platform.h"

#include <QMessageBox>
#include <QTimer>

#include <exception>

#include "components/application.h"
#include "components/form.h"

#include "components/qt/cp1252.h"
#include "components/qt/form_window.h"
#include "components/qt/glyphs.h"
#include "components/qt/qt_style.h"

namespace vcl::qt {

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
            if (vcl::Application)
                vcl::Application->Backend().ShowException(vcl::MessageOfCurrentException(), vcl::Application->Title());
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

void QtPlatform::FormCreated(TForm& form)
{
    if (vcl::Application && &form == vcl::Application->MainForm() && form.Icon != nullptr)
        QApplication::setWindowIcon(IconOf(form.Icon));  // the main form's icon is the application's
    PacedPlatform::FormCreated(form);
}

std::unique_ptr<FormHost> QtPlatform::MakeHost(TForm& form) { return std::make_unique<FormWindow>(form); }

FormWindow* QtPlatform::WindowOf(const TForm& form) const { return static_cast<FormWindow*>(HostOf(form)); }

QWidget* QtPlatform::MainWindow() const { return static_cast<FormWindow*>(MainHost()); }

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

void QtPlatform::FormClosed(TForm& form)
{
    if (FormWindow* window = WindowOf(form))
        window->hide();
    if (vcl::Application && &form == vcl::Application->MainForm())
        QApplication::quit();
}

int QtPlatform::MessageBox(std::string_view text, std::string_view caption, int /*flags: MB_OK*/)
{
    FlushAll();
    // Windows that stay on top leave the top-most band while the box is up,
    // so that none can hide it.
    std::vector<QWidget*> topMost;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && (w->windowFlags() & Qt::WindowStaysOnTopHint)) {
            topMost.push_back(w);
            w->setWindowFlag(Qt::WindowStaysOnTopHint, false);
            w->show();
        }
    QWidget* owner = MainWindow();
    QMessageBox box(QMessageBox::NoIcon, FromCp1252(caption), FromCp1252(text), QMessageBox::Ok, owner);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
    for (QWidget* w : topMost) {
        w->setWindowFlag(Qt::WindowStaysOnTopHint, true);
        w->show();
    }
    if (owner)
        owner->activateWindow();
    return IDOK;
}

void QtPlatform::ShowException(std::string_view message, std::string_view title)
{
    QWidget* owner = MainWindow();
    QMessageBox box(QMessageBox::Critical, FromCp1252(title), FromCp1252(message), QMessageBox::Ok, owner);
    box.exec();
    if (owner)
        owner->activateWindow();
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

}  // namespace vcl::qt
