// The paste that waits for the clipboard's owner on the side: the user's paste request taken from
// the line edit, the text read by a SelectionReader, and everything that came for the line edit
// meanwhile kept in a queue behind the paste and handed on once it is in.
#include "paste_guard.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QIcon>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QSignalBlocker>

#if MIAROWID_XCB
#include "selection_reader.h"

#include <QMouseEvent>
#include <QPointer>

#include <deque>
#include <memory>
#include <optional>
#endif

namespace miarowid::ui {

namespace {

void ignoreAccessibilityEvent(QAccessibleEvent *) { }

// QLineEdit's paste closes the undo step before and after its text, so that undo takes back the
// paste alone. A cursor move closes it as well: one there and back, which neither the
// accessibility bus nor the line edit's own signals hear of, is no move at all.
void closeUndoStep(QLineEdit *edit)
{
    const int cursor = edit->cursorPosition();
    if (edit->hasSelectedText() || edit->text().isEmpty())
        return; // removing a selection closes the step; an empty line has nothing to join
    const QSignalBlocker quiet(edit);
    const QAccessible::UpdateHandler handler
        = QAccessible::installUpdateHandler(&ignoreAccessibilityEvent);
    edit->setCursorPosition(cursor > 0 ? cursor - 1 : cursor + 1);
    edit->setCursorPosition(cursor);
    QAccessible::installUpdateHandler(handler);
}

} // namespace

void insertAsPasted(QLineEdit *edit, const QString &text)
{
    if (text.isEmpty() && !edit->hasSelectedText())
        return;
    closeUndoStep(edit);
    edit->insert(text);
    closeUndoStep(edit);
}

#if MIAROWID_XCB

namespace {

// A UTF-8 character takes four bytes at most and gives one UTF-16 unit at least: four bytes a
// unit, and a character more, fill the longest line a line edit holds.
qsizetype bytesToKeep(const QLineEdit *edit)
{
    return qsizetype(edit->maxLength()) * 4 + 4;
}

bool owns(QClipboard::Mode mode)
{
    const QClipboard *clipboard = QGuiApplication::clipboard();
    return mode == QClipboard::Selection ? clipboard->ownsSelection() : clipboard->ownsClipboard();
}

bool writable(const QLineEdit *edit)
{
    return edit && !edit->isReadOnly() && edit->isEnabled();
}

// What a line edit does with it, where it is a paste: the clipboard it reads.
struct Paste
{
    QClipboard::Mode mode = QClipboard::Clipboard;
    bool middleClick = false; // pastes at the cursor, the selection kept where it was
};

std::optional<Paste> pasteOf(const QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<const QKeyEvent *>(event);
        if (!key->matches(QKeySequence::Paste))
            return std::nullopt;
        // Qt's X11 keys: Ctrl+Shift+Insert pastes the selection.
        if (key->keyCombination() == QKeyCombination(Qt::CTRL | Qt::SHIFT, Qt::Key_Insert))
            return Paste { QClipboard::Selection, false };
        return Paste {};
    }
    if (event->type() == QEvent::MouseButtonRelease
        && static_cast<const QMouseEvent *>(event)->button() == Qt::MiddleButton
        && QGuiApplication::clipboard()->supportsSelection())
        return Paste { QClipboard::Selection, true };
    return std::nullopt;
}

// What is held behind a paste that waits: what reaches its line edit from the user.
bool heldBack(const QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        return true;
    case QEvent::MouseMove:
        return static_cast<const QMouseEvent *>(event)->buttons() != Qt::NoButton;
    default:
        return false;
    }
}

bool isKeyboard(const QEvent *event)
{
    return event->type() == QEvent::KeyPress || event->type() == QEvent::InputMethod;
}

