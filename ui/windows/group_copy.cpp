// Copying a whole group. The key and the menu item are watched from outside the field, which keeps
// its own key protocol; the menu is the standard one for a line edit (createEditMenu(), which does
// not wait for the clipboard's owner), with the item added last
// and its shortcut shown the way the standard items show theirs.
#include "group_copy.h"

#include "paste_guard.h"
#include "text.h"
#include "unit_field.h"

#include "quantity_group.h"
#include "tables.h"
#include "unit_search.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>

namespace miarowid::ui {

namespace {

const QKeySequence kCopyGroupKeys(Qt::CTRL | Qt::SHIFT | Qt::Key_C);

bool isCopyGroup(const QKeyEvent *key)
{
    return key->keyCombination() == QKeyCombination(Qt::CTRL | Qt::SHIFT | Qt::Key_C);
}

} // namespace

QString groupText(
    const tables::Page &page, const QuantityGroup &group, const std::vector<UnitField *> &fields)
{
    QString text;
    for (std::size_t r = 0; r < group.rows.size() && r < fields.size(); ++r) {
        text += toQString(tables::readableCaption(page, group.rows[r]));
        text += QLatin1Char('\t');
        text += fields[r]->text();
        text += QLatin1Char('\n');
    }
    return text;
}

QString GroupCopy::menuText()
{
    return QStringLiteral("Kopiuj całą grupę");
}

void GroupCopy::watch(UnitField *field)
{
    field->installEventFilter(this);
}

bool GroupCopy::eventFilter(QObject *watched, QEvent *event)
{
    auto *field = qobject_cast<UnitField *>(watched);
    if (!field)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        if (isCopyGroup(static_cast<QKeyEvent *>(event)))
            event->accept();
        break;
    case QEvent::KeyPress:
        if (isCopyGroup(static_cast<QKeyEvent *>(event))) {
            event->accept();
            emit copyRequested(field);
            return true;
        }
        break;
    case QEvent::ContextMenu: {
        auto *request = static_cast<QContextMenuEvent *>(event);
        QMenu *menu = createEditMenu(field);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->addSeparator();
        QString caption = menuText();
        if (!QCoreApplication::testAttribute(Qt::AA_DontShowShortcutsInContextMenus))
            caption += QLatin1Char('\t') + kCopyGroupKeys.toString(QKeySequence::NativeText);
        QAction *copy = menu->addAction(caption);
        copy->setObjectName(QStringLiteral("KopiujGrupe"));
        connect(copy, &QAction::triggered, this, [this, f = QPointer<UnitField>(field)] {
            if (f)
                emit copyRequested(f);
        });
        // Opened from the keyboard, it starts at its first item (see keyboard_menu.h).
        menu->popup(request->globalPos());
        return true;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace miarowid::ui
