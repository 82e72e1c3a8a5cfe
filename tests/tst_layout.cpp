// The pages as laid out on this machine, in the fonts actually in use: every field and caption
// inside its page, nothing overlapping, every small exponent in its caption's gap.
#include "table_support.h"
#include "ui_support.h"

#include "caption_gap.h"
#include "page_control.h"
#include "tables.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QSet>

using miarowid::ui::PageControl;
using miarowid::ui::UnitField;

namespace tables = miarowid::tables;
using miarowid::testing::addPageRows;
using miarowid::testing::toQString;

namespace {

// Builds the failure text the checks below share. A widget's geometry is relative to its parent,
// so a direct child of a page is reported in page coordinates: a field f at 10,20 reads "f at
// 10,20 50x21".
QString describe(const QWidget *w)
{
    const QRect r = w->geometry();
    return QStringLiteral("%1 at %2,%3 %4x%5")
        .arg(w->objectName())
        .arg(r.x())
        .arg(r.y())
        .arg(r.width())
        .arg(r.height());
}

} // namespace

// Qt Test runs each slot that has a _data partner once per row that partner adds, and the row's
// index column picks the page. The windows are built once and shared by every test.
class TestLayout : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { m_windows = uitest::startUp(); }
    void cleanupTestCase() { m_windows = {}; }

    // Checks both directions: each table row must find its field, and the final count catches a
    // field on the form that no row describes. With 40 rows and 41 fields every lookup passes, but
    // the last comparison fails.
    void everyFieldReachableByName()
    {
        // The field names are unique across all pages by the tables' compile-time checks.
        std::size_t rows = 0;
        for (const tables::Page &page : tables::pages())
            for (const miarowid::QuantityGroup *group : page.groups)
                for (const miarowid::UnitRow &row : group->rows) {
                    ++rows;
                    QVERIFY2(
                        uitest::field(*m_windows.form1, toQString(row.field)), row.field.data());
                }
        QCOMPARE(std::size_t(m_windows.form1->findChildren<UnitField *>().size()), rows);
    }

    void fieldsAndCaptionsInsideTheirPage_data() { addPageRows("index"); }
    void fieldsAndCaptionsInsideTheirPage()
    {
        QFETCH(int, index);
        const tables::Page &page = tables::pages()[std::size_t(index)];
        PageControl *pages = m_windows.form1->pageControl();
        // The page has to be current before isVisible() is asked below, because a widget on a
        // hidden page reports itself as not visible.
        pages->setCurrentIndex(index);
        QWidget *sheet = pages->page(index);
        QCOMPARE(sheet->objectName(), toQString(page.name));
        // Ties the sheet to the area the control really offers, so that the containment checks
        // against sheet->rect() measure usable space.
        QCOMPARE(sheet->size(), pages->pageArea().size());

        for (const miarowid::QuantityGroup *group : page.groups) {
            for (const miarowid::UnitRow &row : group->rows) {
                // Searching from the sheet rather than the form also proves that the field sits on
                // its own page.
                const UnitField *f = sheet->findChild<UnitField *>(toQString(row.field));
                QVERIFY2(f, row.field.data());
                // The table gives position and width; the height is 21 pixels for every field,
                // whatever the font.
                QCOMPARE(f->geometry(), QRect(row.fieldAt.x, row.fieldAt.y, row.width, 21));
                QVERIFY2(sheet->rect().contains(f->geometry()), qPrintable(describe(f)));
                QVERIFY(f->isVisible());
            }
        }
        for (const QLabel *label : sheet->findChildren<QLabel *>()) {
            QVERIFY2(sheet->rect().contains(label->geometry()), qPrintable(describe(label)));
            const QFontMetrics fm(label->font());
            // Lying inside the page is not enough, since a label narrower than its text would cut
            // it off. A 60 pixel label whose text needs 62 in the current font fails here.
            QVERIFY2(
                label->width() >= fm.horizontalAdvance(label->text()), qPrintable(describe(label)));
            QVERIFY2(label->height() >= fm.height(), qPrintable(describe(label)));
        }
    }

    // Captions, fields and headings keep at least a pixel between them; the exponents are meant
    // to sit inside their captions and are checked below.
    void nothingOverlaps_data() { addPageRows("index"); }
    void nothingOverlaps()
    {
        const auto [page, sheet] = pageOfRow();
        // Names of the decorations left out of the overlap test: small marks lie on their captions
        // on purpose, and bevels are left out as well.
        QSet<QString> marks;
        for (const tables::Decoration &d : page.decorations)
            if (d.kind == tables::DecorationKind::Superscript
                || d.kind == tables::DecorationKind::Subscript
                || d.kind == tables::DecorationKind::Bevel)
                marks.insert(toQString(d.name));

        QList<QWidget *> items;
        // Only direct children share the sheet's coordinates. Deeper descendants have geometry
        // relative to their own parent and would give false overlaps.
        for (QWidget *w : sheet->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (!marks.contains(w->objectName()))
                items.append(w);
        // Starting j at i + 1 compares each pair once and no item with itself. Widening one
        // rectangle by a pixel on both sides demands a horizontal gap: an item at x 10, width 20,
        // covers 10 to 29, so a neighbour on the same rows fails at 30 and passes at 31. Items
        // stacked vertically may touch.
        for (qsizetype i = 0; i < items.size(); ++i)
            for (qsizetype j = i + 1; j < items.size(); ++j)
                QVERIFY2(
                    !items[i]->geometry().adjusted(-1, 0, 1, 0).intersects(items[j]->geometry()),
                    qPrintable(describe(items[i]) + " touches " + describe(items[j])));
    }

    void marksSitInTheirGaps_data() { addPageRows("index"); }
    void marksSitInTheirGaps()
    {
        const auto [page, sheet] = pageOfRow();
        for (const tables::Decoration &d : page.decorations) {
            const bool super = d.kind == tables::DecorationKind::Superscript;
            if (!super && d.kind != tables::DecorationKind::Subscript)
                continue;
            const auto *mark = sheet->findChild<QLabel *>(toQString(d.name));
            QVERIFY2(mark, d.name.data());
            QCOMPARE(mark->text(), toQString(d.text));
            QCOMPARE(mark->autoFillBackground(), d.opaque);
            const auto found = tables::findRow(d.ofField);
            QVERIFY2(found, d.ofField.data());
            const miarowid::UnitRow *row = found->unit;
            QLabel *caption = nullptr;
            // The caption label is found by its text, not by an object name; if several labels
            // match, the last one is used.
            for (QLabel *l : sheet->findChildren<QLabel *>())
                if (l->text() == toQString(row->caption))
                    caption = l;
            QVERIFY(caption);

            const QString text = caption->text();
            const std::size_t at = tables::captionGap(row->caption);
            QVERIFY2(at != std::string_view::npos, qPrintable(text));
            // The offset counts bytes of the table's text, so the cut is made there, before
            // conversion to QString.
            const QString beforeGap = toQString(row->caption.substr(0, at));
            const QFontMetrics fm(caption->font());
            // The gap is measured in the caption's real font, from the end of the text before it
            // to two spaces further on.
            const int gapLeft = caption->x() + fm.horizontalAdvance(beforeGap);
            const int gapRight
                = caption->x() + fm.horizontalAdvance(beforeGap + QLatin1String("  "));
            const QString where = describe(mark)
                + QStringLiteral(", gap %1..%2 of \"%3\"").arg(gapLeft).arg(gapRight).arg(text);
            // Allows one pixel of slack on the left and an inclusive right edge. For a gap of
            // 130..138, a mark at x 129 with width 10 ends at 138 and passes; with width 11 it
            // fails.
            QVERIFY2(mark->x() >= gapLeft - 1 && mark->geometry().right() < gapRight + 1,
                qPrintable(where));
            const QRect c = caption->geometry();
            const QRect m = mark->geometry();
            // The mark and caption must share at least one pixel row. As y grows downwards, a
            // superscript's centre then has the smaller y and a subscript's the larger.
            QVERIFY2(m.top() <= c.bottom() && c.top() <= m.bottom(), qPrintable(where));
            if (super)
                QVERIFY2(m.center().y() < c.center().y(), qPrintable(where));
            else
                QVERIFY2(m.center().y() > c.center().y(), qPrintable(where));
        }
    }

    // Every small mark is legible: its ink (pixels darker than mid-grey) spans at least seven
    // rows and reaches near black. A two-storey "g" at nine pixels, as Liberation Serif draws it,
    // is a grey smudge six rows high that reads as "8".
    void marksLegible_data() { addPageRows("index"); }
    void marksLegible()
    {
        const auto [page, sheet] = pageOfRow();
        for (const tables::Decoration &d : page.decorations) {
            if (d.kind != tables::DecorationKind::Superscript
                && d.kind != tables::DecorationKind::Subscript)
                continue;
            auto *mark = sheet->findChild<QLabel *>(toQString(d.name));
            QVERIFY2(mark, d.name.data());
            const QImage image = mark->grab().toImage();
            // The start values make a mark without ink fail: at height 12 the span is -1 - 12 + 1
            // = -12 rows, well below seven.
            int top = image.height();
            int bottom = -1;
            int darkest = 255;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    const int grey = qGray(image.pixel(x, y));
                    darkest = std::min(darkest, grey);
                    if (grey < 128) {
                        top = std::min(top, y);
                        bottom = std::max(bottom, y);
                    }
                }
            }
            // QFontInfo names the family actually in use, which may differ from the one requested.
            const QString what
                = QStringLiteral("%1 \"%2\" in %3: ink %4 rows, darkest %5")
                      .arg(mark->objectName(), mark->text(), QFontInfo(mark->font()).family())
                      .arg(bottom - top + 1)
                      .arg(darkest);
            // The span runs from the first inked row to the last, blank rows between included: top
            // 2 and bottom 8 give 7 and pass.
            QVERIFY2(bottom - top + 1 >= 7 && darkest < 40, qPrintable(what));
        }
    }

    // A bevel shows as a sunken groove on the page: a line darker than the page above a white
    // one, not a hairline whose highlight vanishes on the light page.
    void bevelsAreGrooves_data() { addPageRows("index"); }
    void bevelsAreGrooves()
    {
        const auto [page, sheet] = pageOfRow();
        const int pageGrey = qGray(sheet->palette().color(QPalette::Window).rgb());
        for (const tables::Decoration &d : page.decorations) {
            if (d.kind != tables::DecorationKind::Bevel)
                continue;
            auto *bevel = sheet->findChild<QFrame *>(toQString(d.name));
            QVERIFY2(bevel, d.name.data());
            const QImage image = bevel->grab().toImage();
            // Sampling the middle column keeps the frame's left and right edges out of the
            // reading; the top row then gives the shadow and the bottom row the highlight.
            const int x = image.width() / 2;
            const int shadow = qGray(image.pixel(x, 0));
            const int highlight = qGray(image.pixel(x, image.height() - 1));
            const QString what = QStringLiteral("%1: page %2, shadow %3, highlight %4")
                                     .arg(bevel->objectName())
                                     .arg(pageGrey)
                                     .arg(shadow)
                                     .arg(highlight);
            // With a page grey of 240 the shadow must be below 180. If it is 170, the highlight
            // must be above 250, not merely as light as the page.
            QVERIFY2(shadow < pageGrey - 60, qPrintable(what));
            QVERIFY2(highlight >= pageGrey && highlight > shadow + 80, qPrintable(what));
            // In a two-row bevel, row 1 is the highlight itself, so the row between is tested only
            // when the bevel is taller.
            if (image.height() > 2) {
                const int floor = qGray(image.pixel(x, 1));
                QVERIFY2(floor < highlight - 20 && floor > shadow, qPrintable(what));
            }
        }
    }

    void headingsAndBevels_data() { addPageRows("index"); }
    void headingsAndBevels()
    {
        const auto [page, sheet] = pageOfRow();
        for (const tables::Decoration &d : page.decorations) {
            if (d.kind == tables::DecorationKind::Heading) {
                const auto *heading = sheet->findChild<QLabel *>(toQString(d.name));
                QVERIFY2(heading, d.name.data());
                QCOMPARE(heading->text(), toQString(d.text));
                QVERIFY(heading->font().bold());
                QCOMPARE(heading->font().pixelSize(), m_windows.form1->font().pixelSize());
                // Only a heading's position is compared, while a bevel must match its whole table
                // rectangle.
                QCOMPARE(heading->pos(), QPoint(d.at.x, d.at.y));
            } else if (d.kind == tables::DecorationKind::Bevel) {
                const auto *bevel = sheet->findChild<QFrame *>(toQString(d.name));
                QVERIFY2(bevel, d.name.data());
                QCOMPARE(bevel->frameShape(), QFrame::Box);
                QCOMPARE(bevel->frameShadow(), QFrame::Sunken);
                QCOMPARE(bevel->geometry(), QRect(d.at.x, d.at.y, d.width, d.height));
            }
        }
    }

private:
    // The page of the current data row: its table and its widget.
    std::pair<const tables::Page &, QWidget *> pageOfRow()
    {
        // QFETCH reads the running test's data row, so only tests whose _data function adds an
        // index column can call this. The pair holds a reference to the table page, not a copy.
        QFETCH(int, index);
        return { tables::pages()[std::size_t(index)], m_windows.form1->pageControl()->page(index) };
    }

    // Filled by initTestCase() before any test uses it. Tests should fetch their page by index,
    // because the current page is whatever an earlier one selected.
    miarowid::ui::Windows m_windows;
};

// Creates the application object before the test object, so widgets can be built in
// initTestCase(). The moc include that follows is needed because the Q_OBJECT class is defined in
// a source file.
QTEST_MAIN(TestLayout)
#include "tst_layout.moc"
