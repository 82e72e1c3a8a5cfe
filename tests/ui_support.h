// What the window tests share: the start-up fixture, finding, showing and typing into a unit
// field, the texts of all fields, and a watcher that records and closes every modal window a test
// action opens.
#pragma once

#include "accessible_factory.h"
#include "application.h"
#include "miarowid.h"
#include "page_control.h"
#include "startup.h"
#include "unit_field.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDialog>
#include <QHash>
#include <QMessageBox>
#include <QPair>
#include <QPointer>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <functional>

namespace uitest {

using miarowid::ui::PageControl;
using miarowid::ui::UnitField;

// Waits until the window system has made `window` the application's active window, so that keys
// and clicks reach it and its focus has settled. QTest::qWaitForWindowActive cannot tell this for
// a dialog: it counts a window as active while its transient parent is, before the dialog's own
// activation has arrived.
[[nodiscard]] inline bool waitUntilActive(const QWidget *window)
{
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }, 20000);
}

// The program's windows as start-up creates them, with their accessible interfaces, and the main
// window shown and active. Inside a test a main window that never becomes active fails it (in
// init(), the test does not run).
inline miarowid::ui::Windows startUp()
{
    miarowid::ui::installAccessibility();
    miarowid::ui::Windows windows = miarowid::ui::createWindows();
    windows.form1->show();
    windows.form1->activateWindow();
    if (!waitUntilActive(windows.form1.get())) {
        if (QTest::currentTestFunction())
            QTest::qFail("the main window did not become active", __FILE__, __LINE__);
        else
            qWarning("the main window did not become active");
    }
    return windows;
}

// The Help window's text, line by line, each line's trailing space its own.
inline const QStringList kHelpLines = {
    "",
    "Wypełnienie jakiegokolwiek pola i potwierdzenie ",
    "[Enter]'em powoduje zmianę pozostałych pól ",
    "odpowiadających poszczególnym jednostkom ",
    "(w obrębie zakładki dla danej wielkości).",
    "Niektóre etykiety z nazwami jednostek mają ",
    "wpisane dodatkowe informacje w podpowiedzi.",
};

// The About window's labels, top to bottom, by name.
inline const QList<QPair<QString, QString>> kAboutLabels = {
    { "Label1", "Miarowid v.1.0 b" },
    { "Label2", "Autorzy :" },
    { "Label3", "Zespół Miarowid" },
    { "Label4", "© 2026 Zespół Miarowid" },
    { "Label5", "Pracownia Miarowid" },
};

// Whether the widget is painted at `at` (in its window's coordinates) in about `colour`.
inline bool paintedAt(QWidget *window, QPoint at, QColor colour)
{
    const QColor shown = window->grab(QRect(at, QSize(1, 1))).toImage().pixelColor(0, 0);
    return qAbs(shown.red() - colour.red()) + qAbs(shown.green() - colour.green())
        + qAbs(shown.blue() - colour.blue())
        < 24;
}

inline UnitField *field(const TForm1 &form, const QString &name)
{
    return form.findChild<UnitField *>(name);
}

// The field, with its page brought to the front, as a user must before clicking into it.
inline UnitField *showField(TForm1 &form, const QString &name)
{
    UnitField *f = field(form, name);
    PageControl *pages = form.pageControl();
    for (int i = 0; f && i < pages->count(); ++i)
        if (pages->page(i)->isAncestorOf(f))
            pages->setCurrentIndex(i);
    return f;
}

// Every unit field's text, by the field's name.
inline QHash<QString, QString> fieldTexts(const TForm1 &form)
{
    QHash<QString, QString> texts;
    for (const UnitField *f : form.findChildren<UnitField *>())
        texts.insert(f->objectName(), f->text());
    return texts;
}

// Clicks into the field, as a user must to enter it, and types the text key by key.
inline void typeInto(UnitField *field, const QString &text)
{
    QTest::mouseClick(field, Qt::LeftButton, {}, field->rect().center());
    field->selectAll();
    QTest::keyClicks(field, text);
}

// Runs what the last action left queued, and what that queues in turn, until nothing is ready: a
// box that a commit queued rather than showed is up, and counted, when this returns. The rounds
// are bounded, as a watcher's timer keeps coming due.
inline void runQueuedEvents()
{
    QAbstractEventDispatcher *dispatcher = QCoreApplication::eventDispatcher();
    for (int round = 0; round < 100 && dispatcher->processEvents(QEventLoop::AllEvents); ++round) {
    }
}

// Every modal window that becomes active while the watcher lives is recorded and handed to the
// handler, which must close it; without a handler a message box gets its OK and a dialog is
// rejected. A window the handler leaves open is closed, and counted as left open. A modal window
// is handed over only once it is the active window: before that, keys sent to it and clicks into
// it find no focus, and closing it lets its late activation take the focus from the main window.
class ModalWatcher : public QObject
{
public:
    struct Seen
    {
        QString className;
        QString objectName;
        QString title;
        QString text; // message boxes only
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QList<QMessageBox::StandardButton> buttons;
        bool leftOpen = false;
    };

    explicit ModalWatcher(std::function<void(QWidget *)> handler = {})
        : m_handler(std::move(handler))
    {
        connect(&m_timer, &QTimer::timeout, this, &ModalWatcher::poll);
        m_timer.start(10);
    }

    const QList<Seen> &seen() const { return m_seen; }

private:
    void poll()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || QApplication::activeWindow() != modal)
            return;
        Seen s;
        s.className = QString::fromLatin1(modal->metaObject()->className());
        s.objectName = modal->objectName();
        s.title = modal->windowTitle();
        auto *box = qobject_cast<QMessageBox *>(modal);
        if (box) {
            s.text = box->text();
            s.icon = box->icon();
            for (QAbstractButton *b : box->buttons())
                s.buttons.append(box->standardButton(b));
        }
        m_seen.append(s);

        QPointer<QWidget> handled = modal;
        if (m_handler) {
            m_handler(modal);
        } else if (box) {
            if (QAbstractButton *ok = box->button(QMessageBox::Ok))
                ok->click();
        } else if (auto *dialog = qobject_cast<QDialog *>(modal)) {
            dialog->reject();
        }
        if (handled && handled->isVisible()) {
            m_seen.last().leftOpen = true;
            if (auto *dialog = qobject_cast<QDialog *>(handled.data()))
                dialog->reject();
            else
                handled->close();
        }
    }

    std::function<void(QWidget *)> m_handler;
    QTimer m_timer;
    QList<Seen> m_seen;
};

// Help or About (`Window`) as its menu item (`item`) opens it, and closed again: they are made on
// their first opening. Null where the item opened no such window.
template <typename Window> inline Window *openedOnce(TForm1 &form, const char *item)
{
    QAction *action = form.findChild<QAction *>(QLatin1String(item));
    if (!action)
        return nullptr;
    {
        ModalWatcher watcher; // rejects the window once it is active
        action->trigger();
        if (!QTest::qWaitFor([&watcher] { return !watcher.seen().isEmpty(); }, 20000))
            return nullptr;
    }
    // Back to the main window, as after a test's own modal window.
    form.activateWindow();
    if (!waitUntilActive(&form))
        return nullptr;
    return form.findChild<Window *>();
}

} // namespace uitest
