// Building a form's widgets from its components, and the form's keyboard.
#include "components/qt/form_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

#include "components/bit_button.h"
#include "components/qt/cp1252.h"
#include "components/form.h"
#include "components/qt/glyphs.h"
#include "components/qt/qt_style.h"
#include "components/qt/qt_views.h"
#include "components/status_bar.h"
#include "components/string_grid.h"
#include "components/qt/text_box.h"
#include "components/text_controls.h"

namespace vcl::qt {

FormWindow::FormWindow(TForm& form) : form_(form)
{
    setWindowTitle(FromCp1252(form.Caption()));
    setWindowIcon(ApplicationIcon());
    setFont(FontOf(TFontRole::Window));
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
    for (const auto& view : views_) {
        if (view->Widget()->parentWidget() != client)
            continue;
        const QRect g = view->Widget()->geometry();
        right = std::max(right, g.right() + 1);
        bottom = std::max(bottom, g.bottom() + 1);
    }
    int statusHeight = 0;
    for (const auto& child : form.Controls())
        if (auto* bar = dynamic_cast<TStatusBar*>(child.get())) {
            layout->addWidget(WidgetOf(*bar));
            statusHeight = bar->Bounds().Height;
            right = std::max(right, bar->Bounds().Width);
            bottom = std::max(bottom, bar->Bounds().Top);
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
        TControl* c = child.get();
        std::unique_ptr<WidgetView> view;
        if (auto* memo = dynamic_cast<TMemo*>(c)) {
            view = std::make_unique<MemoView>(*memo, parent);
        } else if (auto* edit = dynamic_cast<TEdit*>(c)) {
            view = std::make_unique<EditView>(*edit, parent);
        } else if (auto* button = dynamic_cast<TBitBtn*>(c)) {
            auto buttonView = std::make_unique<ButtonView>(*button, parent);
            buttons_.push_back(buttonView.get());
            view = std::move(buttonView);
        } else if (auto* grid = dynamic_cast<TStringGrid*>(c)) {
            view = std::make_unique<GridView>(*grid, parent);
        } else if (auto* bar = dynamic_cast<TStatusBar*>(c)) {
            view = std::make_unique<StatusBarView>(*bar, this);
        } else if (auto* text = dynamic_cast<TStaticText*>(c)) {
            auto* label = new QLabel(FromCp1252(text->Caption()), parent);
            label->setFocusPolicy(Qt::NoFocus);
            label->setTextFormat(Qt::PlainText);
            view = std::make_unique<WidgetView>(*c, label);
            label->adjustSize();  // sizes itself to its caption
        } else if (auto* group = dynamic_cast<TGroupBox*>(c)) {
            auto* box = new QGroupBox(FromCp1252(group->Caption()), parent);
            view = std::make_unique<WidgetView>(*c, box);
        } else if (dynamic_cast<TPanel*>(c) != nullptr) {
            auto* frame = new QFrame(parent);
            frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
            frame->setLineWidth(static_cast<TPanel*>(c)->BevelWidth);
            view = std::make_unique<WidgetView>(*c, frame);
        } else {
            continue;
        }
        view->Widget()->setObjectName(QString::fromStdString(c->Name()));
        view->Widget()->setEnabled(c->Enabled());
        QWidget* widget = view->Widget();
        views_.push_back(std::move(view));
        if (auto* inner = dynamic_cast<TWinControl*>(c))
            Build(*inner, widget);
    }
}

void FormWindow::SetTabChain()
{
    // Container by container, each in its own tab order.
    std::vector<QWidget*> chain;
    auto walk = [&](auto&& self, const TWinControl& container) -> void {
        std::vector<TControl*> children;
        for (const auto& child : container.Controls())
            children.push_back(child.get());
        std::stable_sort(children.begin(), children.end(),
                         [](const TControl* a, const TControl* b) { return a->TabOrder < b->TabOrder; });
        for (TControl* c : children) {
            if (auto* inner = dynamic_cast<TWinControl*>(c))
                self(self, *inner);
            else if (QWidget* w = WidgetOf(*c); w && w->focusPolicy() != Qt::NoFocus)
                chain.push_back(w);
        }
    };
    walk(walk, form_);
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
            view->SyncWhileBusy();
            if (auto* memo = dynamic_cast<MemoView*>(view))
                ControlChanged(memo->Control());  // the rest of its text comes with the next full flush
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

bool FormWindow::InTextBox(const QWidget* widget) const
{
    return dynamic_cast<const TextBox*>(widget) != nullptr;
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

// Enter, Esc and the access keys, as the form handles them (Tab and Alt+letter are Qt's own).
bool FormWindow::HandleKey(QKeyEvent* event)
{
    const auto modifiers = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    QWidget* focus = QApplication::focusWidget();
    const bool inBox = InTextBox(focus);
    const auto click = [](ButtonView* b) {
        b->BitBtn().Click();
        return true;
    };
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (modifiers != Qt::NoModifier || inBox)
            return false;  // a new line in a text box
        for (ButtonView* b : buttons_)
            if (b->Button() == focus)
                return click(b);
        for (ButtonView* b : buttons_)
            if (b->BitBtn().Default() && b->BitBtn().Enabled())
                return click(b);
        return true;
    case Qt::Key_Escape:
        if (modifiers != Qt::NoModifier)
            return false;
        if (!inBox)
            for (ButtonView* b : buttons_)
                if (b->BitBtn().Cancel() && b->BitBtn().Enabled())
                    return click(b);
        return true;  // never closes the window
    default:
        break;
    }
    // Access keys. Qt's own shortcuts take Alt+letter for the enabled buttons
    // before the key arrives here; what comes is Alt+Shift+letter, a letter
    // of no enabled button, or a plain letter.
    const int key = event->key();
    if (key < Qt::Key_A || key > Qt::Key_Z)
        return false;
    const bool alt = modifiers == Qt::AltModifier || modifiers == (Qt::AltModifier | Qt::ShiftModifier);
    const bool plain = modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier;
    if (!alt && (!plain || inBox))
        return false;
    for (ButtonView* b : buttons_) {
        const char access = b->BitBtn().AccessKey();
        if (access != '\0' && b->BitBtn().Enabled() && QChar(QLatin1Char(access)).toUpper().unicode() == key)
            return click(b);
    }
    return alt;  // Alt+letter never types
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
