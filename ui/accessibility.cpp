// Accessible names and descriptions, derived from the page tables. A caption's gap is filled with
// the mark drawn over it, so that a gap under a small "2" is heard as "²", not as nothing and a
// stray "2" elsewhere on the page.
#include "accessibility.h"

#include "application.h"
#include "miarowid.h"
#include "oprog.h"
#include "page_control.h"
#include "pomoc.h"
#include "text.h"

#include "tables.h"
#include "unit_row.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>

namespace tables = miarowid::tables;

namespace miarowid::ui {

namespace {

// The Unicode superscript or subscript form of a digit or sign, or a null character.
QChar raised(QChar c, bool subscript)
{
    static constexpr char16_t kSuper[] = u"⁰¹²³⁴⁵⁶⁷⁸⁹";
    static constexpr char16_t kSub[] = u"₀₁₂₃₄₅₆₇₈₉";
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
        return QChar((subscript ? kSub : kSuper)[c.unicode() - u'0']);
    if (c == QLatin1Char('+'))
        return QChar(subscript ? u'₊' : u'⁺');
    if (c == QLatin1Char('-'))
        return QChar(subscript ? u'₋' : u'⁻');
    return {};
}

// Digits and signs are raised or lowered; a mark with anything else (a letter) is written as it
// stands: a screen reader reads a plain letter plainly, a modifier letter often not at all.
QString markText(const tables::Decoration &mark)
{
    const QString text = toQString(mark.text);
    QString shown;
    for (const QChar c : text) {
        const QChar r = raised(c, mark.kind == tables::DecorationKind::Subscript);
        if (r.isNull())
            return text;
        shown += r;
    }
    return shown;
}

// Keeps a field's description equal to its buddy label's hint, whenever the hint is set.
class HintFollower : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ToolTipChange) {
            if (auto *label = qobject_cast<QLabel *>(watched); label && label->buddy())
                label->buddy()->setAccessibleDescription(label->toolTip());
        }
        return QObject::eventFilter(watched, event);
    }
};

QObject *hintFollower()
{
    static QPointer<HintFollower> follower;
    if (!follower)
        follower = new HintFollower(QCoreApplication::instance());
    return follower;
}

} // namespace

QString readableCaption(const UnitRow &row, std::span<const tables::Decoration> decorations)
{
    QString caption = toQString(row.caption);
    for (const tables::Decoration &d : decorations) {
        if (d.ofField != row.field
            || (d.kind != tables::DecorationKind::Superscript
                && d.kind != tables::DecorationKind::Subscript))
            continue;
        const qsizetype gap = caption.lastIndexOf(QLatin1String("  "));
        if (gap >= 0)
            caption.replace(gap, 2, markText(d));
        break;
    }
    static const QRegularExpression trailingColon(QStringLiteral("\\s*:\\s*$"));
    caption.remove(trailingColon);
    return caption.simplified();
}

bool isDecorationMark(const QObject *object)
{
    // "TabSheet2/Label55": the page's object name and the mark's.
    static const QSet<QString> marks = [] {
        QSet<QString> names;
        for (const tables::Page &page : tables::pages())
            for (const tables::Decoration &d : page.decorations)
                if (d.kind == tables::DecorationKind::Superscript
                    || d.kind == tables::DecorationKind::Subscript)
                    names.insert(toQString(page.name) + QLatin1Char('/') + toQString(d.name));
        return names;
    }();
    const auto *label = qobject_cast<const QLabel *>(object);
    const QObject *page = label ? label->parent() : nullptr;
    return page && !label->objectName().isEmpty()
        && marks.contains(page->objectName() + QLatin1Char('/') + label->objectName());
}

void describeField(QLabel *label, QLineEdit *field, const UnitRow &row, const tables::Page &page)
{
    const QString name = readableCaption(row, page.decorations);
    label->setBuddy(field);
    label->setAccessibleName(name);
    field->setAccessibleName(name);
    if (!row.hint.empty())
        field->setAccessibleDescription(toQString(row.hint));
    label->installEventFilter(hintFollower());
}

void describePage(QWidget *sheet, const tables::Page &page)
{
    sheet->setAccessibleName(toQString(page.caption).trimmed());
}

void describeWindows(const Windows &windows)
{
    if (TForm1 *form = windows.form1.get()) {
        if (PageControl *pages = form->pageControl()) {
            pages->setAccessibleName(QStringLiteral("Wielkości"));
            const auto follow = [pages](int index) {
                if (const QWidget *page = pages->page(index))
                    pages->setAccessibleDescription(page->accessibleName());
            };
            follow(pages->currentIndex());
            QObject::connect(pages, &PageControl::currentChanged, pages, follow);
        }
        if (QMenuBar *menu = form->menuBar())
            menu->setAccessibleName(QStringLiteral("Menu główne"));
    }
    if (windows.formPomoc) {
        if (auto *memo = windows.formPomoc->findChild<QPlainTextEdit *>(QStringLiteral("Memo1")))
            memo->setAccessibleName(QStringLiteral("Tekst pomocy"));
    }
    if (windows.oForm) {
        if (auto *icon = windows.oForm->findChild<QLabel *>(QStringLiteral("Image1")))
            icon->setAccessibleName(QStringLiteral("Ikona programu Miarowid"));
    }
}

} // namespace miarowid::ui
