// The tables driven through CommitField: the worked conversions of every group, a guard against
// mistyped constants, the temperature rules, the pages and their decorations. No widgets.
// This is also the one place that holds the tables' counts and captions against what the program
// must show: the rows of each group (kGroups, 130 in all), the groups and tabs of the ten pages;
// every other count is derived from these, and the other tests walk the tables instead of
// restating them. What the compiler checks of the tables (table_checks.h) is not tested again here.
#include "caption_gap.h"
#include "commit.h"
#include "double_bits.h"
#include "number_text.h"
#include "table_support.h"
#include "tables.h"

#include <QStringList>
#include <QTest>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>

using namespace miarowid;
using miarowid::testing::rowIn;
using miarowid::testing::toQString;

namespace {

std::string utf8(const QString &s)
{
    return s.toStdString();
}

// The rectangle of a unit field on its page.
struct Rect
{
    int x, y, w, h;
    bool intersects(const Rect &o) const
    {
        return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
    }
};

Rect fieldRect(const UnitRow &r)
{
    return { r.fieldAt.x, r.fieldAt.y, r.width, 21 };
}

// The twelve groups in the declaration order of their base values, each with its base row and
// its number of rows: the one hand-kept count of the units. A new unit raises one count here; a
// new group adds one line.
struct ExpectedGroup
{
    const char *group;
    const char *baseName;
    const char *baseRow;
    std::size_t rows;
};
constexpr ExpectedGroup kGroups[] = {
    { "temperature", "FTemperature", "TempC", 4 },
    { "length", "FLength", "metr", 28 },
    { "area", "FArea", "metr2", 13 },
    { "volume", "FVolume", "metr3", 25 },
    { "angle", "FAngle", "radiany", 6 },
    { "time", "FTime", "sekunda", 6 },
    { "speed", "FSpeed", "mnas", 5 },
    { "pressure", "FPressure", "paskal", 9 },
    { "mass", "FMass", "kilogram", 20 },
    { "force", "FForce", "niuton", 3 },
    { "energy", "FEnergy", "dzul", 6 },
    { "power", "FPower", "wat", 5 },
};

std::size_t expectedRows(const QString &group)
{
    for (const ExpectedGroup &c : kGroups)
        if (group == QLatin1String(c.group))
            return c.rows;
    qFatal("no row count for %s", qPrintable(group));
}

const tables::Page *pageNamed(const char *name)
{
    for (const tables::Page &p : tables::pages())
        if (p.name == name)
            return &p;
    return nullptr;
}

} // namespace

class TablesTest : public QObject
{
    Q_OBJECT

private slots:
    void workedExamples_data();
    void workedExamples();
    void captionGap_data();
    void captionGap();
    void transcriptionGuard();
    void groupsInDeclarationOrder();
    void pagesInTabOrder();
    void marksAndNamedLabels();
    void fieldsDoNotOverlap();
    void twoFactorRowsMultiplyInOrder();
    void temperature_data();
    void temperature();
    void temperatureNotANumber();
    void forceWorkPowerAreIndependent();
};

// The worked examples (table_support.h); expected texts are "field=text", "*=text" for every
// field of the group.
void TablesTest::workedExamples_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<double>("base");

    for (const testing::WorkedExample &e : testing::workedExamples())
        QTest::newRow(qPrintable(e.name)) << e.group << e.field << e.typed << e.expected << e.base;
}

void TablesTest::workedExamples()
{
    QFETCH(QString, group);
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    QFETCH(double, base);

    const auto at = tables::findRow(utf8(field));
    QVERIFY2(at, qPrintable(field));
    const QuantityGroup *g = at->quantity;
    QCOMPARE(toQString(g->name), group);

    const CommitOutcome out = CommitField(*g, at->row, utf8(text));
    QCOMPARE(out.fault, Fault::None);
    QCOMPARE(out.count, g->rows.size());
    if (!std::isnan(base))
        COMPARE_BITS(out.base, base);

    for (const testing::ExpectedText &e : testing::expandExpected(*g, expected)) {
        QVERIFY2(e.row < out.count, qPrintable(e.field));
        QCOMPARE(toQString(out.texts[e.row].view()), e.text);
    }
}

