// Building a form's widgets from its components, and the form's keyboard.
#include "components/qt/form_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <string_view>

#include "components/application.h"
#include "components/bit_button.h"
#include "components/form.h"
#include "components/form_keys.h"

#include "components/qt/cp1252.h"
#include "components/qt/glyphs.h"
#include "components/qt/qt_keys.h"
#include "components/qt/qt_style.h"
#include "components/qt/qt_views.h"
#include "components/qt/text_box.h"

namespace components::qt {

FormWindow::FormWindow(TForm& form) : FormHost(form)
{
    setWindowTitle(FromCp1252(form.Caption()));
    if (form.Icon != nullptr)
        setWindowIcon(IconOf(form.Icon));
    if (form.Icon != nullptr && Application && &form == Application->MainForm())
        QApplication::setWindowIcon(IconOf(form.Icon));  // the main form's icon is the application's
    setFont(FontOf(form.Font()));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ColorOf(form.Color));  // button face
    setPalette(palette);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidgetResizable(false);
    auto* client = new QWidget;
    scroll->setWidget(client);
    layout->addWidget(scroll, 1);

    Build([client](TControl& control, ControlView* container) {
        return QtViews().MakeView(control, container ? static_cast<WidgetView*>(container)->Widget() : client);
    });

    // The client area holds every control but those aligned to the bottom (the status bar), which
    // follow the window's bottom edge and width; the rest keeps its place.
    int right = 0;
    int bottom = 0;
    int statusHeight = 0;
    for (const auto& child : form.Controls())
        if (child->Align == alBottom) {
            const TRect& r = child->Bounds();
            layout->addWidget(WidgetOf(*child));
            statusHeight = r.Height;
            right = std::max(right, r.Width);
            bottom = std::max(bottom, r.Top);
        }
    for (const auto& view : Views()) {
        const QWidget* widget = static_cast<WidgetView&>(*view).Widget();
        if (widget->parentWidget() != client)
            continue;
        const QRect g = widget->geometry();
        right = std::max(right, g.right() + 1);
        bottom = std::max(bottom, g.bottom() + 1);
    }
    client->setFixedSize(right, bottom);

    const TRect& r = form.Bounds();
    move(r.Left, r.Top);
    // The designed outer size left a client area of the controls' extent
    // plus the status bar; a window manager adds its frame around that.
    resize(right, bottom + statusHeight);

    SetTabChain();
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

void FormWindow::SetTabChain()
{
    std::vector<QWidget*> chain;
    for (TControl* c : TabChain(Form()))
        if (QWidget* w = WidgetOf(*c); w && w->focusPolicy() != Qt::NoFocus)
            chain.push_back(w);
    for (std::size_t i = 0; i + 1 < chain.size(); ++i)
        QWidget::setTabOrder(chain[i], chain[i + 1]);
    tabChain_ = chain;
}

void FormWindow::FocusFirstControl()
{
    for (QWidget* w : tabChain_)
        if (w->isEnabled()) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
}

QWidget* FormWindow::WidgetOf(const TControl& control) const
{
    const ControlView* view = ViewOf(control);
    return view != nullptr ? static_cast<const WidgetView*>(view)->Widget() : nullptr;
}

void FormWindow::SetHandlerRunning(bool running)
{
    handlerRunning_ = running;
    if (!running && closeRequested_) {
        closeRequested_ = false;
        Form().Close();
    }
}

void FormWindow::ShowNotice(std::string_view text, std::string_view caption, bool error)
{
    // Windows that stay on top leave the top-most band while a message is up, so that none can hide it.
    std::vector<QWidget*> topMost;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (!error && w->isVisible() && (w->windowFlags() & Qt::WindowStaysOnTopHint)) {
            topMost.push_back(w);
            w->setWindowFlag(Qt::WindowStaysOnTopHint, false);
            w->show();
        }
    QMessageBox box(error ? QMessageBox::Critical : QMessageBox::NoIcon, FromCp1252(caption), FromCp1252(text),
                    QMessageBox::Ok, this);
    if (!error)
        box.setWindowModality(Qt::ApplicationModal);
    box.exec();
    for (QWidget* w : topMost) {
        w->setWindowFlag(Qt::WindowStaysOnTopHint, true);
        w->show();
    }
    activateWindow();
}

bool FormWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && watched->isWidgetType())
        return HandleKey(static_cast<QKeyEvent*>(event));
    return QWidget::eventFilter(watched, event);
}

void FormWindow::keyPressEvent(QKeyEvent* event)
{
    if (!HandleKey(event))
        QWidget::keyPressEvent(event);
}

// Enter, Esc and the access keys, by the form's rules (Tab and Alt+letter are Qt's own).
bool FormWindow::HandleKey(QKeyEvent* event)
{
    // Qt's own shortcuts take Alt+letter for the enabled buttons before the key arrives here;
    // what comes is Alt+Shift+letter, a letter of no enabled button, or a plain letter.
    const TControl* focus = nullptr;
    for (const auto& view : Views())
        if (static_cast<const WidgetView&>(*view).Widget() == QApplication::focusWidget())
            focus = &view->Control();
    const FormKeyAction action = ActionOfKey(Form(), KeyPressOf(*event), focus);
    if (action.kind == FormKeyAction::Kind::Click)
        action.button->Click();
    else if (action.kind == FormKeyAction::Kind::ShortCut)
        Form().PostEvent(*action.handler, &Form());
    return action.kind != FormKeyAction::Kind::NotForTheForm;
}

void FormWindow::closeEvent(QCloseEvent* event)
{
    if (handlerRunning_) {
        closeRequested_ = true;
        event->ignore();
        return;
    }
    event->accept();
    Form().Close();
}

}  // namespace components::qt
