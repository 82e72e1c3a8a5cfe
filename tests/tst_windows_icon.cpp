// The Windows executable's icon (packaging/windows/miarowid.ico, named MAINICON by miarowid.rc)
// must show the same picture as the program's PNG; Qt's own ICO reader decodes it.
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QRegularExpression>
#include <QTest>

// Checks the icon in two independent steps: the resource script is matched as text, then the icon
// file and the PNG are decoded and compared pixel by pixel. Both read from the source tree through
// MIAROWID_SOURCE_DIR, so no built executable is examined.
class TestWindowsIcon : public QObject
{
    Q_OBJECT

private slots:
    void resourceScriptNamesTheIcon();
    void iconShowsTheProgramPicture();
};

void TestWindowsIcon::resourceScriptNamesTheIcon()
{
    QFile rc(QStringLiteral(MIAROWID_SOURCE_DIR "/packaging/windows/miarowid.rc"));
    QVERIFY2(rc.open(QIODevice::ReadOnly | QIODevice::Text), qPrintable(rc.fileName()));
    const QString text = QString::fromUtf8(rc.readAll());
    // Multiline mode lets ^ and $ match at each line, so the entry may stand anywhere in the
    // script.
    const QRegularExpression mainIcon(
        QStringLiteral("^MAINICON\\s+ICON\\s+\"miarowid\\.ico\"\\s*$"),
        QRegularExpression::MultilineOption);
    QVERIFY(mainIcon.match(text).hasMatch());
}

void TestWindowsIcon::iconShowsTheProgramPicture()
{
    QImageReader reader(
        QStringLiteral(MIAROWID_SOURCE_DIR "/packaging/windows/miarowid.ico"), "ico");
    QCOMPARE(reader.imageCount(), 1);
    // Converting a null image gives a null image, so a failed read is still caught by the next
    // check.
    const QImage ico = reader.read().convertToFormat(QImage::Format_ARGB32);
    QVERIFY2(!ico.isNull(), qPrintable(reader.errorString()));
    const QImage png = QImage(QStringLiteral(MIAROWID_SOURCE_DIR "/ui/resources/miarowid.png"))
                           .convertToFormat(QImage::Format_ARGB32);
    QVERIFY(!png.isNull());
    // The loop's fixed bounds rely on both sizes.
    QCOMPARE(ico.size(), QSize(32, 32));
    QCOMPARE(png.size(), QSize(32, 32));

    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const QRgb want = png.pixel(x, y);
            const QRgb have = ico.pixel(x, y);
            const QByteArray where = QByteArray::number(x) + ',' + QByteArray::number(y);
            // The PNG's alpha is cut to on or off: 127 requires alpha 0 in the icon, 128 requires
            // 255 and the same RGB.
            if (qAlpha(want) < 128) {
                QVERIFY2(qAlpha(have) == 0,
                    where + " should be transparent: run packaging/windows/make_ico.py");
            } else {
                QVERIFY2(qAlpha(have) == 255 && (have & 0xffffff) == (want & 0xffffff),
                    where + " differs from the PNG: run packaging/windows/make_ico.py");
            }
        }
    }
}

QTEST_GUILESS_MAIN(TestWindowsIcon)
#include "tst_windows_icon.moc"