// A mark sits in its caption's last run of two spaces: a caption may keep spaces of its own before
// it, and a run of three holds the gap in its last two. Offsets are in bytes of UTF-8.
void TablesTest::captionGap_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("gap"); // -1: none

    QTest::newRow("square") << "metr kw. [m  ] :" << 11;
    QTest::newRow("three spaces before the gap") << "metr   [m  ] :" << 9;
    QTest::newRow("Polish letter before the gap") << "metry sł. wody (mH  O) :" << 19;
    QTest::newRow("the gap alone in brackets") << "grad [  ] :" << 6;
    QTest::newRow("leading and trailing spaces") << "    Długość   " << 15;
    QTest::newRow("a run of three") << "a   b" << 2;
    QTest::newRow("only the gap") << "  " << 0;
    QTest::newRow("single spaces") << "Kąt płaski" << -1;
    QTest::newRow("empty") << "" << -1;
}

void TablesTest::captionGap()
{
    QFETCH(QString, caption);
    QFETCH(int, gap);
    const std::string text = utf8(caption);
    const std::size_t at = tables::captionGap(text);
    QCOMPARE(at == std::string_view::npos ? -1 : int(at), gap);
}

// A mistyped digit in a factor breaks toBase x fromBase = 1 at once; the shown values would
// otherwise drift unnoticed in their last digits.
void TablesTest::transcriptionGuard()
{
    const auto groups = tables::groups();
    QCOMPARE(groups.size(), std::size(kGroups));

    std::size_t k = 0;
    for (const QuantityGroup *g : groups) {
        const QString gname = toQString(g->name);
        QCOMPARE(gname, QString(kGroups[k].group));
        QCOMPARE(g->rows.size(), kGroups[k++].rows);

        for (const UnitRow &r : g->rows) {
            const QString where = gname + "/" + toQString(r.field);
            if (r.base)
                continue;
            const long double product = static_cast<long double>(r.toBase) * r.toBase2 * r.fromBase;
            const long double error = std::fabs(product - 1.0L) / DBL_EPSILON;
            QVERIFY2(
                error <= 2.0L, qPrintable(where + QString(" is %1 ulps off").arg(double(error))));
            QVERIFY2(!r.caption.empty(), qPrintable(where));
            QVERIFY2((r.toOffset == 0.0 && r.fromOffset == 0.0) || g == &tables::temperature,
                qPrintable(where));
        }
    }
}

void TablesTest::groupsInDeclarationOrder()
{
    const auto all = tables::groups();
    QCOMPARE(all.size(), std::size(kGroups));
    for (std::size_t i = 0; i < all.size(); ++i) {
        const QuantityGroup &g = *all[i];
        const char *baseRow = kGroups[i].baseRow;
        QCOMPARE(toQString(g.name), QString(kGroups[i].group));
        QCOMPARE(toQString(g.baseName), QString(kGroups[i].baseName));
        QCOMPARE(g.place, int(i));
        const bool isTemperature = i == 0;
        QCOMPARE(g.precision, isTemperature ? 6 : 10);
        COMPARE_BITS(g.lowerBound, isTemperature ? -273.15 : 0.0);
        QCOMPARE(g.zeroRow, isTemperature ? int(rowIn(g, "TempF")) : -1);
        const auto base = tables::findRow(baseRow);
        QVERIFY2(base && base->quantity == &g && base->unit->base, baseRow);

        // The base row is stored and shown as typed, without a factor.
        const CommitOutcome out = CommitField(g, base->row, "2.5");
        QCOMPARE(out.fault, Fault::None);
        COMPARE_BITS(out.base, 2.5);
        QCOMPARE(toQString(out.texts[base->row].view()), QString("2.5"));
    }
}

