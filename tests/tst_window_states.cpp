// The windows keep their fixed size whoever asks for another state: a request for the maximised
// or the full-screen state, as a window decoration or a window manager may make, is refused.
#include "ui_support.h"

#include "oprog.h"
#include "pomoc.h"

#include <QWindow>

class TestWindowStates : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_windows = uitest::startUp(); }
    void cleanup() { m_windows = {}; }

    void fixedSizeRefusesState_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<Qt::WindowStates>("asked");
        for (const char *window : { "main", "help", "about" }) {
            QTest::addRow("%s maximised", window)
                << QString::fromLatin1(window) << Qt::WindowStates(Qt::WindowMaximized);
            QTest::addRow("%s full screen", window)
                << QString::fromLatin1(window) << Qt::WindowStates(Qt::WindowFullScreen);
        }
    }
    void fixedSizeRefusesState()
    {
        QFETCH(QString, window);
        QFETCH(Qt::WindowStates, asked);
        QWidget *widget = m_windows.form1.get();
        if (window == QLatin1String("help"))
            widget = uitest::openedOnce<TFormPomoc>(*m_windows.form1, "Pomoc1");
        else if (window == QLatin1String("about"))
            widget = uitest::openedOnce<TOForm>(*m_windows.form1, "Oprogramie1");
        QVERIFY(widget);
        widget->show();
        QVERIFY(QTest::qWaitForWindowExposed(widget));
        QCOMPARE(widget->minimumSize(), widget->maximumSize());
        const QSize size = widget->size();

        widget->windowHandle()->setWindowStates(asked);
        QCOMPARE(widget->windowHandle()->windowStates(), Qt::WindowStates(Qt::WindowNoState));
        QTRY_COMPARE(widget->windowState(), Qt::WindowStates(Qt::WindowNoState));
        QCOMPARE(widget->size(), size);

        // A minimised window is no other size: that state stays the user's to choose.
        if (window == QLatin1String("main")) {
            widget->windowHandle()->setWindowStates(Qt::WindowMinimized);
            QCOMPARE(widget->windowHandle()->windowStates(), Qt::WindowStates(Qt::WindowMinimized));
        }
        widget->hide();
    }

private:
    miarowid::ui::Windows m_windows;
};

QTEST_MAIN(TestWindowStates)
#include "tst_window_states.moc"
