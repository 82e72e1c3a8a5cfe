// The main window: its frame, menu and page control, the deferred building of its pages, and the
// commit. The pages come from the page builder, so that a new unit or a new page needs a table
// line and nothing here; one handler, bound per field to its row, serves every unit field.
#include "miarowid.h"

#include "application.h"
#include "find_box.h"
#include "group_copy.h"
#include "keyboard_menu.h"
#include "late_alt_keys.h"
#include "oprog.h"
#include "page_builder.h"
#include "page_control.h"
#include "pomoc.h"
#include "spoken.h"
#include "status_notice.h"
#include "text.h"
#include "unit_field.h"

#include "commit.h"
#include "tables.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLayout>
#include <QMenuBar>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <exception>

using miarowid::ui::FindBox;
using miarowid::ui::PageControl;
using miarowid::ui::UnitField;

namespace tables = miarowid::tables;

namespace {

constexpr QSize kClientSize(569, 369);
constexpr QRect kPageControlRect(19, 21, 531, 329);
const QColor kPanelColour(0, 255, 255); // aqua
// How long the notice of a copy stays: long enough to be read, then it goes by itself.
constexpr int kNoticeMs = 4000;

using miarowid::ui::toQString;

} // namespace

TForm1::TForm1(QWidget *parent)
    : QMainWindow(parent,
        Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
            | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
    , m_base(tables::groups().size(), 0.0)
    , m_fields(tables::groups().size())
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(miarowid::ui::spoken::mainWindowName());
    setWindowIcon(miarowid::ui::programIcon());
    setFont(miarowid::ui::sansFont(11));

    buildMenu();
    installKeyHandlers();
    QWidget *const client = buildFrame();
    buildPageControl(client);
    buildNotice(client);
    keepFocusInSightFromNowOn();
}

// The menu bar: Zamknij, Pomoc, O programie and Szukaj.
void TForm1::buildMenu()
{
    auto *menu = new QMenuBar(this);
    menu->setObjectName(QStringLiteral("MainMenu1"));
    menu->setNativeMenuBar(false);
    menu->setAccessibleName(miarowid::ui::spoken::menuName());
    setMenuBar(menu);
    const auto addItem = [menu](const char *name, const QString &caption) {
        QAction *item = menu->addAction(caption);
        item->setObjectName(QLatin1String(name));
        return item;
    };
    connect(addItem("Zamknij1", QStringLiteral("&Zamknij")), &QAction::triggered, this,
        [] { QCoreApplication::quit(); });
    // The menu bar keeps the item that opened a window as its active one, which it reports as
    // focused beside the window's own focus, for as long as the window is open; it lets go first.
    // The window is modal to this one, but runs in the program's one event loop: a loop of its
    // own would hold up whoever pressed the item (a screen reader's "press" waits for its
    // answer) until the window closes.
    const auto openModal = [menu](QDialog *window) {
        menu->setActiveAction(nullptr);
        window->open();
    };
    // Each is made on its first opening: start-up does not pay for windows seldom opened.
    connect(
        addItem("Pomoc1", QStringLiteral("&Pomoc")), &QAction::triggered, this, [this, openModal] {
            if (!m_helpWindow)
                m_helpWindow = new TFormPomoc(this);
            openModal(m_helpWindow);
        });
    connect(addItem("Oprogramie1", QStringLiteral("&O programie")), &QAction::triggered, this,
        [this, openModal] {
            if (!m_aboutWindow)
                m_aboutWindow = new TOForm(this);
            openModal(m_aboutWindow);
        });
    // Ctrl+F from anywhere in the window; a menu bar shows no shortcut, so the caption does.
    QAction *find = addItem("Szukaj1", QStringLiteral("&Szukaj (Ctrl+F)"));
    find->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    find->setShortcutContext(Qt::WindowShortcut);
    connect(find, &QAction::triggered, this, &TForm1::openFindBox);
}

// What the window's keys do besides the fields' own: Alt with the arrows, the keyboard menu and
// the copy of a group.
void TForm1::installKeyHandlers()
{
    new miarowid::ui::LateAltKeys(this);
    new miarowid::ui::KeyboardMenu(this);

    m_groupCopy = new miarowid::ui::GroupCopy(this);
    connect(m_groupCopy, &miarowid::ui::GroupCopy::copyRequested, this, &TForm1::copyGroup);
}

// The client area, of a fixed size, and the sunken panel that fills it; returns the client area.
QWidget *TForm1::buildFrame()
{
    auto *client = new QWidget(this);
    client->setFixedSize(kClientSize);
    setCentralWidget(client);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    m_panel = new QFrame(client);
    m_panel->setObjectName(QStringLiteral("Panel1"));
    m_panel->setGeometry(QRect(QPoint(0, 0), kClientSize));
    m_panel->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    QPalette panelPalette = m_panel->palette();
    panelPalette.setColor(QPalette::Window, kPanelColour);
    m_panel->setPalette(panelPalette);
    m_panel->setAutoFillBackground(true);
    m_panel->setEnabled(false);
    return client;
}