void TablesTest::pagesInTabOrder()
{
    struct Expected
    {
        const char *name;
        const char *caption;
        QStringList groups;
    };
    const Expected expected[] = {
        { "TabSheet1", "    Długość   ", { "length" } },
        { "TabSheet2", "    Powierzchnia   ", { "area" } },
        { "TabSheet3", "    Objętość  ", { "volume" } },
        { "TabSheet4", "Kąt płaski", { "angle" } },
        { "TabSheet5", "Czas", { "time" } },
        { "TabSheet6", "Prędkość", { "speed" } },
        { "TabSheet7", "Temperatura", { "temperature" } },
        { "TabSheet8", "Ciśnienie", { "pressure" } },
        { "TabSheet9", "Masa", { "mass" } },
        { "TabSheet10", "Siła/Praca/Moc", { "force", "energy", "power" } },
    };
    const auto pages = tables::pages();
    QCOMPARE(pages.size(), std::size(expected));

    std::size_t allFields = 0;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        QCOMPARE(toQString(pages[i].name), QString(expected[i].name));
        QCOMPARE(toQString(pages[i].caption), QString::fromUtf8(expected[i].caption));
        QStringList groups;
        std::size_t fields = 0;
        std::size_t wanted = 0;
        for (const QuantityGroup *g : pages[i].groups) {
            groups << toQString(g->name);
            fields += g->rows.size();
        }
        for (const QString &g : expected[i].groups)
            wanted += expectedRows(g);
        QCOMPARE(groups, expected[i].groups);
        QCOMPARE(fields, wanted);
        allFields += wanted;
    }
    QCOMPARE(testing::fieldCount(), allFields);
}

// What the compiler cannot know: which marks a page shows and how. The exponents of area are
// transparent "2"s, those of volume opaque "3"s; the Mach-number label keeps the name the window
// finds it by.
void TablesTest::marksAndNamedLabels()
{
    for (const tables::Page &p : tables::pages())
        for (const tables::Decoration &d : p.decorations)
            if (d.kind == tables::DecorationKind::Superscript
                || d.kind == tables::DecorationKind::Subscript)
                QVERIFY2(d.text == "2" || d.text == "3" || d.text == "g", d.name.data());

    for (const tables::Decoration &d : pageNamed("TabSheet2")->decorations)
        QVERIFY(!d.opaque && d.text == "2");
    for (const tables::Decoration &d : pageNamed("TabSheet3")->decorations)
        QVERIFY(d.opaque && d.text == "3");

    const QuantityGroup &speed = tables::speed;
    QCOMPARE(toQString(speed.rows[rowIn(speed, "lmacha")].labelName), QString("Label106"));
}

// Each label sits just above its field, and no two fields of a page share pixels.
void TablesTest::fieldsDoNotOverlap()
{
    for (const tables::Page &p : tables::pages()) {
        std::vector<const UnitRow *> rows;
        for (const QuantityGroup *g : p.groups)
            for (const UnitRow &r : g->rows)
                rows.push_back(&r);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const UnitRow &r = *rows[i];
            const QString where = toQString(p.name) + "/" + toQString(r.field);
            const int dx = r.fieldAt.x - r.labelAt.x;
            const int dy = r.fieldAt.y - r.labelAt.y;
            QVERIFY2(std::abs(dx) <= 2 && dy >= 13 && dy <= 17, qPrintable(where));
            const Rect a = fieldRect(r);
            for (std::size_t j = i + 1; j < rows.size(); ++j)
                QVERIFY2(!a.intersects(fieldRect(*rows[j])),
                    qPrintable(where + " and " + toQString(rows[j]->field)));
        }
    }
}

// 0.7 shows the difference: (0.7 * 6.4516) * 10^-4 is not 0.7 * 6.4516e-4. The square mile is
// one factor, the nearest double to 1609.344^2, and rounds once.
void TablesTest::twoFactorRowsMultiplyInOrder()
{
    const double x = 0.7;
    const double inch = (x * 6.4516) * 0.0001;
    QVERIFY(inch != x * 6.4516e-4);

    const QuantityGroup &g = tables::area;
    CommitOutcome out = CommitField(g, rowIn(g, "cal2"), "0.7");
    QCOMPARE(out.fault, Fault::None);
    COMPARE_BITS(out.base, inch);
    out = CommitField(g, rowIn(g, "mila2"), "0.7");
    QCOMPARE(out.fault, Fault::None);
    COMPARE_BITS(out.base, x * 2589988.110336);
}