class PasteGuard : public QObject
{
public:
    PasteGuard(SelectionReader *reader)
        : QObject(qApp)
        , m_reader(reader)
    {
        m_reader->setParent(this);
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
            if (!m_replaying && m_edit && now != m_edit)
                drop();
        });
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ContextMenu)
            return openMenu(watched, event);
        if (m_replaying)
            return false;
        auto *edit = qobject_cast<QLineEdit *>(watched);
        if (m_edit && watched == m_edit) {
            if (!heldBack(event))
                return false;
            const std::optional<Paste> paste = pasteOf(event);
            m_held.push_back(paste ? Held { {}, nullptr, *paste }
                                   : Held { watched, std::unique_ptr<QEvent>(event->clone()), {} });
            event->accept();
            return true;
        }
        if (!writable(edit))
            return false;
        const std::optional<Paste> paste = pasteOf(event);
        if (!paste || owns(paste->mode))
            return false; // Qt's paste reads the program's own text at once
        begin(edit, *paste);
        event->accept();
        return true;
    }

    // The menu's "Paste": a paste like the key's, behind one that waits already.
    void pasteFromMenu(QLineEdit *edit)
    {
        if (!writable(edit))
            return;
        if (m_edit == edit) {
            m_held.push_back(Held { {}, nullptr, Paste {} });
            return;
        }
        if (m_edit)
            drop();
        if (owns(QClipboard::Clipboard)) {
            edit->paste();
            return;
        }
        begin(edit, Paste {});
    }

    quint64 askForText(std::function<void(bool)> answer)
    {
        return m_reader->askForText(QClipboard::Clipboard,
            [answer = std::move(answer)](const SelectionReader::Result &result) {
                answer(result.outcome != SelectionReader::Outcome::NoText);
            });
    }

    void forget(quint64 id) { m_reader->cancel(id); }

private:
    // A paste (no event) or what came after one.
    struct Held
    {
        QPointer<QObject> receiver;
        std::unique_ptr<QEvent> event;
        Paste paste;
    };

    void begin(QLineEdit *edit, const Paste &paste)
    {
        m_edit = edit;
        m_held.push_front(Held { {}, nullptr, paste });
        read();
    }

    // The paste at the head of the queue asks for its text.
    void read()
    {
        m_reading = m_reader->read(m_held.front().paste.mode, bytesToKeep(m_edit),
            [this](const SelectionReader::Result &result) { pasteIn(result); });
    }

    void pasteIn(const SelectionReader::Result &result)
    {
        m_reading = 0;
        const Paste paste = m_held.front().paste;
        m_held.pop_front();
        if (result.outcome == SelectionReader::Outcome::Silent) {
            // The owner is frozen: the pastes behind this one would wait for it again.
            QApplication::beep();
            drop();
            return;
        }
        if (m_edit) {
            if (paste.middleClick)
                m_edit->deselect();
            insertAsPasted(m_edit, result.text);
        }
        handOn(true);
    }

    // The paste that waits given up (and the pastes behind it); what else came is handed on.
    void drop()
    {
        if (m_reading)
            m_reader->cancel(m_reading);
        m_reading = 0;
        handOn(false);
    }

    // What waited goes where it was going, in order: keys to the line edit, or wherever one of
    // them moved the focus; a click to what it was for. A paste behind them waits in its turn.
    void handOn(bool pastes)
    {
        QPointer<QWidget> target = m_edit.data();
        m_replaying = true;
        while (!m_held.empty()) {
            if (!m_held.front().event) {
                auto *edit = qobject_cast<QLineEdit *>(target.data());
                if (!pastes || !writable(edit)) {
                    m_held.pop_front();
                    continue;
                }
                const Paste paste = m_held.front().paste;
                if (owns(paste.mode)) {
                    m_held.pop_front();
                    if (paste.middleClick)
                        edit->deselect();
                    insertAsPasted(edit, QGuiApplication::clipboard()->text(paste.mode));
                    continue;
                }
                m_edit = edit;
                m_replaying = false;
                read();
                return;
            }
            Held held = std::move(m_held.front());
            m_held.pop_front();
            const bool keyboard = isKeyboard(held.event.get());
            QObject *receiver = keyboard ? target.data() : held.receiver.data();
            if (!receiver)
                continue;
            QWidget *before = QApplication::focusWidget();
            QCoreApplication::sendEvent(receiver, held.event.get());
            QWidget *after = QApplication::focusWidget();
            if (keyboard && after && after != before)
                target = after;
        }
        m_replaying = false;
        m_edit.clear();
    }

    // A plain line edit's context menu, ours in place of Qt's, which reads the clipboard first.
    bool openMenu(QObject *watched, QEvent *event)
    {
        auto *edit = qobject_cast<QLineEdit *>(watched);
        if (!edit || edit->metaObject() != &QLineEdit::staticMetaObject
            || edit->contextMenuPolicy() != Qt::DefaultContextMenu)
            return false;
        QMenu *menu = createEditMenu(edit);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(static_cast<QContextMenuEvent *>(event)->globalPos());
        event->accept();
        return true;
    }

    SelectionReader *m_reader;
    QPointer<QLineEdit> m_edit; // whose paste waits
    std::deque<Held> m_held; // that paste first, then what came after it
    quint64 m_reading = 0;
    bool m_replaying = false;
};

