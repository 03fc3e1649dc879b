// Random sessions of 10 000 actions through the window on the offscreen platform: real mouse
// clicks, key events to the widget that has the focus, pastes through the system clipboard,
// and every message box closed as a user closes it.
#include <QAbstractButton>
#include <QClipboard>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTimer>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "components/form.h"

#include "components/qt/cp1252.h"

#include "tests/qt/window_fixture.h"
#include "tests/support/random_session.h"

namespace nuvik::testing {
namespace {

class WindowUser : public SessionUser {
public:
    WindowUser(nuvikcode_unit::TForm1& form, QWidget& window) : window_(window)
    {
        for (components::TControl* c : components::TabChain(form))
            controls_[c->Name()] = c;
        // A message box opens inside the click that shows it: a timer closes it there.
        QObject::connect(&poll_, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                boxes_.push_back(components::qt::ToCp1252(box->text()));
                box->accept();
                boxClosed_ = true;
            }
        });
        poll_.start(5);
    }

    void Click(components::TBitBtn& button) override
    {
        QTest::mouseClick(Widget(button), Qt::LeftButton);
        Settle();
    }

    void ClickInto(components::TMemo& box, double x, double y) override
    {
        QWidget* widget = Widget(box);
        const QPoint point(static_cast<int>(x * (widget->width() - 1)), static_cast<int>(y * (widget->height() - 1)));
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, point);
        Settle();
    }

    void Type(const std::string& utf8) override
    {
        // As a keyboard sends each character: a key with its text (QTest's typing of a string
        // takes ASCII only).
        for (const QChar c : QString::fromUtf8(utf8)) {
            const Qt::Key key = c.isLetter() && c.unicode() < 0x80
                                    ? static_cast<Qt::Key>(Qt::Key_A + (c.toUpper().unicode() - 'A'))
                                : c.unicode() < 0x80 ? static_cast<Qt::Key>(c.unicode())
                                                     : Qt::Key_unknown;
            QTest::sendKeyEvent(QTest::Click, Target(), key, QString(c),
                                c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier);
            Settle();
        }
    }

    void Paste(const std::string& utf8) override
    {
        QApplication::clipboard()->setText(QString::fromUtf8(utf8));
        QTest::keyClick(Target(), Qt::Key_V, Qt::ControlModifier);
        Settle();
    }

    void Key(const components::KeyPress& press) override
    {
        using K = components::KeyPress::Key;
        static const std::map<K, Qt::Key> keys = {
            {K::Enter, Qt::Key_Return},
            {K::Escape, Qt::Key_Escape},
            {K::Left, Qt::Key_Left},
            {K::Right, Qt::Key_Right},
            {K::Up, Qt::Key_Up},
            {K::Down, Qt::Key_Down},
            {K::Home, Qt::Key_Home},
            {K::End, Qt::Key_End},
            {K::PageUp, Qt::Key_PageUp},
            {K::PageDown, Qt::Key_PageDown},
            {K::Backspace, Qt::Key_Backspace},
            {K::Delete, Qt::Key_Delete},
        };
        const Qt::Key key =
            press.key == K::Letter ? static_cast<Qt::Key>(Qt::Key_A + (press.letter - 'A')) : keys.at(press.key);
        Qt::KeyboardModifiers modifiers;
        if (press.shift)
            modifiers |= Qt::ShiftModifier;
        if (press.ctrl)
            modifiers |= Qt::ControlModifier;
        if (press.alt)
            modifiers |= Qt::AltModifier;
        QTest::keyClick(Target(), key, modifiers);
        Settle();
    }

    void Tab(bool backwards) override
    {
        QTest::keyClick(Target(), backwards ? Qt::Key_Backtab : Qt::Key_Tab,
                        backwards ? Qt::ShiftModifier : Qt::NoModifier);
        Settle();
    }

    components::TControl* Focused() const override
    {
        const QWidget* focus = QApplication::focusWidget();
        // The focus may lie on a child of a control's widget (a box's viewport).
        for (; focus; focus = focus->parentWidget())
            if (auto found = controls_.find(focus->objectName().toStdString()); found != controls_.end())
                return found->second;
        return nullptr;
    }

    std::vector<std::string> Boxes() const override { return boxes_; }

private:
    QWidget* Widget(const components::TControl& control) const
    {
        return window_.findChild<QWidget*>(QString::fromStdString(control.Name()));
    }

    QWidget* Target() const { return QApplication::focusWidget() ? QApplication::focusWidget() : &window_; }

    // What the event loop does between two of a user's actions: the views come up to date,
    // a button that an access key pressed comes up and clicks (Qt shows it pressed for a
    // moment), and after a message box the window is the active one again.
    void Settle()
    {
        QCoreApplication::processEvents();
        const QList<QAbstractButton*> buttons = window_.findChildren<QAbstractButton*>();
        const auto pressed = [&] {
            return std::any_of(buttons.begin(), buttons.end(), [](const QAbstractButton* b) { return b->isDown(); });
        };
        if (pressed()) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return !pressed(); }, 2000)) << "a button stays pressed";
        }
        if (boxClosed_) {
            boxClosed_ = false;
            window_.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
        }
    }

    QWidget& window_;
    std::map<std::string, components::TControl*> controls_;
    QTimer poll_;
    std::vector<std::string> boxes_;
    bool boxClosed_ = false;
};

class WindowSession : public WindowTest {};

TEST_F(WindowSession, TenThousandRandomActionsKeepTheWorkflowsInvariants)
{
    PlayAtEverySeed(*this, [this](nuvikcode_unit::TForm1& started) { return WindowUser(started, *window); });
}

}  // namespace
}  // namespace nuvik::testing