// The page control over the panel, with every tab and the first page's contents.
void TForm1::buildPageControl(QWidget *client)
{
    m_pageControl = new PageControl(client);
    m_pageControl->setObjectName(QStringLiteral("PageControl2"));
    m_pageControl->setGeometry(kPageControlRect);
    // Every tab from the start; the first page's contents before the window is shown, the others
    // right after its first paint (see eventFilter()), before the user can turn to them.
    for (const tables::Page &page : tables::pages()) {
        auto *sheet = new QWidget(m_pageControl);
        sheet->setObjectName(toQString(page.name));
        miarowid::ui::spoken::describePage(sheet, page);
        m_pageControl->addPage(sheet, toQString(page.caption));
    }
    m_pageControl->setCurrentIndex(0);
    buildPage(0);
    // Should a program turn the page before the rest is built, it is built then.
    connect(m_pageControl, &PageControl::currentChanged, this, &TForm1::buildRemainingPages);

    // A screen reader hears the control as the quantities, described by the page shown. The
    // description follows the page from before the control is first described: that makes its
    // accessible interface, which tells of a change of page from the same signal, after this.
    const auto describeShownPage = [pages = m_pageControl](int index) {
        if (const QWidget *page = pages->page(index))
            pages->setAccessibleDescription(miarowid::ui::spoken::tabListDescription(page));
    };
    connect(m_pageControl, &PageControl::currentChanged, m_pageControl, describeShownPage);
    describeShownPage(m_pageControl->currentIndex());
    m_pageControl->setAccessibleName(miarowid::ui::spoken::tabListName());
}

// The copy's notice, on the panel's margin under the pages.
void TForm1::buildNotice(QWidget *client)
{
    m_notice = new miarowid::ui::StatusNotice(client);
    m_notice->setObjectName(QStringLiteral("CopyNotice"));
    m_notice->setGeometry(kPageControlRect.left(), kPageControlRect.bottom() + 1,
        kPageControlRect.width(), kClientSize.height() - kPageControlRect.bottom() - 2);
    m_notice->hide();
    // A page turned from the find box or the menu bar, where the focus stays: the notice names
    // it, for a screen reader, which hears of a page turned only where the tabs have the focus.
    connect(m_pageControl, &PageControl::turnedFromElsewhere, this, [this](int index) {
        if (const QWidget *page = m_pageControl->page(index))
            m_notice->sayBriefly(miarowid::ui::spoken::pageTurned(page), kNoticeMs);
    });
}

void TForm1::keepFocusInSightFromNowOn()
{
    // The focus never rests on a widget no one sees, nor is it dropped with one, while the window
    // is active; see keepFocusInSight(). Looked at once the change is over, not in the middle of
    // it.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        const bool dropped = !now && old && old->window() == this && !old->isVisible();
        if (dropped || (now && now->window() == this))
            QTimer::singleShot(0, this, [this, dropped] { keepFocusInSight(dropped); });
    });
}

TForm1::~TForm1() = default;

double TForm1::baseValue(std::size_t group) const
{
    return group < m_base.size() ? m_base[group] : 0.0;
}

double TForm1::baseValue(std::string_view name) const
{
    const auto groups = tables::groups();
    for (std::size_t g = 0; g < groups.size(); ++g)
        if (groups[g]->baseName == name)
            return m_base[g];
    return 0.0;
}

