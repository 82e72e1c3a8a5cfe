// Keys that reach the main window while it is still being built (shown, the first page made, the
// other pages waiting for its first expose) are neither lost nor sent astray: they reach the
// focused field in order once the window system's queue is read, and the commit spreads.
#include "table_support.h"
#include "ui_support.h"

#include "application.h"
#include "tables.h"

#include <QKeyEvent>
#include <QWindow>

using miarowid::testing::toQString;
using miarowid::ui::UnitField;

class TestEarlyKeys : public QObject
{
    Q_OBJECT

private slots:
    void keysBeforeTheFirstExpose()
    {
        miarowid::ui::installAccessibility();
        miarowid::ui::Windows windows = miarowid::ui::createWindows();
        TForm1 &form = *windows.form1;
        UnitField *metr = uitest::field(form, QStringLiteral("metr"));
        QVERIFY(metr);
        metr->setFocus(Qt::OtherFocusReason);
        form.show();
        // Still being built: no field of the second page yet.
        const QString later
            = toQString(miarowid::tables::pages()[1].groups.front()->rows.front().field);
        QVERIFY(!form.findChild<UnitField *>(later));

        // "5" and Return, as the window system hands them on, before any event is handled.
        QWindow *window = form.windowHandle();
        QVERIFY(window);
        for (const auto &[key, text] : { std::pair { Qt::Key_5, QStringLiteral("5") },
                 std::pair { Qt::Key_Return, QStringLiteral("\r") } }) {
            QCoreApplication::postEvent(
                window, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
            QCoreApplication::postEvent(
                window, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, text));
        }

        // 5 m is 0.005 km and 500 cm; every page is built by then.
        QTRY_COMPARE(
            uitest::field(form, QStringLiteral("kilometr"))->text(), QStringLiteral("0.005"));
        QCOMPARE(metr->text(), QStringLiteral("5"));
        QCOMPARE(uitest::field(form, QStringLiteral("centymetr"))->text(), QStringLiteral("500"));
        QVERIFY(form.findChild<UnitField *>(later));
    }
};

QTEST_MAIN(TestEarlyKeys)
#include "tst_early_keys.moc"
