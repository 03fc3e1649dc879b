// The real window on Qt's offscreen platform, driven by real clicks and key events.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

#include "components/qt/form_window.h"
#include "components/qt/qt_platform.h"

#include "tests/support/application_fixture.h"

namespace nuvik::testing {

class WindowTest : public ApplicationTest {
protected:
    void SetUp() override
    {
        auto platform = std::make_unique<components::qt::QtPlatform>(argc, argv);
        qt = platform.get();
        StartApplication(std::move(platform));
        window = qt->WindowOf(*form);
        qt->Show(*form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }

    template <class W = QWidget>
    W* Widget(const char* name) const
    {
        return window->findChild<W*>(name);
    }

    // A key as the user types it: to the widget that has the focus.
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window;
        QTest::keyClick(target, key, modifiers);
    }

    void Click(const char* button) { QTest::mouseClick(Widget(button), Qt::LeftButton); }

    // Runs `action`, which opens a modal box; `onBox` sees the box and
    // closes it. A polling timer, since the box opens only inside `action`.
    void WithModalBox(const std::function<void()>& action, const std::function<void(QMessageBox*)>& onBox)
    {
        bool seen = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); box && !seen) {
                seen = true;
                onBox(box);
                box->accept();
            }
        });
        poll.start(10);
        action();
        poll.stop();
        EXPECT_TRUE(seen) << "no modal box was shown";
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    }

    static inline int argc = 1;
    static inline char programName[] = "nuvikcode_project";
    static inline char* argv[] = {programName, nullptr};

    components::qt::QtPlatform* qt = nullptr;
    components::qt::FormWindow* window = nullptr;
};

}  // namespace nuvik::testing
