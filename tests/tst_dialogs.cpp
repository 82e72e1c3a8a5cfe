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
    bool closedByTest = false;
    int result = -1;
};

ModalRun runModal(QDialog *dialog, const std::function<void(QDialog *)> &whileShown)
{
    ModalRun run;
    uitest::ModalWatcher watcher([&](QWidget *modal) {
        auto *shown = qobject_cast<QDialog *>(modal);
        if (shown != dialog)
            return;
        whileShown(dialog);
        run.closedByTest = !dialog->isVisible();
    });
    run.result = dialog->exec();
    return run;
}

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
    void init() { m_windows = uitest::startUp(); }
    void cleanup() { m_windows = {}; }

    void createdHidden()
    {
        QVERIFY(m_windows.formPomoc && m_windows.oForm);
        QVERIFY(!m_windows.formPomoc->isVisible());
        QVERIFY(!m_windows.oForm->isVisible());
        QCOMPARE(m_windows.formPomoc->objectName(), QStringLiteral("FormPomoc"));
        QCOMPARE(m_windows.oForm->objectName(), QStringLiteral("OForm"));
    }

    void helpWindow()
    {
        TFormPomoc *help = m_windows.formPomoc;
        QCOMPARE(help->windowTitle(), QStringLiteral("Pomoc dla Miarowid"));
        QCOMPARE(help->size(), QSize(298, 179));
        QCOMPARE(help->minimumSize(), help->maximumSize());
        QVERIFY(!(help->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(!(help->windowFlags() & Qt::WindowMinimizeButtonHint));

        auto *memo = help->findChild<QPlainTextEdit *>("Memo1");
        QVERIFY(memo);
        QCOMPARE(memo->geometry(), QRect(0, 0, 298, 179));
        QVERIFY(memo->isReadOnly());
        QCOMPARE(memo->palette().color(QPalette::Base), QColor(Qt::black));
        QCOMPARE(memo->palette().color(QPalette::Text), QColor(Qt::white));
        QCOMPARE(memo->font().pixelSize(), 13);
        const QStringList lines = {
            "",
            "Wypełnienie jakiegokolwiek pola i potwierdzenie ",
            "[Enter]'em powoduje zmianę pozostałych pól ",
            "odpowiadających poszczególnym jednostkom ",
            "(w obrębie zakładki dla danej wielkości).",
            "Niektóre etykiety z nazwami jednostek mają ",
            "wpisane dodatkowe informacje w podpowiedzi.",
        };
        QCOMPARE(memo->toPlainText().split(QLatin1Char('\n')), lines);
    }

    void helpClosesWithEscape_data()
    {
        QTest::addColumn<bool>("clickFirst");
        QTest::addRow("at once") << false;
        QTest::addRow("after a click into the text") << true;
    }
    void helpClosesWithEscape()
    {
        QFETCH(bool, clickFirst);
        TFormPomoc *help = m_windows.formPomoc;
        auto *memo = help->findChild<QPlainTextEdit *>("Memo1");
        bool nothingFocused = false;
        bool memoFocused = false;
        const ModalRun run = runModal(help, [&](QDialog *dialog) {
            nothingFocused = dialog->focusWidget() == nullptr;
            if (clickFirst) {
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
        TFormPomoc *help = m_windows.formPomoc;
        auto *memo = help->findChild<QPlainTextEdit *>("Memo1");
        const QString before = memo->toPlainText();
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

    void aboutWindow()
    {
        TOForm *about = m_windows.oForm;
        QCOMPARE(about->windowTitle(), QStringLiteral("O programie Miarowid "));
        QCOMPARE(about->size(), QSize(309, 174));
        QCOMPARE(about->minimumSize(), about->maximumSize());
        QCOMPARE(about->windowType(), Qt::Tool);
        QVERIFY(!about->windowIcon().isNull());

        const QList<QPair<QString, QString>> labels = {
            { "Label1", "Miarowid v.1.0 b" },
            { "Label2", "Autorzy :" },
            { "Label3", "Zespół Miarowid" },
            { "Label4", "© 2026 Zespół Miarowid" },
            { "Label5", "Pracownia Miarowid" },
        };
        for (const auto &[name, text] : labels) {
            auto *label = about->findChild<QLabel *>(name);
            QVERIFY2(label, qPrintable(name));
            QCOMPARE(label->text(), text);
        }
        auto *image = about->findChild<QLabel *>("Image1");
        QVERIFY(image);
        QCOMPARE(image->geometry(), QRect(8, 16, 32, 32));
        QCOMPARE(image->pixmap().size(), QSize(32, 32));
        auto *ok = about->findChild<QPushButton *>("BitBtn1");
        QVERIFY(ok);
        QCOMPARE(ok->geometry(), QRect(117, 136, 75, 25));
        QCOMPARE(ok->text(), QStringLiteral("OK"));
        QVERIFY(!ok->icon().isNull());
        for (const QWidget *w : about->findChildren<QWidget *>())
            QVERIFY2(w == ok || w->focusPolicy() == Qt::NoFocus, qPrintable(w->objectName()));
    }

    void aboutClosesWithItsButtonKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addRow("Enter") << int(Qt::Key_Return);
        QTest::addRow("keypad Enter") << int(Qt::Key_Enter);
        QTest::addRow("Space") << int(Qt::Key_Space);
    }
    void aboutClosesWithItsButtonKeys()
    {
        QFETCH(int, key);
        TOForm *about = m_windows.oForm;
        QWidget *focused = nullptr;
        const ModalRun run = runModal(about, [&](QDialog *dialog) {
            focused = dialog->focusWidget();
            QTest::keyClick(keyTarget(dialog), Qt::Key(key),
                key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        });
        QCOMPARE(focused, about->findChild<QWidget *>("BitBtn1"));
        QVERIFY(run.closedByTest);
        QCOMPARE(run.result, int(QDialog::Accepted));
    }

private:
    miarowid::ui::Windows m_windows;
};

QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
