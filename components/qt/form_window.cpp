// Building a form's widgets from its components, and the form's keyboard.
#include "components/qt/form_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <string_view>

#include "components/bit_button.h"
#include "components/form.h"
#include "components/form_keys.h"

#include "components/qt/cp1252.h"
#include "components/qt/glyphs.h"
#include "components/qt/qt_style.h"
#include "components/qt/qt_views.h"
#include "components/qt/text_box.h"

namespace vcl::qt {

FormWindow::FormWindow(TForm& form) : form_(form)
{
    setWindowTitle(FromCp1252(form.Caption()));
    if (form.Icon != nullptr)
        setWindowIcon(IconOf(form.Icon));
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

    Build(form, client);

    // The client area holds every control but the status bar, which follows
    // the window's bottom edge and width; the rest keeps its place.
    int right = 0;
    int bottom = 0;
    int statusHeight = 0;
    for (const auto& child : form.Controls())
        if (std::string_view(child->ClassName()) == "TStatusBar") {
            const TRect& r = child->Bounds();
            layout->addWidget(WidgetOf(*child));
            statusHeight = r.Height;
            right = std::max(right, r.Width);
            bottom = std::max(bottom, r.Top);
        }
    for (const auto& view : views_) {
        if (view->Widget()->parentWidget() != client)
            continue;
        const QRect g = view->Widget()->geometry();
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
    form.SetSink(this);
}

FormWindow::~FormWindow()
{
    form_.SetSink(nullptr);
    for (const auto& view : views_)
        view->Control().AttachView(nullptr);
}

void FormWindow::Build(TWinControl& container, QWidget* parent)
{
    for (const auto& child : container.Controls()) {
        std::unique_ptr<WidgetView> view = MakeView(*child, parent);
        if (!view)
            continue;
        QWidget* widget = view->Widget();
        views_.push_back(std::move(view));
        if (auto* inner = dynamic_cast<TWinControl*>(child.get()))
            Build(*inner, widget);
    }
}

void FormWindow::SetTabChain()
{
    std::vector<QWidget*> chain;
    for (TControl* c : TabChain(form_))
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
    for (const auto& view : views_)
        if (&view->Control() == &control)
            return view->Widget();
    return nullptr;
}

void FormWindow::ControlChanged(TControl& control)
{
    auto* view = static_cast<WidgetView*>(control.View());
    if (view == nullptr || view->queued)
        return;
    view->queued = true;
    changed_.push_back(view);
}

void FormWindow::Flush(bool whileBusy)
{
    std::vector<WidgetView*> changed;
    changed.swap(changed_);
    for (WidgetView* view : changed) {
        if (whileBusy) {
            if (view->SyncWhileBusy())
                ControlChanged(view->Control());  // the rest comes with the next full flush
        } else {
            view->Sync();
        }
    }
}

void FormWindow::SetHandlerRunning(bool running)
{
    handlerRunning_ = running;
    if (!running && closeRequested_) {
        closeRequested_ = false;
        form_.Close();
    }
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
    const auto modifiers = event->modifiers();
    FormKeyPress press;
    press.shift = modifiers & Qt::ShiftModifier;
    press.ctrl = modifiers & Qt::ControlModifier;
    press.alt = modifiers & Qt::AltModifier;
    press.meta = modifiers & Qt::MetaModifier;
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        press.key = FormKeyPress::Key::Enter;
    } else if (key == Qt::Key_Escape) {
        press.key = FormKeyPress::Key::Escape;
    } else if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        press.key = FormKeyPress::Key::Letter;
        press.letter = static_cast<char>('A' + (key - Qt::Key_A));
    }
    const TControl* focus = nullptr;
    for (const auto& view : views_)
        if (view->Widget() == QApplication::focusWidget())
            focus = &view->Control();
    const FormKeyAction action = ActionOfKey(form_, press, focus);
    if (action.kind == FormKeyAction::Kind::Click)
        action.button->Click();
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
    form_.Close();
}

}  // namespace vcl::qt
