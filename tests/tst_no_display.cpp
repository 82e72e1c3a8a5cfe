// The window program started where there is no display to open its window on: a Wayland
// compositor asked for and missing, no X server at DISPLAY, no DISPLAY at all. Each time it says in
// one line of its own what is missing and exits with 1, before the toolkit can abort.
#include "cli_run.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A display number that no X server here holds: neither its socket nor its lock file exists.
QString unusedDisplay()
{
    for (int n = 7300;; ++n)
        if (!QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n))
            && !QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)))
            return QStringLiteral(":%1").arg(n);
}

} // namespace

class TestNoDisplay : public QObject
{
    Q_OBJECT

private slots:
    void saysWhatIsMissing_data()
    {
        QTest::addColumn<QStringList>("environment"); // "@" stands for the runtime folder
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("said"); // "@" for the runtime folder, "#" for the display

        const QString compositor
            = QStringLiteral("brak kompozytora Wayland pod adresem „@/wayland-0”");
        const QString server = QStringLiteral("brak serwera X pod adresem „#”");
        const QString noDisplay
            = QStringLiteral("brak serwera X (zmienna DISPLAY nie jest ustawiona)");

        QTest::addRow("QT_QPA_PLATFORM=wayland, no compositor")
            << QStringList { "QT_QPA_PLATFORM=wayland" } << QStringList() << compositor;
        QTest::addRow("-platform wayland, no compositor")
            << QStringList() << QStringList { "-platform", "wayland" } << compositor;
        QTest::addRow("WAYLAND_DISPLAY names a socket that is not there")
            << QStringList { "QT_QPA_PLATFORM=wayland-egl", "WAYLAND_DISPLAY=elsewhere" }
            << QStringList()
            << QStringLiteral("brak kompozytora Wayland pod adresem „@/elsewhere”");
        QTest::addRow("no runtime folder for the compositor's socket")
            << QStringList { "QT_QPA_PLATFORM=wayland", "XDG_RUNTIME_DIR=" } << QStringList()
            << QStringLiteral(
                   "brak kompozytora Wayland (zmienna XDG_RUNTIME_DIR nie jest ustawiona)");
        QTest::addRow("QT_QPA_PLATFORM=xcb, no X server at DISPLAY")
            << QStringList { "QT_QPA_PLATFORM=xcb", "DISPLAY=#" } << QStringList() << server;
        QTest::addRow("no X server at DISPLAY")
            << QStringList { "DISPLAY=#" } << QStringList() << server;
        QTest::addRow("no DISPLAY") << QStringList() << QStringList() << noDisplay;
        QTest::addRow("a Wayland session with neither") << QStringList { "XDG_SESSION_TYPE=wayland",
            "DISPLAY=#" } << QStringList() << compositor + QStringLiteral("; ") + server;
        QTest::addRow("QT_QPA_PLATFORM=wayland;xcb with neither")
            << QStringList { "QT_QPA_PLATFORM=wayland;xcb", "DISPLAY=#" } << QStringList()
            << compositor + QStringLiteral("; ") + server;
    }
    void saysWhatIsMissing()
    {
        QFETCH(QStringList, environment);
        QFETCH(QStringList, args);
        QFETCH(QString, said);
        QTemporaryDir runtime;
        QVERIFY(runtime.isValid());
        const QString folder = QDir(runtime.path()).canonicalPath();
        const QString display = unusedDisplay();

        // The display variables of this session go; the row's own come in.
        static const QByteArrayList kDisplayVariables = { "DISPLAY", "WAYLAND_DISPLAY",
            "WAYLAND_SOCKET", "XDG_SESSION_TYPE", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR" };
        QList<QByteArray> env;
        for (const QByteArray &e : clitest::currentEnvironment())
            if (!kDisplayVariables.contains(e.left(e.indexOf('='))))
                env.append(e);
        env.append("XDG_RUNTIME_DIR=" + folder.toUtf8());
        for (QString e : environment) {
            e.replace(QLatin1Char('#'), display);
            const QByteArray name = e.left(e.indexOf(QLatin1Char('='))).toUtf8();
            env.removeIf([&name](const QByteArray &x) { return x.startsWith(name + '='); });
            if (!e.endsWith(QLatin1Char('=')))
                env.append(e.toUtf8());
        }
        said.replace(QLatin1Char('@'), folder).replace(QLatin1Char('#'), display);

        QList<QByteArray> argBytes;
        for (const QString &a : args)
            argBytes.append(a.toUtf8());
        const clitest::Run run
            = clitest::runProgram(QByteArrayLiteral(MIAROWID_PROGRAM), argBytes, env);
        QCOMPARE(run.err, QStringLiteral("miarowid: ") + said + QStringLiteral(".\n"));
        QCOMPARE(run.status, 1);
        QCOMPARE(run.out, QString());
    }
};

QTEST_GUILESS_MAIN(TestNoDisplay)
#include "tst_no_display.moc"
