// The main window. Its pages are built by one generic builder that walks the page and group
// tables, so that a new unit or a new page needs a table line and nothing here; one handler,
// bound per field to its row, serves every unit field.
#include "miarowid.h"

#include "accessibility.h"
#include "application.h"
#include "oprog.h"
#include "page_control.h"
#include "pomoc.h"
#include "text.h"
#include "unit_field.h"

#include "commit.h"
#include "tables.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QHash>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QWindow>

#include <algorithm>
#include <exception>
#include <limits>

namespace tables = miarowid::tables;

namespace {

constexpr QSize kClientSize(569, 369);
constexpr QRect kPageControlRect(19, 21, 531, 329);
constexpr int kFieldHeight = 21;
const QColor kPanelColour(0, 255, 255); // aqua

using miarowid::ui::toQString;

// A superscript or subscript sits over the gap of two spaces that its caption leaves, measured in
// the fonts in use, so that it stays in its gap whatever the font's widths. Vertically it keeps
// its offset from the caption's top.
QPoint decorationPlace(const tables::Decoration &decoration, const QLabel *mark,
    const QLabel *caption, const miarowid::Point captionAt)
{
    QPoint place(decoration.at.x, decoration.at.y);
    if (!caption)
        return place;
    const QString text = caption->text();
    const qsizetype gap = text.lastIndexOf(QLatin1String("  "));
    if (gap < 0)
        return place;
    const QFontMetrics metrics(caption->font());
    const int gapLeft = metrics.horizontalAdvance(text.left(gap));
    const int gapWidth = metrics.horizontalAdvance(text.left(gap + 2)) - gapLeft;
    place.setX(
        caption->x() + caption->contentsRect().left() + gapLeft + (gapWidth - mark->width()) / 2);
    place.setY(caption->y() + decoration.at.y - captionAt.y);
    return place;
}

// A caption that would run into the label or field to its right is condensed until it leaves a
// space's width before it. With the usual fonts only the longest captions of the narrowest
// columns need this, and only by a few per cent.
void condenseCrowdedCaptions(const QList<QLabel *> &captions, const QList<QWidget *> &neighbours)
{
    constexpr int kGap = 3;
    constexpr int kNarrowest = 80; // per cent
    for (QLabel *caption : captions) {
        const QRect box = caption->geometry();
        int right = std::numeric_limits<int>::max();
        for (const QWidget *other : neighbours) {
            const QRect o = other->geometry();
            if (other != caption && o.left() > box.left() && o.top() <= box.bottom()
                && box.top() <= o.bottom())
                right = std::min(right, o.left());
        }
        if (right == std::numeric_limits<int>::max())
            continue;
        const int room = right - box.left() - kGap;
        QFont font = caption->font();
        for (int stretch = 99;
             stretch >= kNarrowest && QFontMetrics(font).horizontalAdvance(caption->text()) > room;
             --stretch)
            font.setStretch(stretch);
        if (font != caption->font()) {
            caption->setFont(font);
            caption->adjustSize();
        }
    }
}

} // namespace

