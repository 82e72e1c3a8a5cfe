// The faults of Qt that the stand-ins serve, shown on Qt's own widgets: each test passes while
// this Qt still has the fault, and fails, saying which stand-in may step aside, on a Qt that has
// mended it. The Qt versions each stand-in serves are in its opening comment.
#include "late_alt_keys.h"

#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

class QtFaultsTest : public QObject
{
    Q_OBJECT

private slots:
    void lineEditAttributeRuns();
    void lateAltCopies_data();
    void lateAltCopies();
};

// Qt's own line-edit interface reports an empty attribute run at every offset, where the whole
// text is one run (a screen reader then speaks one character less); LineEditAccessible answers
// for it.
void QtFaultsTest::lineEditAttributeRuns()
{
    QLineEdit edit;
    edit.setText(QStringLiteral("160934"));
    edit.show();
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&edit);
    QVERIFY(iface);
    QAccessibleTextInterface *text = iface->textInterface();
    QVERIFY(text);
    int wrong = 0;
    for (int offset = 0; offset < text->characterCount(); ++offset) {
        int start = -1;
        int end = -1;
        text->attributes(offset, &start, &end);
        if (start != 0 || end != text->characterCount())
            ++wrong;
    }
    if (wrong == 0)
        QFAIL(qPrintable(QStringLiteral("Qt %1's line edit reports its text as one attribute run: "
                                        "LineEditAccessible may step aside on this Qt")
                             .arg(QLatin1String(qVersion()))));
}

// A late copy of an Alt release, as a screen reader's bridge posts it back, between the next Alt
// press and its arrow: Qt's menu bar takes the keyboard, unless LateAltKeys stands in front of it.
void QtFaultsTest::lateAltCopies_data()
{
    QTest::addColumn<bool>("filtered");
    QTest::addRow("Qt's menu bar alone") << false;
    QTest::addRow("behind LateAltKeys") << true;
}

void QtFaultsTest::lateAltCopies()
{
    QFETCH(bool, filtered);
    QMainWindow window;
    auto *menu = new QMenuBar(&window);
    menu->setNativeMenuBar(false);
    menu->addAction(QStringLiteral("&Zamknij"));
    window.setMenuBar(menu);
    auto *central = new QWidget(&window);
    auto *layout = new QVBoxLayout(central);
    auto *edit = new QLineEdit(central);
    layout->addWidget(edit);
    window.setCentralWidget(central);
    if (filtered)
        new miarowid::ui::LateAltKeys(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());

    QTest::keyPress(edit, Qt::Key_Alt, Qt::AltModifier);
    QCoreApplication::postEvent(edit, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Alt, {}));
    QCoreApplication::processEvents();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left, Qt::AltModifier);
    QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Alt);

    if (filtered) {
        QCOMPARE(QApplication::focusWidget(), edit);
    } else if (!QTest::qWaitFor([menu] { return menu->hasFocus(); })) {
        QFAIL(qPrintable(QStringLiteral("Qt %1's menu bar ignores a late copy of Alt's release: "
                                        "LateAltKeys may step aside on this Qt")
                             .arg(QLatin1String(qVersion()))));
    }
}

QTEST_MAIN(QtFaultsTest)
#include "tst_qt_faults.moc"
