// Qt's own texts in Polish: the unit field's context menu and the standard buttons after the
// program's start-up, whatever the locale; and English, without a complaint, where Qt's catalogue
// cannot be found.
#include "ui_support.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QGuiApplication>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <memory>

using miarowid::ui::UnitField;

namespace {

// The menu's entries as shown, without their shortcuts ("&Paste\tCtrl+V" is "&Paste").
QStringList menuTexts(QLineEdit &edit)
{
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList texts;
    for (const QAction *action : menu->actions())
        if (!action->isSeparator())
            texts << action->text().section(QLatin1Char('\t'), 0, 0);
    return texts;
}

QString cancelText()
{
    QDialogButtonBox box(QDialogButtonBox::Cancel);
    return box.button(QDialogButtonBox::Cancel)->text();
}

} // namespace

class TestTranslation : public QObject
{
    Q_OBJECT

private slots:
    // These two run first, before the start-up has installed anything.
    void englishWithoutCatalogue()
    {
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        QTemporaryDir empty;
        QVERIFY(empty.isValid());
        QVERIFY(!miarowid::ui::installToolkitTranslation(empty.path()));

        UnitField field;
        const QStringList texts = menuTexts(field);
        QVERIFY2(texts.contains(QStringLiteral("&Paste")), qPrintable(texts.join(u'|')));
        QVERIFY2(texts.contains(QStringLiteral("&Undo")), qPrintable(texts.join(u'|')));
        QCOMPARE(cancelText(), QStringLiteral("Cancel"));
    }

    // The program is whole without it.
    void windowsWithoutCatalogue()
    {
        miarowid::ui::Windows windows = uitest::startUp();
        QVERIFY(windows.form1->isVisible());
        QVERIFY(uitest::field(*windows.form1, QStringLiteral("metr")));
    }

    void polishAfterStartUp()
    {
        miarowid::ui::setUpApplication();

        UnitField field;
        const QStringList texts = menuTexts(field);
        QVERIFY2(texts.contains(QStringLiteral("&Wklej")), qPrintable(texts.join(u'|')));
        QVERIFY2(texts.contains(QStringLiteral("&Cofnij")), qPrintable(texts.join(u'|')));
        QVERIFY2(!texts.contains(QStringLiteral("&Paste")), qPrintable(texts.join(u'|')));
        QCOMPARE(cancelText(), QStringLiteral("Anuluj"));

        // The window's own field offers the same menu.
        miarowid::ui::Windows windows = uitest::startUp();
        UnitField *metr = uitest::field(*windows.form1, QStringLiteral("metr"));
        QVERIFY(metr);
        QVERIFY(menuTexts(*metr).contains(QStringLiteral("&Wklej")));
    }

    void desktopEntryNamed()
    {
        miarowid::ui::setUpApplication();
        // The name the window gives the desktop shell is that of the desktop entry the build
        // configured (and installs), so that the shell finds the entry's icon and name.
        const QString name = QGuiApplication::desktopFileName();
        QVERIFY(!name.isEmpty());
        QFile entry(
            QStringLiteral(MIAROWID_CONFIGURED_PACKAGING "/") + name + QStringLiteral(".desktop"));
        QVERIFY2(entry.open(QIODevice::ReadOnly), qPrintable(entry.fileName()));
        QCOMPARE(entry.readLine().trimmed(), QByteArray("[Desktop Entry]"));
    }
};

QTEST_MAIN(TestTranslation)
#include "tst_translation.moc"
