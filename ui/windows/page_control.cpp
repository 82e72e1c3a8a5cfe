// The multi-line page control: wrapping the tabs into rows, drawing them with the platform style,
// and the mouse and keyboard ways of changing pages.
#include "page_control.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionTab>
#include <QStyleOptionTabWidgetFrame>

namespace miarowid::ui {

PageControl::PageControl(QWidget *parent)
    : QWidget(parent)
    , m_stack(new QStackedWidget(this))
{
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover);
    setMouseTracking(true);

    // The usual keys for the next and the previous page, from anywhere in the window.
    const auto bind = [this](QKeyCombination keys, int step) {
        auto *shortcut = new QShortcut(QKeySequence(keys), this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, step] {
            selectStep(step, true);
            if (hasFocus())
                showKeyboardFocus();
            else
                emit turnedFromElsewhere(m_current);
        });
    };
    bind(Qt::CTRL | Qt::Key_Tab, 1);
    bind(Qt::CTRL | Qt::Key_PageDown, 1);
    bind(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab, -1);
    bind(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab, -1);
    bind(Qt::CTRL | Qt::Key_PageUp, -1);
}

namespace {
// The dynamic property that marks a widget the accessibility tree leaves out.
constexpr char kLeftOut[] = "miarowidLeftOutOfAccessibleTree";
} // namespace

void PageControl::leaveOutOfAccessibleTree(QWidget *widget)
{
    widget->setProperty(kLeftOut, true);
}

bool PageControl::isLeftOutOfAccessibleTree(const QObject *object)
{
    return object && object->property(kLeftOut).toBool();
}

int PageControl::addPage(QWidget *page, const QString &caption)
{
    m_tabs.append(Tab { caption, page, {}, 0 });
    m_stack->addWidget(page);
    // A page has its width from the start, before the control is first laid out, so that what is
    // built on it can keep within it.
    QStyleOptionTabWidgetFrame frame;
    initFrameOption(&frame);
    page->resize(style()->subElementRect(QStyle::SE_TabWidgetTabContents, &frame, this).width(),
        page->height());
    page->setAutoFillBackground(true);
    paintPage(page);
    emit pageAdded(count() - 1);
    if (m_current < 0)
        setCurrentIndex(0);
    else
        relayout();
    return count() - 1;
}

QWidget *PageControl::page(int index) const
{
    return index >= 0 && index < count() ? m_tabs.at(index).page : nullptr;
}

QString PageControl::caption(int index) const
{
    return index >= 0 && index < count() ? m_tabs.at(index).caption : QString();
}

QRect PageControl::tabRect(int index) const
{
    return index >= 0 && index < count() ? m_tabs.at(index).rect : QRect();
}

int PageControl::tabRow(int index) const
{
    return index >= 0 && index < count() ? shownRow(m_tabs.at(index).row) : -1;
}

QRect PageControl::pageArea() const
{
    return m_stack->geometry();
}

void PageControl::setMinimumPageHeight(int height)
{
    if (height == m_minimumPageHeight)
        return;
    m_minimumPageHeight = height;
    relayout();
}

QColor PageControl::pageColour() const
{
    // Sampled from the style's own drawing of an empty page area.
    QStyleOptionTabWidgetFrame frame;
    initFrameOption(&frame);
    frame.rect = QRect(0, 0, 32, 32);
    frame.tabBarSize = QSize(0, 0);
    frame.tabBarRect = QRect();
    frame.selectedTabRect = QRect();
    QImage sample(frame.rect.size(), QImage::Format_ARGB32_Premultiplied);
    sample.fill(palette().color(QPalette::Window));
    QPainter painter(&sample);
    style()->drawPrimitive(QStyle::PE_FrameTabWidget, &frame, &painter, this);
    painter.end();
    return sample.pixelColor(16, 16);
}

void PageControl::paintPages()
{
    m_pageColour = QColor();
    for (const Tab &tab : std::as_const(m_tabs))
        paintPage(tab.page);
}

