// The find box. The list is refilled from the tables' search at every change of the query; each
// result shows the unit's readable caption with its page's name at the right, and is heard as the
// two (spoken.h). The number of results is shown under the list, in a notice that a screen reader
// speaks as it changes, and is the list's name, heard as the list is entered.
#include "find_box.h"

#include "single_line.h"
#include "spoken.h"
#include "status_notice.h"

#include "tables.h"
#include "unit_search.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <vector>

namespace miarowid::ui {

namespace tables = miarowid::tables;

namespace {

constexpr int kGroupRole = Qt::UserRole;
constexpr int kRowRole = Qt::UserRole + 1;
constexpr int kPageRole = Qt::UserRole + 2;
constexpr QSize kBoxSize(360, 230);
// A query holds a unit's name or symbol, a few words: a longer text only repeats them or finds
// nothing. Every character a paste brings in is also two steps of the line edit's undo history.
constexpr int kQueryLimit = 200;

// A result: its caption at the left, cut short if it must be, and its page's name at the right.
class ResultDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
        const QModelIndex &index) const override
    {
        QStyleOptionViewItem opt(option);
        initStyleOption(&opt, index);
        const QString page = index.data(kPageRole).toString();
        const QFontMetrics metrics(opt.font);
        const int pageWidth = metrics.horizontalAdvance(page);
        constexpr int kMargin = 4;
        const QRect text = opt.rect.adjusted(kMargin, 0, -kMargin, 0);
        opt.text
            = metrics.elidedText(opt.text, Qt::ElideRight, text.width() - pageWidth - 3 * kMargin);
        const QWidget *view = option.widget;
        QStyle *style = view ? view->style() : QApplication::style();
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, view);
        style->drawItemText(painter, text, Qt::AlignLeft | Qt::AlignVCenter, opt.palette, true,
            opt.text,
            opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text);
        style->drawItemText(painter, text, Qt::AlignRight | Qt::AlignVCenter, opt.palette, true,
            page,
            opt.state & QStyle::State_Selected ? QPalette::HighlightedText
                                               : QPalette::PlaceholderText);
    }
};

bool isEnter(const QKeyEvent *key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

} // namespace

FindBox::FindBox(QWidget *parent)
    : QFrame(parent)
    , m_edit(new QLineEdit(this))
    , m_results(new QListWidget(this))
    , m_count(new StatusNotice(this))
{
    setObjectName(QStringLiteral("FindBox"));
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(2);
    setAutoFillBackground(true);
    // The box itself is not named (see spoken.h).
    resize(kBoxSize);

    m_edit->setObjectName(QStringLiteral("FindEdit"));
    m_edit->setAccessibleName(spoken::queryName());
    m_edit->setPlaceholderText(spoken::queryHint());
    m_edit->setValidator(new OneLineValidator(m_edit));
    m_edit->setMaxLength(kQueryLimit);

    m_results->setObjectName(QStringLiteral("FindResults"));
    m_results->setItemDelegate(new ResultDelegate(m_results));
    m_results->setSelectionMode(QAbstractItemView::SingleSelection);
    m_results->setUniformItemSizes(true);

    m_count->setObjectName(QStringLiteral("FindCount"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);
    layout->addWidget(m_edit);
    layout->addWidget(m_results, 1);
    layout->addWidget(m_count);

    // Only the line edit and the list take the focus; Tab goes from one to the other (see
    // eventFilter()), not out onto the pages.
    setFocusPolicy(Qt::NoFocus);
    m_count->setFocusPolicy(Qt::NoFocus);
    m_edit->installEventFilter(this);
    m_results->installEventFilter(this);

    connect(m_edit, &QLineEdit::textChanged, this, &FindBox::refill);
    connect(m_results, &QListWidget::itemClicked, this,
        [this](QListWidgetItem *item) { choose(m_results->row(item)); });
    // The focus gone elsewhere in the window (a click into a field, onto the tabs): the box is
    // done. A popup of its own (the query's context menu) is still the box: it gives the focus
    // back to the query as it closes.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (isVisible() && now && !holds(now))
            dismiss(false);
    });
    refill({});
    hide();
}

// The box or one of its widgets, or a popup of one of them, however many windows lie between.
bool FindBox::holds(const QWidget *widget) const
{
    for (const QWidget *w = widget; w; w = w->parentWidget())
        if (w == this)
            return true;
    return false;
}

void FindBox::open(QWidget *returnTo, int top)
{
    if (!isVisible()) {
        m_returnTo = returnTo;
        forgetUndo();
    }
    if (const QWidget *over = parentWidget())
        move((over->width() - width()) / 2, top);
    show();
    raise();
    m_edit->setFocus(Qt::ShortcutFocusReason);
    m_edit->selectAll();
}

