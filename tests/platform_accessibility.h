// Switches Qt's platform accessibility on in a test, as a screen reader does and the offscreen
// platform never does: only then does Qt send accessibility events to a handler and keep its
// accessible view of a list in step with the list's rows. It needs Qt's private headers.
#pragma once

#include <QAccessible>

#if __has_include(<qpa/qplatformaccessibility.h>)
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#define MIAROWID_CAN_LISTEN 1
#endif

namespace uitest {

// Whether the platform accessibility is now on; false without the private headers.
inline bool listening()
{
#ifdef MIAROWID_CAN_LISTEN
    if (QPlatformIntegration *platform = QGuiApplicationPrivate::platformIntegration()) {
        if (QPlatformAccessibility *accessibility = platform->accessibility()) {
            accessibility->setActive(true);
            return QAccessible::isActive();
        }
    }
#endif
    return false;
}

} // namespace uitest