void PageControl::paintPage(QWidget *page)
{
    if (!m_pageColour.isValid())
        m_pageColour = pageColour();
    QPalette pagePalette = page->palette();
    if (pagePalette.color(QPalette::Window) != m_pageColour) {
        pagePalette.setColor(QPalette::Window, m_pageColour);
        page->setPalette(pagePalette);
    }
}

QSize PageControl::minimumSizeHint() const
{
    return {};
}

void PageControl::setCurrentIndex(int index)
{
    if (index < 0 || index >= count() || index == m_current)
        return;
    m_current = index;
    // Focus on the page turned away from goes to the tabs, which name the new page and mark the
    // focus, rather than to a field of the new page that no one chose.
    if (const QWidget *focus = QApplication::focusWidget(); focus && m_stack->isAncestorOf(focus))
        setFocus(Qt::OtherFocusReason);
    m_stack->setCurrentWidget(m_tabs.at(index).page);
    relayout();
    emit currentChanged(index);
}

void PageControl::selectStep(int step, bool wrap)
{
    if (count() == 0)
        return;
    int next = m_current + step;
    if (wrap)
        next = (next % count() + count()) % count();
    setCurrentIndex(next);
}

// Rows wrap in tab order; the row of the selected tab is shown last, next to the page, and the
// rows after it come first, so that the order of the rows stays cyclic.
int PageControl::shownRow(int row) const
{
    if (m_rowCount <= 1 || m_current < 0)
        return row;
    const int selectedRow = m_tabs.at(m_current).row;
    return (row - selectedRow - 1 + 2 * m_rowCount) % m_rowCount;
}

QSize PageControl::naturalTabSize(int index) const
{
    QStyleOptionTab option;
    initTabOption(&option, index);
    const QFontMetrics fm = fontMetrics();
    const int hSpace = style()->pixelMetric(QStyle::PM_TabBarTabHSpace, &option, this);
    const int vSpace = style()->pixelMetric(QStyle::PM_TabBarTabVSpace, &option, this);
    const QSize contents(fm.size(Qt::TextShowMnemonic, m_tabs.at(index).caption).width() + hSpace,
        fm.height() + vSpace);
    return style()->sizeFromContents(QStyle::CT_TabBarTab, &option, contents, this);
}

// A hidden control is laid out once, when it is shown: while a window is being built, every page
// added would otherwise measure every tab again.
void PageControl::relayout()
{
    if (isVisible())
        layoutTabs();
    else
        m_layoutPending = true;
}

void PageControl::layoutTabs()
{
    m_layoutPending = false;
    const int available = qMax(1, width());

    // Wrap the tabs into rows of natural widths.
    QList<int> widths;
    m_tabHeight = 0;
    m_rowCount = count() > 0 ? 1 : 0;
    int x = 0;
    for (int i = 0; i < count(); ++i) {
        const QSize size = naturalTabSize(i);
        widths.append(qMin(size.width(), available));
        m_tabHeight = qMax(m_tabHeight, size.height());
        if (x > 0 && x + widths.last() > available) {
            ++m_rowCount;
            x = 0;
        }
        m_tabs[i].row = m_rowCount - 1;
        x += widths.last();
    }

    // Tabs too tall to leave the page its height are made lower, down to their caption's height.
    QStyleOptionTabWidgetFrame frame;
    initFrameOption(&frame);
    const int deficit = m_minimumPageHeight
        - style()->subElementRect(QStyle::SE_TabWidgetTabContents, &frame, this).height();
    if (deficit > 0 && m_rowCount > 0)
        m_tabHeight = qMax(
            fontMetrics().height() + 2, m_tabHeight - (deficit + m_rowCount - 1) / m_rowCount);

    // With more than one row every row is stretched to the full width.
    for (int row = 0; row < m_rowCount; ++row) {
        QList<int> members;
        int used = 0;
        for (int i = 0; i < count(); ++i) {
            if (m_tabs.at(i).row == row) {
                members.append(i);
                used += widths.at(i);
            }
        }
        const int extra = m_rowCount > 1 ? available - used : 0;
        const int y = shownRow(row) * m_tabHeight;
        int left = 0;
        for (int k = 0; k < members.size(); ++k) {
            const int i = members.at(k);
            const int share = extra / int(members.size()) + (k < extra % members.size() ? 1 : 0);
            m_tabs[i].rect = QRect(left, y, widths.at(i) + share, m_tabHeight);
            left += m_tabs.at(i).rect.width();
        }
    }

    initFrameOption(&frame);
    m_stack->setGeometry(style()->subElementRect(QStyle::SE_TabWidgetTabContents, &frame, this));
    update();
}

