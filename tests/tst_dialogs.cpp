// The Help and About windows: their frames and texts, and the keys that close them, each time
// through the modal display the menu uses.
#include "ui_support.h"

#include "oprog.h"
#include "pomoc.h"

#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Shows the dialog modally, runs `whileShown` once it is the active window and returns whether
// that closed it, with the dialog's result.
struct ModalRun
{
    // Stays false both when `whileShown` never ran and when the dialog was still visible after it.
    bool closedByTest = false;
    int result = -1;
};

ModalRun runModal(QDialog *dialog, const std::function<void(QDialog *)> &whileShown)
{
    ModalRun run;
    // Made before exec(), which blocks until the dialog is hidden: `whileShown` has to run from
    // inside exec()'s own event loop.
    uitest::ModalWatcher watcher([&](QWidget *modal) {
        auto *shown = qobject_cast<QDialog *>(modal);
        // Another modal window is passed over; for a modal that is no QDialog the cast gives null,
        // which differs from the dialog too.
        if (shown != dialog)
            return;
        whileShown(dialog);
        // Read here because after exec() the dialog is hidden whatever closed it, and the value
        // would say nothing about `whileShown`.
        run.closedByTest = !dialog->isVisible();
    });
    run.result = dialog->exec();
    return run;
}

// QTest::keyClick delivers to the widget it is given, so this picks the one a real key would
// reach: the focused widget inside the dialog, else the dialog itself. Ask again before each key,
// since a click or key may move the focus.
QWidget *keyTarget(QDialog *dialog)
{
    QWidget *focus = QApplication::focusWidget();
    return focus && dialog->isAncestorOf(focus) ? focus : dialog;
}

} // namespace

