// The announcement, or where Qt has none the notification told as shown once more.
#include "announcement.h"

#include <QString>
#include <QWidget>

namespace miarowid::ui {

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)

QAccessible::Role announcingRole()
{
    return QAccessible::StaticText;
}

void announce(QWidget *widget, const QString &text, bool)
{
    QAccessibleAnnouncementEvent event(widget, text);
    event.setPoliteness(QAccessible::AnnouncementPoliteness::Polite);
    QAccessible::updateAccessibility(&event);
}

#else

QAccessible::Role announcingRole()
{
    return QAccessible::Notification;
}

// A notification is told as shown when it shows; one in sight already is told so again.
void announce(QWidget *widget, const QString &, bool justShown)
{
    if (justShown || !widget->isVisible())
        return;
    QAccessibleEvent shown(widget, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

#endif

} // namespace miarowid::ui