void TablesTest::temperature_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected"); // TempC, TempK, TempR, TempF

    const auto example
        = [](const char *name, const char *field, const char *text, const QStringList &expected) {
              QTest::newRow(name) << QString(field) << QString(text) << expected;
          };
    const QStringList fahrenheitZero { "-17.7778", "255.372", "-14.2222", "0" };
    const QStringList floor { "-273.15", "0", "-218.52", "-459.67" };
    const QStringList freezing { "0", "273.15", "0", "32" };
    const QStringList boiling { "100", "373.15", "80", "212" };

    example("0 in TempF", "TempF", "0", fahrenheitZero);
    example("-0 in TempF", "TempF", "-0", fahrenheitZero);
    example("empty TempF", "TempF", "", fahrenheitZero);
    example("0.0e5 in TempF", "TempF", "0.0e5", fahrenheitZero);
    example("32 in TempF", "TempF", "32", freezing);
    example("212 in TempF", "TempF", "212", boiling);
    example("empty TempC", "TempC", "", freezing);
    example("100 in TempC", "TempC", "100", boiling);
    example("-300 in TempC", "TempC", "-300", floor);
    example("-5 in TempK", "TempK", "-5", floor);
    example("0 in TempK", "TempK", "0", floor);
    example("-1e999 in TempR", "TempR", "-1e999", floor);
    example("80 in TempR", "TempR", "80", boiling);
    example("-40 in TempC", "TempC", "-40", { "-40", "233.15", "-32", "-40" });
    example("1000000 in TempC", "TempC", "1000000",
        { "1e+06", "1.00027e+06", "800000", "1.80003e+06" });
    example("+INF in TempF", "TempF", "+INF", { "+INF", "+INF", "+INF", "+INF" });
    // Each scale's own formula worked out exactly by hand (C = K - 273.15 = (F - 32) * 5/9 = R *
    // 5/4) and rounded to six digits; the base is Celsius, so a typed 1e-300 K or F is lost in it.
    example("-40 in TempK, by hand", "TempK", "-40", { "-273.15", "0", "-218.52", "-459.67" });
    example("98.6 in TempK, by hand", "TempK", "98.6", { "-174.55", "98.6", "-139.64", "-282.19" });
    example("451 in TempK, by hand", "TempK", "451", { "177.85", "451", "142.28", "352.13" });
    example("0.1 in TempK, by hand", "TempK", "0.1", { "-273.05", "0.1", "-218.44", "-459.49" });
    example("300.15 in TempK, by hand", "TempK", "300.15", { "27", "300.15", "21.6", "80.6" });
    example(
        "1e300 in TempK, by hand", "TempK", "1e300", { "1e+300", "1e+300", "8e+299", "1.8e+300" });
    example(
        "-459.67 in TempK, by hand", "TempK", "-459.67", { "-273.15", "0", "-218.52", "-459.67" });
    example("12345.678901 in TempK, by hand", "TempK", "12345.678901",
        { "12072.5", "12345.7", "9658.02", "21762.6" });
    example("-40 in TempF, by hand", "TempF", "-40", { "-40", "233.15", "-32", "-40" });
    example("98.6 in TempF, by hand", "TempF", "98.6", { "37", "310.15", "29.6", "98.6" });
    example("451 in TempF, by hand", "TempF", "451", { "232.778", "505.928", "186.222", "451" });
    example("0.1 in TempF, by hand", "TempF", "0.1", { "-17.7222", "255.428", "-14.1778", "0.1" });
    example("300.15 in TempF, by hand", "TempF", "300.15",
        { "148.972", "422.122", "119.178", "300.15" });
    example("1e300 in TempF, by hand", "TempF", "1e300",
        { "5.55556e+299", "5.55556e+299", "4.44444e+299", "1e+300" });
    example(
        "-459.67 in TempF, by hand", "TempF", "-459.67", { "-273.15", "0", "-218.52", "-459.67" });
    example("12345.678901 in TempF, by hand", "TempF", "12345.678901",
        { "6840.93", "7114.08", "5472.75", "12345.7" });
    example("98.6 in TempC, by hand", "TempC", "98.6", { "98.6", "371.75", "78.88", "209.48" });
    example("451 in TempC, by hand", "TempC", "451", { "451", "724.15", "360.8", "843.8" });
    example("0.1 in TempC, by hand", "TempC", "0.1", { "0.1", "273.25", "0.08", "32.18" });
    example("1e-300 in TempC, by hand", "TempC", "1e-300", { "1e-300", "273.15", "8e-301", "32" });
    example(
        "300.15 in TempC, by hand", "TempC", "300.15", { "300.15", "573.3", "240.12", "572.27" });
    example(
        "1e300 in TempC, by hand", "TempC", "1e300", { "1e+300", "1e+300", "8e+299", "1.8e+300" });
    example(
        "-459.67 in TempC, by hand", "TempC", "-459.67", { "-273.15", "0", "-218.52", "-459.67" });
    example("12345.678901 in TempC, by hand", "TempC", "12345.678901",
        { "12345.7", "12618.8", "9876.54", "22254.2" });
}