class TestDialogs : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and each data row, so an opening counted as the
    // first in one test does not depend on the tests before it.
    void init() { m_windows = uitest::startUp(); }
    void cleanup() { m_windows = {}; }

    // Start-up makes neither window: each is made on its first opening, and stays, hidden,
    // once closed.
    void madeOnFirstOpening()
    {
        TForm1 &form = *m_windows.form1;
        QVERIFY(!form.findChild<TFormPomoc *>());
        QVERIFY(!form.findChild<TOForm *>());
        TFormPomoc *help = uitest::openedOnce<TFormPomoc>(form, "Pomoc1");
        QVERIFY(help);
        QVERIFY(!help->isVisible());
        QCOMPARE(help->objectName(), QStringLiteral("FormPomoc"));
        QCOMPARE(form.helpWindow(), help);
        // Opening Help must not make the About window as a side effect.
        QVERIFY(!form.findChild<TOForm *>());
        TOForm *about = uitest::openedOnce<TOForm>(form, "Oprogramie1");
        QVERIFY(about);
        QVERIFY(!about->isVisible());
        QCOMPARE(about->objectName(), QStringLiteral("OForm"));
        QCOMPARE(form.aboutWindow(), about);
        QCOMPARE(uitest::openedOnce<TFormPomoc>(form, "Pomoc1"), help);
        // The same pointer alone would not show a second Help window made beside the first; the
        // count does.
        QCOMPARE(form.findChildren<TFormPomoc *>().size(), 1);
    }

    // A fixed window filled by its text, white on black.
    void helpWindow()
    {
        TFormPomoc *help = uitest::openedOnce<TFormPomoc>(*m_windows.form1, "Pomoc1");
        QVERIFY(help);
        QCOMPARE(help->windowTitle(), QStringLiteral("Pomoc dla Miarowid"));
        QCOMPARE(help->size(), QSize(298, 179));
        // A window with a fixed size holds resize() to its limits, so the size must read the same
        // afterwards.
        help->resize(400, 300);
        QCOMPARE(help->size(), QSize(298, 179));
        QVERIFY(!(help->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(!(help->windowFlags() & Qt::WindowMinimizeButtonHint));

        auto *memo = help->findChild<QPlainTextEdit *>("Memo1");
        QVERIFY(memo);
        QCOMPARE(memo->geometry(), help->rect());
#ifdef Q_OS_WIN
        // 13 * 72 / 96 = 9.75, which rounds to 10.
        QCOMPARE(memo->font().pointSize(), 10); // 13 pixels at 96 dots per inch, in whole points
#else
        // pixelSize() is -1 for a font set in points, so this also checks that the size was given
        // in pixels.
        QCOMPARE(memo->font().pixelSize(), 13);
#endif
        QCOMPARE(memo->toPlainText().split(QLatin1Char('\n')), uitest::kHelpLines);
        // Black below the last line, white in the first letter's stem.
        QVERIFY(uitest::paintedAt(help, QPoint(150, 170), Qt::black));
        const QImage shot = help->grab().toImage();
        // Counts only nearly white pixels (lightness above 230 of 255), so the grey edges of
        // smoothed letters do not count. At a scale of 1 the picture has 298 * 179 = 53342 pixels,
        // of which more than 200 must be white.
        int white = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                white += shot.pixelColor(x, y).lightness() > 230;
        QVERIFY2(white > 200, qPrintable(QString::number(white)));
    }

    // In the second case the memo has the focus, so Escape reaches the text widget first and must
    // still get through to the dialog.
    void helpClosesWithEscape_data()
    {
        QTest::addColumn<bool>("clickFirst");
        QTest::addRow("at once") << false;
        QTest::addRow("after a click into the text") << true;
    }
    void helpClosesWithEscape()
    {
        QFETCH(bool, clickFirst);
        TFormPomoc *help = uitest::openedOnce<TFormPomoc>(*m_windows.form1, "Pomoc1");
        QVERIFY(help);
        auto *memo = help->findChild<QPlainTextEdit *>("Memo1");
        // Noted while the dialog is shown and checked after exec(): a failed QVERIFY returns only
        // from the lambda, which would then skip the Escape that ends the modal loop.
        bool nothingFocused = false;
        bool memoFocused = false;
        const ModalRun run = runModal(help, [&](QDialog *dialog) {
            nothingFocused = dialog->focusWidget() == nullptr;
            if (clickFirst) {
                // The click goes to the viewport, the part of a scroll area that takes mouse
                // events; the focus lands on the memo itself.
                QTest::mouseClick(memo->viewport(), Qt::LeftButton, {}, QPoint(40, 40));
                memoFocused = memo->hasFocus();
            }
            QTest::keyClick(keyTarget(dialog), Qt::Key_Escape);
        });
        QVERIFY2(nothingFocused, "a control holds the focus when Help opens");
        if (clickFirst)
            QVERIFY(memoFocused);
        QVERIFY(run.closedByTest);
        QVERIFY(!help->isVisible());
    }

    void helpTextCannotBeEdited()
    {
        TFormPomoc *help = uitest::openedOnce<TFormPomoc>(*m_windows.form1, "Pomoc1");
        QVERIFY(help);
        auto *memo = help->findChild<QPlainTextEdit *>("Memo1");
        const QString before = memo->toPlainText();
        // Gives Ctrl+V something to paste; with an empty clipboard the text would stay the same
        // even in an editable memo.
        QApplication::clipboard()->setText(QStringLiteral("wklejone"));
        const ModalRun run = runModal(help, [&](QDialog *dialog) {
            QTest::mouseClick(memo->viewport(), Qt::LeftButton, {}, QPoint(40, 40));
            QTest::keyClicks(keyTarget(dialog), QStringLiteral("abc "));
            QTest::keyClick(keyTarget(dialog), Qt::Key_Backspace);
            QTest::keyClick(keyTarget(dialog), Qt::Key_Delete);
            QTest::keyClick(keyTarget(dialog), Qt::Key_Return);
            QTest::keyClick(keyTarget(dialog), Qt::Key_V, Qt::ControlModifier);
            QCOMPARE(memo->toPlainText(), before);
            QTest::keyClick(keyTarget(dialog), Qt::Key_Escape);
        });
        QVERIFY(run.closedByTest);
        QCOMPARE(memo->toPlainText(), before);
    }

    // A fixed tool window: the icon at its own size, the labels whole and apart from it and from
    // each other, and the OK button centred at the bottom.
    void aboutWindow()
    {
        TOForm *about = uitest::openedOnce<TOForm>(*m_windows.form1, "Oprogramie1");
        QVERIFY(about);
        QCOMPARE(about->windowTitle(), QStringLiteral("O programie Miarowid"));
        QCOMPARE(about->size(), QSize(309, 174));
        about->resize(400, 300);
        QCOMPARE(about->size(), QSize(309, 174));
        QCOMPARE(about->windowType(), Qt::Tool);
        QVERIFY(!about->windowIcon().isNull());

        auto *image = about->findChild<QLabel *>("Image1");
        QVERIFY(image);
        QCOMPARE(image->pixmap().size(), QSize(32, 32));
        QCOMPARE(image->size(), image->pixmap().size());
        // Starts with the icon and gains each label once it is checked, so each pair of icon and
        // labels is compared once, and the button is compared with them all below.
        QList<QRect> taken { image->geometry() };
        for (const auto &[name, text] : uitest::kAboutLabels) {
            auto *label = about->findChild<QLabel *>(name);
            QVERIFY2(label, qPrintable(name));
            QCOMPARE(label->text(), text);
            QVERIFY2(label->width() >= label->fontMetrics().horizontalAdvance(text),
                qPrintable(name + QStringLiteral(" is cut")));
            QVERIFY2(about->rect().contains(label->geometry()), qPrintable(name));
            for (const QRect &other : std::as_const(taken))
                QVERIFY2(!label->geometry().intersects(other), qPrintable(name));
            // The last entry is the previous label, or the icon for the first one, so the tops
            // must go down the window in the order of kAboutLabels.
            QVERIFY2(
                label->y() > taken.last().y(), qPrintable(name + QStringLiteral(" out of order")));
            taken << label->geometry();
        }

        auto *ok = about->findChild<QPushButton *>("BitBtn1");
        QVERIFY(ok);
        QCOMPARE(ok->size(), QSize(75, 25));
        // (309 - 75) / 2 = 117; with the 13 pixels below it, the button's top is at 174 - 13 - 25
        // = 136.
        QCOMPARE(ok->x(), (309 - 75) / 2);
        QCOMPARE(about->height() - (ok->y() + ok->height()), 13);
        for (const QRect &other : std::as_const(taken))
            QVERIFY(!ok->geometry().intersects(other));
        QCOMPARE(ok->text(), QStringLiteral("OK"));
        QVERIFY(!ok->icon().isNull());
        // With OK the only widget that takes the focus, Tab cannot move it away from the button.
        for (const QWidget *w : about->findChildren<QWidget *>())
            QVERIFY2(w == ok || w->focusPolicy() == Qt::NoFocus, qPrintable(w->objectName()));
    }

    void aboutClosesWithItsButtonKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addRow("Enter") << int(Qt::Key_Return);
        QTest::addRow("keypad Enter") << int(Qt::Key_Enter);
        // Space presses a button only while it has the focus, so this row relies on where the
        // focus starts.
        QTest::addRow("Space") << int(Qt::Key_Space);
    }
    void aboutClosesWithItsButtonKeys()
    {
        QFETCH(int, key);
        TOForm *about = uitest::openedOnce<TOForm>(*m_windows.form1, "Oprogramie1");
        QVERIFY(about);
        QWidget *focused = nullptr;
        const ModalRun run = runModal(about, [&](QDialog *dialog) {
            focused = dialog->focusWidget();
            // A real keypad Enter arrives with KeypadModifier, so the simulated one carries it
            // too.
            QTest::keyClick(keyTarget(dialog), Qt::Key(key),
                key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        });
        QCOMPARE(focused, about->findChild<QWidget *>("BitBtn1"));
        QVERIFY(run.closedByTest);
        // Escape would close the window as well, but with Rejected (0); Accepted (1) shows that
        // the key worked as OK.
        QCOMPARE(run.result, int(QDialog::Accepted));
    }

private:
    miarowid::ui::Windows m_windows;
};

// Widgets need a QApplication, which QTEST_MAIN makes.
QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