PasteGuard *g_guard = nullptr;

} // namespace

void pasteWithoutWaiting()
{
    if (g_guard || QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    if (SelectionReader *reader = SelectionReader::open(nullptr))
        g_guard = new PasteGuard(reader);
}

namespace {

void setActionIcon(QAction *action, const QString &name)
{
    const QIcon icon = QIcon::fromTheme(name);
    if (!icon.isNull())
        action->setIcon(icon);
}

QString withKeys(const QString &text, QKeySequence::StandardKey keys)
{
    if (QCoreApplication::testAttribute(Qt::AA_DontShowShortcutsInContextMenus))
        return text;
    return text + QLatin1Char('\t') + QKeySequence(keys).toString(QKeySequence::NativeText);
}

} // namespace

#else

void pasteWithoutWaiting() { }

#endif

QMenu *createEditMenu(QLineEdit *edit)
{
#if MIAROWID_XCB
    if (!g_guard)
        return edit->createStandardContextMenu();
    // Qt's items, in Qt's order (QLineEdit::createStandardContextMenu()), but for the
    // right-to-left control characters, which Qt adds only where a right-to-left language is in
    // use.
    auto *menu = new QMenu(edit);
    menu->setObjectName(QStringLiteral("qt_edit_menu"));
    const bool editable = !edit->isReadOnly();
    const bool normal = edit->echoMode() == QLineEdit::Normal;
    const auto add = [menu](const QString &text, const char *name, const char *icon, bool enabled) {
        QAction *action = menu->addAction(text);
        action->setEnabled(enabled);
        action->setObjectName(QLatin1String(name));
        setActionIcon(action, QLatin1String(icon));
        return action;
    };
    if (editable) {
        QObject::connect(add(withKeys(QLineEdit::tr("&Undo"), QKeySequence::Undo), "edit-undo",
                             "edit-undo", edit->isUndoAvailable()),
            &QAction::triggered, edit, &QLineEdit::undo);
        QObject::connect(add(withKeys(QLineEdit::tr("&Redo"), QKeySequence::Redo), "edit-redo",
                             "edit-redo", edit->isRedoAvailable()),
            &QAction::triggered, edit, &QLineEdit::redo);
        menu->addSeparator();
        QObject::connect(add(withKeys(QLineEdit::tr("Cu&t"), QKeySequence::Cut), "edit-cut",
                             "edit-cut", edit->hasSelectedText() && normal),
            &QAction::triggered, edit, &QLineEdit::cut);
    }
    QObject::connect(add(withKeys(QLineEdit::tr("&Copy"), QKeySequence::Copy), "edit-copy",
                         "edit-copy", edit->hasSelectedText() && normal),
        &QAction::triggered, edit, &QLineEdit::copy);
    if (editable) {
        const bool ours = QGuiApplication::clipboard()->ownsClipboard();
        QAction *paste = add(withKeys(QLineEdit::tr("&Paste"), QKeySequence::Paste), "edit-paste",
            "edit-paste", !ours || !QGuiApplication::clipboard()->text().isEmpty());
        QObject::connect(
            paste, &QAction::triggered, edit, [edit] { g_guard->pasteFromMenu(edit); });
        if (!ours) {
            // Shown enabled until the owner says it has no text; one that never answers leaves
            // it so, and choosing it then ends as a paste from that owner ends.
            const quint64 asking
                = g_guard->askForText([paste = QPointer<QAction>(paste)](bool text) {
                      if (paste)
                          paste->setEnabled(text);
                  });
            QObject::connect(
                menu, &QObject::destroyed, g_guard, [asking] { g_guard->forget(asking); });
        }
        QObject::connect(add(QLineEdit::tr("Delete"), "edit-delete", "edit-delete",
                             !edit->text().isEmpty() && edit->hasSelectedText()),
            &QAction::triggered, edit, [edit] {
                if (edit->hasSelectedText())
                    insertAsPasted(edit, QString());
            });
    }
    if (!menu->isEmpty())
        menu->addSeparator();
    const bool allSelected = edit->hasSelectedText() && edit->selectedText() == edit->text();
    QObject::connect(add(withKeys(QLineEdit::tr("Select All"), QKeySequence::SelectAll),
                         "select-all", "edit-select-all", !edit->text().isEmpty() && !allSelected),
        &QAction::triggered, edit, &QLineEdit::selectAll);
    return menu;
#else
    return edit->createStandardContextMenu();
#endif
}

} // namespace miarowid::ui