TForm1::TForm1(QWidget *parent)
    : QMainWindow(parent,
        Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
            | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
    , m_base(tables::groups().size(), 0.0)
    , m_fields(tables::groups().size())
{
    using miarowid::ui::kApplicationTitle;
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(kApplicationTitle);
    setWindowIcon(miarowid::ui::programIcon());
    setFont(miarowid::ui::sansFont(11));

    auto *menu = new QMenuBar(this);
    menu->setObjectName(QStringLiteral("MainMenu1"));
    menu->setNativeMenuBar(false);
    setMenuBar(menu);
    const auto addItem = [menu](const char *name, const QString &caption) {
        QAction *item = menu->addAction(caption);
        item->setObjectName(QLatin1String(name));
        return item;
    };
    connect(addItem("Zamknij1", QStringLiteral("&Zamknij")), &QAction::triggered, this,
        [] { QCoreApplication::quit(); });
    connect(addItem("Pomoc1", QStringLiteral("&Pomoc")), &QAction::triggered, this, [this] {
        if (m_helpWindow)
            m_helpWindow->exec();
    });
    connect(
        addItem("Oprogramie1", QStringLiteral("&O programie")), &QAction::triggered, this, [this] {
            if (m_aboutWindow)
                m_aboutWindow->exec();
        });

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

    m_pageControl = new PageControl(client);
    m_pageControl->setObjectName(QStringLiteral("PageControl2"));
    m_pageControl->setGeometry(kPageControlRect);
    // Every tab from the start; the first page's contents before the window is shown, the others
    // right after its first paint (see eventFilter()), before the user can turn to them.
    for (const tables::Page &page : tables::pages()) {
        auto *sheet = new QWidget(m_pageControl);
        sheet->setObjectName(toQString(page.name));
        miarowid::ui::describePage(sheet, page);
        m_pageControl->addPage(sheet, toQString(page.caption));
    }
    m_pageControl->setCurrentIndex(0);
    buildPage(0);
    // Should a program turn the page before the rest is built, it is built then.
    connect(m_pageControl, &PageControl::currentChanged, this, &TForm1::buildRemainingPages);
}

TForm1::~TForm1() = default;

void TForm1::setAboutWindow(TOForm *window)
{
    m_aboutWindow = window;
}

void TForm1::setHelpWindow(TFormPomoc *window)
{
    m_helpWindow = window;
}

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
    const tables::Page &page = tables::pages()[std::size_t(index)];
    QWidget *sheet = m_pageControl->page(index);

    struct Caption
    {
        QLabel *label;
        miarowid::Point at;
    };
    QHash<QString, Caption> captions;
    QList<QLabel *> labels;
    QList<QWidget *> rowWidgets;

    const auto groups = tables::groups();
    for (const miarowid::QuantityGroup *group : page.groups) {
        const auto found = std::find(groups.begin(), groups.end(), group);
        if (found == groups.end())
            continue;
        const std::size_t g = std::size_t(found - groups.begin());
        for (std::size_t r = 0; r < group->rows.size(); ++r) {
            const miarowid::UnitRow &row = group->rows[r];
            const QString name = toQString(row.field);

            auto *label = new QLabel(toQString(row.caption), sheet);
            label->setObjectName(
                row.labelName.empty() ? QStringLiteral("label_") + name : toQString(row.labelName));
            label->setTextFormat(Qt::PlainText);
            label->move(row.labelAt.x, row.labelAt.y);
            label->adjustSize();
            if (!row.hint.empty())
                label->setToolTip(toQString(row.hint));
            captions.insert(name, { label, row.labelAt });
            labels.append(label);
            rowWidgets.append(label);

            auto *field = new UnitField(sheet);
            field->setObjectName(name);
            field->setGeometry(row.fieldAt.x, row.fieldAt.y, row.width, kFieldHeight);
            m_fields[g].push_back(field);
            rowWidgets.append(field);
            miarowid::ui::describeField(label, field, row, page);
            connect(field, &UnitField::commitRequested, this, [this, g, r] { commitField(g, r); });
        }
    }

    // Before the marks are placed: they are measured in their caption's final font.
    condenseCrowdedCaptions(labels, rowWidgets);

    for (const tables::Decoration &decoration : page.decorations) {
        switch (decoration.kind) {
        case tables::DecorationKind::Superscript:
        case tables::DecorationKind::Subscript: {
            auto *mark = new QLabel(toQString(decoration.text), sheet);
            mark->setObjectName(toQString(decoration.name));
            mark->setTextFormat(Qt::PlainText);
            mark->setFont(miarowid::ui::serifFont(9));
            mark->setAutoFillBackground(decoration.opaque);
            mark->adjustSize();
            const auto caption = captions.constFind(toQString(decoration.ofField));
            mark->move(caption == captions.constEnd()
                    ? QPoint(decoration.at.x, decoration.at.y)
                    : decorationPlace(decoration, mark, caption->label, caption->at));
            break;
        }
        case tables::DecorationKind::Heading: {
            auto *heading = new QLabel(toQString(decoration.text), sheet);
            heading->setObjectName(toQString(decoration.name));
            heading->setTextFormat(Qt::PlainText);
            QFont bold = heading->font();
            bold.setBold(true);
            heading->setFont(bold);
            heading->move(decoration.at.x, decoration.at.y);
            heading->adjustSize();
            break;
        }
        case tables::DecorationKind::Bevel: {
            auto *bevel = new QFrame(sheet);
            bevel->setObjectName(toQString(decoration.name));
            bevel->setFrameStyle(QFrame::Box | QFrame::Sunken);
            bevel->setGeometry(
                decoration.at.x, decoration.at.y, decoration.width, decoration.height);
            break;
        }
        }
    }

    if (auto *mach = sheet->findChild<QLabel *>(QStringLiteral("Label106")))
        mach->setToolTip(QStringLiteral("określa ile razy dana prędkość\n"
                                        "jest większa od szybkości dźwięku\n"
                                        "(prędkość dźwięku w powietrzu = ok. 330 m/s)"));

    // Every page must show its lowest field and caption whole (the bevels may run off the page).
    int lowest = m_pageControl->minimumPageHeight();
    for (const QWidget *w : sheet->findChildren<QWidget *>())
        if (qobject_cast<const QLabel *>(w) || qobject_cast<const UnitField *>(w))
            lowest = std::max(lowest, w->geometry().bottom() + 1);
    m_pageControl->setMinimumPageHeight(lowest);

    // A page already on screen shows what was added to it only when told to.
    if (sheet->isVisible())
        for (QWidget *w : sheet->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            w->show();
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
            std::string_view(text.constData(), std::size_t(text.size())), m_base[group], outcome);
        if (outcome.fault != miarowid::Fault::None) {
            miarowid::ui::showFault(this, outcome.fault);
            return;
        }
        m_base[group] = outcome.base;
        const std::size_t n = std::min(outcome.count, fields.size());
        for (std::size_t i = 0; i < n; ++i) {
            const std::string_view shown = outcome.texts[i].view();
            fields[i]->setText(QString::fromLatin1(shown.data(), qsizetype(shown.size())));
        }
    } catch (const std::exception &e) {
        miarowid::ui::showFailure(this, e.what());
    }
}