void PageControl::initTabOption(QStyleOptionTab *option, int index) const
{
    option->initFrom(this);
    option->state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
    option->shape = QTabBar::RoundedNorth;
    option->text = m_tabs.at(index).caption;
    option->rect = m_tabs.at(index).rect;
    option->tabIndex = index;
    option->documentMode = false;
    option->features = QStyleOptionTab::HasFrame;
    option->cornerWidgets = QStyleOptionTab::NoCornerWidgets;
    option->row = 0;

    const int row = m_tabs.at(index).row;
    const bool first = index == 0 || m_tabs.at(index - 1).row != row;
    const bool last = index == count() - 1 || m_tabs.at(index + 1).row != row;
    option->position = first && last ? QStyleOptionTab::OnlyOneTab
        : first                      ? QStyleOptionTab::Beginning
        : last                       ? QStyleOptionTab::End
                                     : QStyleOptionTab::Middle;
    option->selectedPosition = QStyleOptionTab::NotAdjacent;
    if (m_current >= 0 && m_tabs.at(m_current).row == row) {
        if (m_current == index + 1)
            option->selectedPosition = QStyleOptionTab::NextIsSelected;
        else if (m_current == index - 1)
            option->selectedPosition = QStyleOptionTab::PreviousIsSelected;
    }
    if (index == m_current) {
        option->state |= QStyle::State_Selected;
        if (hasFocus())
            option->state |= QStyle::State_HasFocus;
    }
    if (index == m_hover && isEnabled())
        option->state |= QStyle::State_MouseOver;
}

void PageControl::initFrameOption(QStyleOptionTabWidgetFrame *option) const
{
    option->initFrom(this);
    option->state &= ~QStyle::State_HasFocus;
    option->shape = QTabBar::RoundedNorth;
    option->lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    option->tabBarSize = QSize(width(), m_rowCount * m_tabHeight);
    option->tabBarRect = QRect(0, 0, width(), m_rowCount * m_tabHeight);
    option->selectedTabRect = tabRect(m_current);
    option->leftCornerWidgetSize = QSize(0, 0);
    option->rightCornerWidgetSize = QSize(0, 0);
}

bool PageControl::event(QEvent *event)
{
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange)
        relayout();
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange)
        paintPages();
    return QWidget::event(event);
}

void PageControl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);

    QStyleOptionTabWidgetFrame frame;
    initFrameOption(&frame);
    frame.rect = style()->subElementRect(QStyle::SE_TabWidgetTabPane, &frame, this);
    style()->drawPrimitive(QStyle::PE_FrameTabWidget, &frame, &painter, this);

    // Rows from the top down, the selected tab last so that it overlaps its neighbours. The tabs
    // are clipped to their strip, as they would be in a tab bar widget of their own: some styles
    // paint a selected tab's joint with the page beyond its rectangle.
    painter.setClipRect(QRect(0, 0, width(), m_rowCount * m_tabHeight));
    // Behind the rows below the first one lies the control itself, not its parent: the rows then
    // read as one block of tabs, with no stripe of the parent's colour between them.
    if (m_rowCount > 1)
        painter.fillRect(
            QRect(0, m_tabHeight / 2, width(), (m_rowCount - 1) * m_tabHeight), palette().window());
    QStyleOptionTab option;
    for (int shown = 0; shown < m_rowCount; ++shown) {
        for (int i = 0; i < count(); ++i) {
            if (i == m_current || shownRow(m_tabs.at(i).row) != shown)
                continue;
            initTabOption(&option, i);
            style()->drawControl(QStyle::CE_TabBarTab, &option, &painter, this);
        }
    }
    if (m_current >= 0) {
        initTabOption(&option, m_current);
        style()->drawControl(QStyle::CE_TabBarTab, &option, &painter, this);
    }
}

