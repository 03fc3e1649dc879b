// Screen readers' events, to Qt's accessibility and to a listener.
#include "components/qt/screen_readers.h"

#include <QAccessible>

namespace components::qt {

bool ScreenReaders::Wanted() { return QAccessible::isActive() || listener; }

void ScreenReaders::Send(QAccessibleEvent& event)
{
    QAccessible::updateAccessibility(&event);
    if (listener)
        listener(event);
}

}  // namespace components::qt
