// The status notice. A screen reader hears a notification as it shows: a notice shown already
// tells it so once more with the event alone.
#include "status_notice.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QTimer>

namespace miarowid::ui {

namespace {

class NoticeAccessible : public QAccessibleWidget
{
public:
    explicit NoticeAccessible(StatusNotice *notice)
        : QAccessibleWidget(notice, QAccessible::Notification)
    { }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return static_cast<const QLabel *>(widget())->text();
        return QAccessibleWidget::text(t);
    }
};

} // namespace

StatusNotice::StatusNotice(QWidget *parent)
    : QLabel(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void StatusNotice::say(const QString &text)
{
    if (m_hide)
        m_hide->stop();
    setText(text);
    if (isVisible()) {
        QAccessibleEvent shown(this, QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&shown);
    } else {
        raise();
        show();
    }
}

void StatusNotice::sayBriefly(const QString &text, int ms)
{
    say(text);
    if (!m_hide) {
        m_hide = new QTimer(this);
        m_hide->setSingleShot(true);
        connect(m_hide, &QTimer::timeout, this, &QWidget::hide);
    }
    m_hide->start(ms);
}

QAccessibleInterface *StatusNotice::accessibleInterface(StatusNotice *notice)
{
    return new NoticeAccessible(notice);
}

} // namespace miarowid::ui