// The window's first expose is painted and flushed by the toolkit; the other pages are built as
// soon as that returns, within the same event, so that no one finds them missing afterwards.
bool TForm1::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == windowHandle() && event->type() == QEvent::Expose) {
        watched->removeEventFilter(this);
        QCoreApplication::sendEvent(watched, event);
        if (windowHandle()->isExposed())
            buildRemainingPages();
        else
            watched->installEventFilter(this);
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::buildRemainingPages()
{
    if (m_remainingBuilt)
        return;
    m_remainingBuilt = true;
    for (int i = 1; i < m_pageControl->count(); ++i)
        buildPage(i);
}

void TForm1::showEvent(QShowEvent *event)
{
    if (!m_placed) {
        miarowid::ui::centreOnScreen(this);
        m_placed = true;
        if (!m_remainingBuilt)
            windowHandle()->installEventFilter(this);
    }
    QMainWindow::showEvent(event);
}

void TForm1::buildPage(int index)
{
    miarowid::ui::BuiltPage built
        = miarowid::ui::buildPage(m_pageControl->page(index), tables::pages()[std::size_t(index)]);
    for (miarowid::ui::GroupFields &group : built.groups) {
        const std::size_t g = group.group;
        for (std::size_t r = 0; r < group.fields.size(); ++r) {
            connect(group.fields[r], &UnitField::commitRequested, this,
                [this, g, r] { commitField(g, r); });
            m_groupCopy->watch(group.fields[r]);
        }
        m_fields[g] = std::move(group.fields);
    }
    m_pageControl->setMinimumPageHeight(std::max(m_pageControl->minimumPageHeight(), built.bottom));
}

void TForm1::commitField(std::size_t group, std::size_t row)
{
    // Nothing may escape into the event loop: a fault is a value, and an allocation failure is
    // shown like one.
    try {
        const std::vector<UnitField *> &fields = m_fields[group];
        const QByteArray text = fields[row]->text().toUtf8();
        miarowid::CommitOutcome outcome;
        miarowid::CommitField(*tables::groups()[group], row,
            std::string_view(text.constData(), std::size_t(text.size())), outcome);
        if (outcome.fault != miarowid::Fault::None) {
            miarowid::ui::showFault(this, outcome.fault);
            return;
        }
        m_base[group] = outcome.base;
        // A line edit scrolls to its cursor, which setText() leaves at the end: a value wider
        // than its field would show its end and hide its start ("345061648e+290"). Every field
        // rewritten shows its start, but the one the user typed in and committed, whose caret
        // stays after the text, where the typing left off.
        const std::size_t n = std::min(outcome.count, fields.size());
        for (std::size_t i = 0; i < n; ++i) {
            const std::string_view shown = outcome.texts[i].view();
            fields[i]->setText(QString::fromLatin1(shown.data(), qsizetype(shown.size())));
            if (i != row)
                fields[i]->setCursorPosition(0);
        }
    } catch (const std::exception &e) {
        miarowid::ui::showFailure(this, e.what());
    }
}

void TForm1::openFindBox()
{
    // Made on first use: the window's start-up does not pay for it, nor for the search's index.
    if (!m_findBox) {
        m_findBox = new FindBox(centralWidget());
        connect(m_findBox, &FindBox::unitChosen, this, &TForm1::goToUnit);
    }
    QWidget *focus = QApplication::focusWidget();
    // Over the page shown, below the tabs, which stay in sight.
    const int top = m_pageControl->geometry().top() + m_pageControl->pageArea().top() + 8;
    m_findBox->open(focus && isAncestorOf(focus) ? focus : nullptr, top);
}

// The unit's page in front, the focus in its field and its text selected, so that typing
// replaces it.
void TForm1::goToUnit(std::size_t group, std::size_t row)
{
    buildRemainingPages();
    if (group >= m_fields.size() || row >= m_fields[group].size())
        return;
    UnitField *field = m_fields[group][row];
    for (int i = 0; i < m_pageControl->count(); ++i)
        if (m_pageControl->page(i)->isAncestorOf(field))
            m_pageControl->setCurrentIndex(i);
    field->setFocus(Qt::OtherFocusReason);
    field->selectAll();
}

// The group on the clipboard, and the notice saying so; or saying that it is not there, when the
// clipboard could not be taken (an X server gives it to another program whose claim is later).
void TForm1::copyGroup(const UnitField *field)
{
    for (std::size_t g = 0; g < m_fields.size(); ++g) {
        const std::vector<UnitField *> &fields = m_fields[g];
        if (std::find(fields.begin(), fields.end(), field) == fields.end())
            continue;
        const miarowid::QuantityGroup &group = *tables::groups()[g];
        const QString text = miarowid::ui::groupText(tables::pageOf(group), group, fields);
        QClipboard *clipboard = QGuiApplication::clipboard();
        clipboard->setText(text);
        // A platform that never says it owns the clipboard holds it in the program, and reads
        // it back as it was set.
        const bool copied = clipboard->ownsClipboard() || clipboard->text() == text;
        namespace spoken = miarowid::ui::spoken;
        m_notice->sayBriefly(
            copied ? spoken::copied(int(text.count(QLatin1Char('\n')))) : spoken::notCopied(),
            kNoticeMs);
        return;
    }
}

// The focus left on a widget no one sees (a field of a page turned away from while the menu bar
// held the keyboard, which gives it back there), or on nothing at all, goes to the tabs, which
// name the page shown and mark the focus: a keyboard user is never left with no way on but Tab.
// A focus dropped with a widget that was hidden is taken up there too; a focus cleared on purpose
// is left so.
void TForm1::keepFocusInSight(bool dropped)
{
    if (!isActiveWindow())
        return;
    const QWidget *focus = QApplication::focusWidget();
    const bool lost = focus ? focus->window() == this && !focus->isVisible() : dropped;
    if (lost)
        m_pageControl->setFocus(Qt::OtherFocusReason);
}