int PageControl::tabAt(const QPoint &pos) const
{
    for (int i = 0; i < count(); ++i)
        if (m_tabs.at(i).rect.contains(pos))
            return i;
    return -1;
}

void PageControl::mousePressEvent(QMouseEvent *event)
{
    const int index = event->button() == Qt::LeftButton ? tabAt(event->position().toPoint()) : -1;
    if (index < 0) {
        QWidget::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    setCurrentIndex(index);
    event->accept();
}

void PageControl::mouseMoveEvent(QMouseEvent *event)
{
    const int index = tabAt(event->position().toPoint());
    if (index != m_hover) {
        m_hover = index;
        update();
    }
    QWidget::mouseMoveEvent(event);
}

void PageControl::leaveEvent(QEvent *event)
{
    m_hover = -1;
    update();
    QWidget::leaveEvent(event);
}

// Left and Right (and Up) turn the page; Down, Return and keypad Enter go into it, to its first
// field, since the Tab key never enters one.
void PageControl::keyPressEvent(QKeyEvent *event)
{
    showKeyboardFocus();
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right: {
        // Past the first or the last tab nothing turns, as in any tab bar; the beep says that the
        // key was heard, for a user who cannot see that the page stayed, as a field's Alt move
        // at the edge of its page does.
        const int before = m_current;
        selectStep(event->key() == Qt::Key_Right ? 1 : -1, false);
        if (m_current == before)
            QApplication::beep();
        break;
    }
    case Qt::Key_Down:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (QWidget *field = firstField()) {
            field->setFocus(Qt::OtherFocusReason);
            if (auto *edit = qobject_cast<QLineEdit *>(field))
                edit->selectAll();
        }
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

QWidget *PageControl::firstField() const
{
    QWidget *page = currentPage();
    if (!page)
        return nullptr;
    QList<QWidget *> fields;
    for (QWidget *w : page->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if ((w->focusPolicy() & Qt::ClickFocus) && w->isEnabled() && !w->isHidden())
            fields.append(w);
    QWidget *top = nullptr;
    for (QWidget *w : std::as_const(fields))
        if (!top || w->y() < top->y())
            top = w;
    QWidget *first = top;
    for (QWidget *w : std::as_const(fields))
        if (w->y() <= top->geometry().bottom() && w->x() < first->x())
            first = w;
    return first;
}

// The style draws the focus mark on the selected tab only once the focus has moved by keyboard,
// as after Tab; the tabs also get the focus when the field that had it goes away with its page,
// after Ctrl+Tab, and the mark must show then too.
void PageControl::showKeyboardFocus()
{
    if (!window()->testAttribute(Qt::WA_KeyboardFocusChange)) {
        window()->setAttribute(Qt::WA_KeyboardFocusChange);
        update();
    }
}

void PageControl::focusInEvent(QFocusEvent *event)
{
    // Not when the window merely becomes active or a popup closes: the mark follows the keys.
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
        || reason == Qt::ShortcutFocusReason || reason == Qt::OtherFocusReason)
        showKeyboardFocus();
    QWidget::focusInEvent(event);
    emit tabsFocused();
}

void PageControl::resizeEvent(QResizeEvent *event)
{
    layoutTabs();
    QWidget::resizeEvent(event);
}

void PageControl::showEvent(QShowEvent *event)
{
    if (m_layoutPending)
        layoutTabs();
    QWidget::showEvent(event);
}

void PageControl::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange || event->type() == QEvent::ActivationChange)
        update();
    QWidget::changeEvent(event);
}

} // namespace miarowid::ui
