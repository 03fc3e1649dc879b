// The one way the window's own events reach screen readers.
#pragma once

#include <QAccessibleEvent>

#include <functional>

namespace components::qt {

// Every event the window sends screen readers of its own (a text box's changes, a status panel's
// new text) goes through here: to Qt's accessibility while a screen reader listens, and to a
// listener of our own. Qt's offscreen platform has no accessibility bridge, so tests listen here.
struct ScreenReaders {
    static bool Wanted();
    static void Send(QAccessibleEvent& event);
    static inline std::function<void(QAccessibleEvent&)> listener;
};

}  // namespace components::qt