void FindBox::refill(const QString &query)
{
    const QByteArray utf8 = query.toUtf8();
    const std::vector<tables::UnitMatch> found
        = tables::findUnits(std::string_view(utf8.constData(), std::size_t(utf8.size())));
    // The rows are rewritten in place, and only the surplus removed or the lack added at the end:
    // a screen reader's view of the list, which keeps its rows, then never holds a stale one.
    while (m_results->count() > int(found.size()))
        delete m_results->takeItem(m_results->count() - 1);
    for (std::size_t i = 0; i < found.size(); ++i) {
        const tables::UnitMatch &match = found[i];
        const spoken::Result shown = spoken::result(match);
        QListWidgetItem *item = m_results->item(int(i));
        if (!item)
            item = new QListWidgetItem(m_results);
        item->setText(shown.caption);
        item->setData(kGroupRole, qulonglong(match.ref.group));
        item->setData(kRowRole, qulonglong(match.ref.row));
        item->setData(kPageRole, shown.page);
        item->setData(Qt::AccessibleTextRole, shown.heard);
        item->setToolTip(shown.heard);
    }
    m_results->setCurrentRow(-1);
    const bool empty = query.trimmed().isEmpty();
    const QString count = empty ? spoken::noQuery() : spoken::resultCount(m_results->count());
    m_results->setAccessibleName(count);
    if (empty) {
        // The query's placeholder asks for a name already, and a screen reader hears it as the
        // query's description: the notice says it only when asked (sayCount()).
        m_count->setText(count);
        m_count->hide();
    } else if (isVisible()) {
        m_count->say(count);
    } else {
        m_count->setText(count);
        m_count->setVisible(true);
    }
}

// The count once more, for a key that found no result to go to.
void FindBox::sayCount()
{
    m_count->sayAgain();
}

// From the query, Down goes to the first result and Up to the last; the list takes the focus, so
// that a screen reader reads each result as the selection moves on. The row is made current once
// the list has the focus, which is when a screen reader is told of it: told before, it hears the
// list and not the result. The list, taking the focus, makes its first row current itself, and
// says so before the list's own focus is told, which a screen reader then hears last; so the row
// is left and taken again.
void FindBox::enterResults(bool fromTop)
{
    const int n = m_results->count();
    if (n == 0) {
        sayCount();
        return;
    }
    m_results->setFocus(Qt::OtherFocusReason);
    m_results->setCurrentRow(-1);
    m_results->setCurrentRow(fromTop ? 0 : n - 1);
}

void FindBox::choose(int index)
{
    const QListWidgetItem *item = m_results->item(index);
    if (!item) {
        sayCount();
        return;
    }
    const auto group = std::size_t(item->data(kGroupRole).toULongLong());
    const auto row = std::size_t(item->data(kRowRole).toULongLong());
    dismiss(true);
    emit unitChosen(group, row);
}

void FindBox::dismiss(bool giveFocusBack)
{
    // The focus goes back before the box hides, so that Qt does not pass it on to a neighbour.
    if (giveFocusBack && m_returnTo)
        m_returnTo->setFocus(Qt::OtherFocusReason);
    else if (giveFocusBack && parentWidget())
        parentWidget()->setFocus(Qt::OtherFocusReason);
    m_returnTo.clear();
    // No result stays current in the hidden list: a screen reader would take it for the focus.
    m_results->setCurrentRow(-1);
    m_results->clearSelection();
    hide();
    forgetUndo();
}

// The line edit keeps every character typed or pasted into it for its undo until its text is
// set anew, and the box lives as long as the window: each opening starts a history of its own.
// Setting the same text changes nothing else.
void FindBox::forgetUndo()
{
    m_edit->setText(m_edit->text());
}

bool FindBox::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        // Escape and Enter are the box's own while it has the focus.
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Escape || isEnter(key))
            event->accept();
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return QFrame::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() == Qt::Key_Escape) {
        dismiss(true);
        return true;
    }
    if (isEnter(key)) {
        // Enter in the query takes the best result; in the list, the one chosen.
        choose(watched == m_edit ? 0 : m_results->currentRow());
        return true;
    }
    const bool tab = (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
        && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (tab) {
        if (watched == m_results)
            m_edit->setFocus(Qt::TabFocusReason);
        else if (m_results->count() > 0)
            m_results->setFocus(Qt::TabFocusReason);
        return true;
    }
    if (watched == m_edit) {
        if (key->key() == Qt::Key_Down || key->key() == Qt::Key_Up) {
            enterResults(key->key() == Qt::Key_Down);
            return true;
        }
        return false;
    }
    if (watched == m_results) {
        // Up from the first result goes back to the query; a typed letter goes on with it.
        if (key->key() == Qt::Key_Up && m_results->currentRow() <= 0) {
            m_edit->setFocus(Qt::OtherFocusReason);
            return true;
        }
        const bool typing = (!key->text().isEmpty() && key->text().at(0).isPrint())
            || key->key() == Qt::Key_Backspace;
        if (typing && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            m_edit->setFocus(Qt::OtherFocusReason);
            m_edit->deselect();
            QCoreApplication::sendEvent(m_edit, event);
            return true;
        }
    }
    return false;
}

} // namespace miarowid::ui
