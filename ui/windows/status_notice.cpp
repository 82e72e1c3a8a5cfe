// The status notice: its text shown and, where it is new, handed to a screen reader.
#include "status_notice.h"

#include "announcement.h"
#include "spoken.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QTimer>

namespace miarowid::ui {

namespace {

class NoticeAccessible : public QAccessibleWidget
{
public:
    explicit NoticeAccessible(StatusNotice *notice)
        : QAccessibleWidget(notice, announcingRole())
    { }

    QString text(QAccessible::Text t) const override
    {
        // Only the name is worked out here, from the label itself at each call; other kinds of
        // text stay Qt's.
        if (t == QAccessible::Name)
            return spoken::noticeName(static_cast<const QLabel *>(widget()));
        return QAccessibleWidget::text(t);
    }
};

} // namespace

StatusNotice::StatusNotice(QWidget *parent)
    : QLabel(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void StatusNotice::speak(const QString &text, bool always)
{
    // A hide still pending from sayBriefly() would take the new text away early; after say() the
    // notice therefore stays up.
    if (m_hide)
        m_hide->stop();
    // Both comparisons must come before setText() and show(), which would make them false.
    const bool hidden = !isVisible();
    const bool changed = text != this->text();
    setText(text);
    if (hidden) {
        raise();
        show();
    }
    if (hidden || changed || always)
        announce(this, text, hidden);
}

void StatusNotice::say(const QString &text)
{
    speak(text, false);
}

void StatusNotice::sayAgain()
{
    speak(text(), true);
}

void StatusNotice::sayBriefly(const QString &text, int ms)
{
    speak(text, true);
    // Made once and then reused, so the timeout is connected only once; the notice owns the timer.
    if (!m_hide) {
        m_hide = new QTimer(this);
        m_hide->setSingleShot(true);
        connect(m_hide, &QTimer::timeout, this, &QWidget::hide);
    }
    // Started after speak(), which stops it. A second call 1500 ms into a 2000 ms notice hides it
    // at 3500 ms.
    m_hide->start(ms);
}

QAccessibleInterface *StatusNotice::accessibleInterface(StatusNotice *notice)
{
    return new NoticeAccessible(notice);
}

} // namespace miarowid::ui
