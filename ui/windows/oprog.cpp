// The About window. Its OK button is the only control that takes the focus, so Enter and Space
// close the window at once.
#include "oprog.h"

#include "application.h"
#include "spoken.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QFrame>
#include <QIconEngine>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStyle>

namespace miarowid::ui {

namespace {

// The style's icon, looked up the first time it is drawn: the look-up searches the desktop's icon
// theme, which costs more than building the rest of the window, and the window is seldom opened.
class StandardIconEngine : public QIconEngine
{
public:
    StandardIconEngine(QStyle::StandardPixmap which, const QWidget *widget)
        : m_which(which)
        , m_widget(widget)
    { }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(
        const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return icon().pixmap(size, scale, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    QString iconName() override { return icon().name(); }
    bool isNull() override { return m_resolved && m_icon.isNull(); }
    QIconEngine *clone() const override { return new StandardIconEngine(*this); }

private:
    const QIcon &icon()
    {
        if (!m_resolved) {
            const QStyle *style = m_widget ? m_widget->style() : QApplication::style();
            m_icon = style->standardIcon(m_which, nullptr, m_widget);
            m_resolved = true;
        }
        return m_icon;
    }

    QStyle::StandardPixmap m_which;
    QPointer<const QWidget> m_widget;
    QIcon m_icon;
    bool m_resolved = false;
};

// The window as a screen reader meets it: its five lines are read once, in its description, when
// it opens. As children too, the longer lines would be read a second time, since a reader also
// reads out a dialog's labels of three words or more that label nothing.
class AboutAccessible : public QAccessibleWidget
{
public:
    explicit AboutAccessible(QWidget *window)
        : QAccessibleWidget(window, QAccessible::Dialog)
    { }

    int childCount() const override { return int(heard().size()); }
    QAccessibleInterface *child(int index) const override
    {
        const QList<QAccessibleInterface *> children = heard();
        return index >= 0 && index < children.size() ? children.at(index) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return int(heard().indexOf(const_cast<QAccessibleInterface *>(child)));
    }

private:
    // Qt's children less the labels that show a line of text.
    QList<QAccessibleInterface *> heard() const
    {
        QList<QAccessibleInterface *> children;
        for (int i = 0; i < QAccessibleWidget::childCount(); ++i) {
            QAccessibleInterface *c = QAccessibleWidget::child(i);
            const auto *label = c ? qobject_cast<const QLabel *>(c->object()) : nullptr;
            if (c && !(label && !label->text().isEmpty()))
                children.append(c);
        }
        return children;
    }
};

} // namespace

QAccessibleInterface *aboutInterface(TOForm *window)
{
    return new AboutAccessible(window);
}

} // namespace miarowid::ui

TOForm::TOForm(QWidget *parent)
    : QDialog(parent,
        Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_ok(new QPushButton(this))
{
    setObjectName(QStringLiteral("OForm"));
    setWindowTitle(miarowid::ui::spoken::aboutName());
    setWindowIcon(miarowid::ui::programIcon());
    setFixedSize(309, 174);
    setFont(miarowid::ui::sansFont(11));

    auto *image = new QLabel(this);
    image->setObjectName(QStringLiteral("Image1"));
    image->setAccessibleName(miarowid::ui::spoken::aboutIconName());
    image->setPixmap(miarowid::ui::programIcon().pixmap(32, 32));
    image->setGeometry(8, 16, 32, 32);

    auto *bevel = new QFrame(this);
    bevel->setObjectName(QStringLiteral("Bevel1"));
    bevel->setFrameStyle(QFrame::Box | QFrame::Sunken);
    bevel->setGeometry(48, 16, 249, 105);

    const struct
    {
        const char *name;
        QPoint at;
        QString text;
    } lines[] = {
        { "Label1", { 56, 24 }, QStringLiteral("Miarowid v.1.0 b") },
        { "Label2", { 56, 40 }, QStringLiteral("Autorzy :") },
        { "Label3", { 88, 56 }, QStringLiteral("Zespół Miarowid") },
        { "Label4", { 56, 80 }, QStringLiteral("© 2026 Zespół Miarowid") },
        { "Label5", { 56, 98 }, QStringLiteral("Pracownia Miarowid") },
    };
    QStringList text;
    for (const auto &line : lines) {
        auto *label = new QLabel(line.text, this);
        label->setObjectName(QLatin1String(line.name));
        label->setTextFormat(Qt::PlainText);
        label->move(line.at);
        label->adjustSize();
        text << line.text;
    }
    // Read out when the window opens, as a message box's text is; the lines themselves are left
    // out of what a screen reader sees of the window (aboutInterface()).
    setAccessibleDescription(miarowid::ui::spoken::aboutDescription(text));

    m_ok->setObjectName(QStringLiteral("BitBtn1"));
    m_ok->setText(QStringLiteral("OK"));
    m_ok->setIcon(QIcon(new miarowid::ui::StandardIconEngine(QStyle::SP_DialogOkButton, m_ok)));
    m_ok->setGeometry(117, 136, 75, 25);
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
}

void TOForm::showEvent(QShowEvent *event)
{
    miarowid::ui::centreOnScreen(this);
    m_ok->setFocus(Qt::ActiveWindowFocusReason);
    QDialog::showEvent(event);
}
