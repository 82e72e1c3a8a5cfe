// The filter in front of the menu bar's: a copy of an Alt key is told from the window system's own
// by whether Qt calls it spontaneous and by its time stamp.
#include "late_alt_keys.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include <algorithm>

namespace miarowid::ui {

namespace {

bool isAlt(const QKeyEvent *key)
{
    return key->key() == Qt::Key_Alt || key->key() == Qt::Key_Meta;
}

} // namespace

LateAltKeys::LateAltKeys(QObject *parent)
    : QObject(parent)
{
    QCoreApplication::instance()->installEventFilter(this);
}

bool LateAltKeys::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress && type != QEvent::KeyRelease)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (event->spontaneous())
        m_latest = std::max(m_latest, key->timestamp());
    if (m_passing || !isAlt(key))
        return false;
    if (type == QEvent::KeyRelease)
        return !event->spontaneous();
    if (type != QEvent::ShortcutOverride)
        return false;
    if (!event->spontaneous() && m_latest != 0 && key->timestamp() <= m_latest)
        return true;
    // The menu bar starts watching while this event is handled: handled here, with this filter
    // put in front of the menu bar's once it has.
    m_passing = true;
    QCoreApplication::sendEvent(watched, event);
    m_passing = false;
    QCoreApplication::instance()->removeEventFilter(this);
    QCoreApplication::instance()->installEventFilter(this);
    return true;
}

} // namespace miarowid::ui
