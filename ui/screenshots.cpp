// Renders the main window with each of its pages (1 committed in the first field of every group),
// the Help and the About window to PNG files for the documentation:
//   miarowid_screenshots DIR   writes DIR/page01.png ... DIR/page10.png, DIR/pomoc.png and
//                              DIR/oprogramie.png
#include "application.h"
#include "miarowid.h"
#include "oprog.h"
#include "page_control.h"
#include "pomoc.h"
#include "startup.h"
#include "tables.h"
#include "text.h"
#include "unit_field.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QPixmap>
#include <QTextStream>

#include <cstdio>

using miarowid::ui::PageControl;
using miarowid::ui::UnitField;

namespace {

bool save(QWidget *window, const QString &path)
{
    const bool ok = window->grab().save(path);
    std::fprintf(ok ? stdout : stderr, "%s %s\n", ok ? "wrote" : "cannot write", qPrintable(path));
    return ok;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    miarowid::ui::setUpApplication();
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty()) {
        std::fprintf(stderr, "usage: miarowid_screenshots DIR\n");
        return 2;
    }

    miarowid::ui::Windows windows = miarowid::ui::createWindows();
    TForm1 &form1 = *windows.form1;
    form1.show();
    QCoreApplication::processEvents();

    // Each group shows a value: 1 committed in its first field, as a user would.
    for (const miarowid::tables::Page &page : miarowid::tables::pages()) {
        for (const miarowid::QuantityGroup *group : page.groups) {
            const std::string_view name = group->rows[0].field;
            auto *field = form1.findChild<UnitField *>(miarowid::ui::toQString(name));
            if (!field)
                continue;
            field->setText(QStringLiteral("1"));
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
            QCoreApplication::sendEvent(field, &enter);
        }
    }

    const QDir dir(args.first());
    if (!QDir().mkpath(dir.path()))
        return 1;
    bool ok = true;
    PageControl *pages = form1.pageControl();
    for (int i = 0; i < pages->count(); ++i) {
        pages->setCurrentIndex(i);
        QCoreApplication::processEvents();
        ok = save(&form1,
                 dir.filePath(QStringLiteral("page%1.png").arg(i + 1, 2, 10, QLatin1Char('0'))))
            && ok;
    }
    pages->setCurrentIndex(0);

    // Help and About as the menu opens them, each made on its first opening.
    const auto open = [&form1](const char *item) {
        if (auto *action = form1.findChild<QAction *>(QLatin1String(item)))
            action->trigger();
        QCoreApplication::processEvents();
    };
    open("Pomoc1");
    ok = form1.helpWindow() && save(form1.helpWindow(), dir.filePath(QStringLiteral("pomoc.png")))
        && ok;
    if (form1.helpWindow())
        form1.helpWindow()->hide();
    open("Oprogramie1");
    ok = form1.aboutWindow()
        && save(form1.aboutWindow(), dir.filePath(QStringLiteral("oprogramie.png"))) && ok;
    if (form1.aboutWindow())
        form1.aboutWindow()->hide();
    return ok ? 0 : 1;
}
