// The Windows executable's icon (packaging/windows/miarowid.ico, named MAINICON by miarowid.rc)
// must show the same pictures as the program's PNGs: the 16-colour 32 x 32 one the window carries
// and the true-colour ones of the other sizes; Qt's own ICO reader decodes it.
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QRegularExpression>
#include <QTest>

// Reads the icon's resource script and the .ico straight from the source tree, so no built
// executable is needed. One test checks the script's text. The other runs once for each size row,
// picks the image of that size out of the .ico and compares it pixel by pixel with the row's PNG.
// The rows share no state, as each opens the icon afresh.
class TestWindowsIcon : public QObject
{
    Q_OBJECT

private slots:
    void resourceScriptNamesTheIcon();
    void iconShowsTheProgramPicture_data();
    void iconShowsTheProgramPicture();
};

void TestWindowsIcon::resourceScriptNamesTheIcon()
{
    QFile rc(QStringLiteral(MIAROWID_SOURCE_DIR "/packaging/windows/miarowid.rc"));
    QVERIFY2(rc.open(QIODevice::ReadOnly | QIODevice::Text), qPrintable(rc.fileName()));
    const QString text = QString::fromUtf8(rc.readAll());
    // MultilineOption lets ^ and $ match at each line, so the statement may stand anywhere in the
    // script.
    const QRegularExpression mainIcon(
        QStringLiteral("^MAINICON\\s+ICON\\s+\"miarowid\\.ico\"\\s*$"),
        QRegularExpression::MultilineOption);
    QVERIFY(mainIcon.match(text).hasMatch());
}

void TestWindowsIcon::iconShowsTheProgramPicture_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("png");
    const QString resources = QStringLiteral(MIAROWID_SOURCE_DIR "/ui/resources/");
    QTest::addRow("32, 16 colours") << 32 << resources + QStringLiteral("miarowid.png");
    // Size 16, for example, is compared with icons/miarowid-16.png.
    for (int size : { 16, 24, 48, 256 })
        QTest::addRow("%d, true colour", size)
            << size << resources + QStringLiteral("icons/miarowid-%1.png").arg(size);
}

void TestWindowsIcon::iconShowsTheProgramPicture()
{
    QFETCH(int, size);
    QFETCH(QString, png);
    QImageReader reader(
        QStringLiteral(MIAROWID_SOURCE_DIR "/packaging/windows/miarowid.ico"), "ico");
    // One image for each data row: a size added to the icon needs a row and a new count here, or
    // every row fails.
    QCOMPARE(reader.imageCount(), 5);
    QImage ico;
    // Stops at the first image of the wanted size. If none has it, `ico` is left holding the last
    // image read, and the size comparison after the loop fails.
    for (int i = 0; i < reader.imageCount() && ico.size() != QSize(size, size); ++i) {
        QVERIFY(reader.jumpToImage(i));
        ico = reader.read().convertToFormat(QImage::Format_ARGB32);
        QVERIFY2(!ico.isNull(), qPrintable(reader.errorString()));
    }
    QCOMPARE(ico.size(), QSize(size, size));
    // Both pictures are brought to the same unpremultiplied format, so that their pixels compare
    // as plain numbers.
    const QImage want = QImage(png).convertToFormat(QImage::Format_ARGB32);
    QVERIFY2(!want.isNull(), qPrintable(png));
    QCOMPARE(want.size(), QSize(size, size));

    // The 16-colour image has a mask, not an alpha channel: a pixel is drawn or not.
    const bool masked = size == 32;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const QRgb w = want.pixel(x, y);
            const QRgb have = ico.pixel(x, y);
            const QByteArray where = QByteArray::number(x) + ',' + QByteArray::number(y)
                + ": run ui/resources/make_icon.sh";
            // In the masked image a PNG alpha below 128 must become 0 and the rest 255, with the
            // colour kept: 0x90ff0000 is matched by 0xffff0000. In the others alpha must match
            // too, except that the colour under a fully transparent pixel is free.
            if (masked && qAlpha(w) < 128)
                QVERIFY2(qAlpha(have) == 0, "should be transparent at " + where);
            else if (masked)
                QVERIFY2(qAlpha(have) == 255 && (have & 0xffffff) == (w & 0xffffff),
                    "differs from the PNG at " + where);
            else if (qAlpha(w) == 0)
                QVERIFY2(qAlpha(have) == 0, "should be transparent at " + where);
            else
                QVERIFY2(have == w, "differs from the PNG at " + where);
        }
    }
}

QTEST_GUILESS_MAIN(TestWindowsIcon)
#include "tst_windows_icon.moc"