void TablesTest::temperature()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QStringList, expected);

    const QuantityGroup &g = tables::temperature;
    const CommitOutcome out = CommitField(g, rowIn(g, utf8(field)), utf8(text));
    QCOMPARE(out.fault, Fault::None);
    QCOMPARE(out.count, std::size_t(4));
    QStringList shown;
    for (std::size_t i = 0; i < out.count; ++i)
        shown << toQString(out.texts[i].view());
    QCOMPARE(shown, expected);
    if (expected.first() == "-273.15")
        COMPARE_BITS(out.base, -273.15); // the stored value is clamped, not just the display
}

// The affine rows reproduce the scale formulas bit for bit: x - 273.15 and (x - 32) * 5/9 into
// the base, b + 273.15 and b * 1.8 + 32 out of it.
// A NaN typed into TempF fails at the comparison with zero, before any refresh; in the other
// rows it fails at the comparison with the floor. Either way nothing is shown.
void TablesTest::temperatureNotANumber()
{
    const QuantityGroup &g = tables::temperature;
    for (const char *field : { "TempF", "TempC", "TempK" }) {
        for (const char *text : { "+NAN", "-NAN" }) {
            const CommitOutcome out = CommitField(g, rowIn(g, field), text);
            QCOMPARE(out.fault, Fault::EInvalidOp);
            QCOMPARE(out.count, std::size_t(0));
        }
    }
}

void TablesTest::forceWorkPowerAreIndependent()
{
    const QuantityGroup *f = &tables::force;
    const QuantityGroup *e = &tables::energy;
    const QuantityGroup *p = &tables::power;

    // A commit in the energy group yields its own six texts and nothing for the others.
    const CommitOutcome out = CommitField(*e, rowIn(*e, "kaloria"), "1");
    QCOMPARE(out.fault, Fault::None);
    QCOMPARE(out.count, std::size_t(6));
    QCOMPARE(toQString(out.texts[rowIn(*e, "dzul")].view()), QString("4.1868"));
    // The force and power units are rows of their own groups, not of this one.
    const auto niuton = tables::findRow("niuton");
    const auto wat = tables::findRow("wat");
    QVERIFY(niuton && wat);
    QCOMPARE(niuton->quantity, f);
    QCOMPARE(wat->quantity, p);

    // The kilogram-metre per second is 9.80665 W: the kilogram-force of force and energy.
    const CommitOutcome w = CommitField(*p, rowIn(*p, "kGmnas"), "1");
    QCOMPARE(toQString(w.texts[rowIn(*p, "wat")].view()), QString("9.80665"));
    QCOMPARE(w.count, std::size_t(5));
}

QTEST_GUILESS_MAIN(TablesTest)
#include "tst_tables.moc"
