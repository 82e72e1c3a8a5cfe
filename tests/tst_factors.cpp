// Every factor with an exact definition holds it to the last bit: toBase is the double nearest
// the unit's exact size in its group's base unit, and fromBase the double nearest the exact
// reciprocal. Each value is given by its definition and as a decimal worked out once with exact
// rational arithmetic, written out in full where it ends and to 30 significant digits where it does
// not; std::from_chars rounds such a decimal correctly, so the comparison is bit for bit.
#include "double_bits.h"
#include "tables.h"

#include <QByteArray>
#include <QTest>

#include <charconv>
#include <string_view>

using miarowid::QuantityGroup;
using miarowid::UnitRow;

namespace {

double nearestDouble(const QByteArray &decimal)
{
    double v = 0.0;
    const char *end = decimal.constData() + decimal.size();
    const auto [ptr, ec] = std::from_chars(decimal.constData(), end, v);
    if (ec != std::errc() || ptr != end)
        qFatal("not a decimal: %s", decimal.constData());
    return v;
}

const UnitRow *findRow(const QByteArray &group, const QByteArray &field)
{
    for (const QuantityGroup *g : miarowid::tables::groups()) {
        if (g->name != std::string_view(group.constData(), group.size()))
            continue;
        for (const UnitRow &r : g->rows)
            if (r.field == std::string_view(field.constData(), field.size()))
                return &r;
    }
    return nullptr;
}

} // namespace

class TstFactors : public QObject
{
    Q_OBJECT

private slots:
    void nearestDoubles_data();
    void nearestDoubles();
};

void TstFactors::nearestDoubles_data()
{
    QTest::addColumn<QByteArray>("group");
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<QByteArray>("exact"); // the unit in the group's base unit
    QTest::addColumn<QByteArray>("reciprocal");

    const auto unit
        = [](const char *group, const char *field, const char *exact, const char *reciprocal) {
              QTest::addRow("%s/%s", group, field) << QByteArray(group) << QByteArray(field)
                                                   << QByteArray(exact) << QByteArray(reciprocal);
          };

    // international mile: 1609.344 m
    unit("length", "milaangielska", "1609.344", "0.000621371192237333969617434184363");
    // 1500 arshins: 1066.8 m
    unit("length", "wiorsta", "1066.8", "0.000937382827146606674165729283840");
    // 28 inches: 28 x 0.0254 m
    unit("length", "arszyn", "0.7112", "1.40607424071991001124859392576");
    // arshin / 16: 0.7112 / 16 m
    unit("length", "wierszkom", "0.04445", "22.4971878515185601799775028121");
    // IAU light-year: 9460730472580800 m
    unit("length", "rokswietlny", "9460730472580800", "1.05700083402461546370946052449e-16");
    // 1609.344^2 m^2
    unit("area", "mila2", "2589988.110336", "3.86102158542445847262881139373e-7");
    // 0.9144^2 m^2
    unit("area", "jard2", "0.83612736", "1.19599004630108025648150061732");
    // 0.3048^2 m^2
    unit("area", "stopa2", "0.09290304", "10.7639104167097223083335055559");
    // 300 x 4.32^2 m^2
    unit("area", "morga", "5598.72", "0.000178612254229538180155464106081");
    // 30 morgi: 9000 x 4.32^2 m^2
    unit("area", "wloka", "167961.6", "5.95374180765127267184880353605e-6");
    // 4840 x 0.9144^2 m^2
    unit("area", "akr", "4046.8564224", "0.000247105381467165342248243929199");
    // 0.9144^3 m^3
    unit("volume", "jard3", "0.764554857984", "1.30795061931439223149770408719");
    // 0.3048^3 m^3
    unit("volume", "stopa3", "0.028316846592", "35.3146667214885902504380103540");
    // 0.0254^3 m^3
    unit("volume", "cal3", "0.000016387064", "61023.7440947322839527568818917");
    // 100 x 0.3048^3 m^3
    unit("volume", "tonarej", "2.8316846592", "0.353146667214885902504380103540");
    // 0.00454609 m^3
    unit("volume", "impgallon", "0.00454609", "219.969248299087787527303682945");
    // 0.00454609 / 4 m^3
    unit("volume", "impkwarta", "0.0011365225", "879.876993196351150109214731780");
    // 0.00454609 / 8 m^3
    unit("volume", "imppint", "0.00056826125", "1759.75398639270230021842946356");
    // 8 x 0.00454609 m^3
    unit("volume", "impbuszel", "0.03636872", "27.4961560373859734409129603681");
    // 231 x 0.0254^3 m^3
    unit("volume", "USgallon", "0.003785411784", "264.172052358148415379899921609");
    // 231 x 0.0254^3 / 4 m^3
    unit("volume", "USkwarta", "0.000946352946", "1056.68820943259366151959968644");
    // 231 x 0.0254^3 / 8 m^3
    unit("volume", "USpint", "0.000473176473", "2113.37641886518732303919937287");
    // 2150.42 x 0.0254^3 m^3
    unit("volume", "USbuszel", "0.03523907016688", "28.3775932584017466135717124523");
    // 2150.42 x 0.0254^3 / 4 m^3
    unit("volume", "USpeck", "0.00880976754172", "113.510373033606986454286849809");
    // 42 x 231 x 0.0254^3 m^3
    unit("volume", "USbarylka", "0.158987294928", "6.28981077043210512809285527641");
    // 36 x 0.00454609 m^3
    unit("volume", "impbarylka", "0.16365924", "6.11025689719688298686954674848");
    // 2150.42 x 0.0254^3 / 8 m^3
    unit("volume", "drygallon", "0.00440488377086", "227.020746067213972908573699619");
    // 231 x 0.0254^3 / 128 m^3
    unit("volume", "USfloz", "0.0000295735295625", "33814.0227018429971686271899660");
    // 0.00454609 / 160 m^3
    unit("volume", "impfloz", "0.0000284130625", "35195.0797278540460043685892712");
    // 1852 / 3600 m/s
    unit("speed", "wezel", "0.514444444444444444444444444444", "1.94384449244060475161987041037");
    // 1609.344 / 3600 m/s
    unit("speed", "mph", "0.44704", "2.23693629205440229062276306371");
    // 0.45359237 x 9.80665 / 0.0254^2 Pa
    unit("pressure", "funtnacal2", "6894.75729316836133672267344535",
        "0.000145037737730209215154241027951");
    // 0.45359237 kg
    unit("mass", "funta", "0.45359237", "2.20462262184877580722973801345");
    // 0.45359237 / 16 kg
    unit("mass", "uncjaa", "0.028349523125", "35.2739619495804129156758082152");
    // 0.45359237 / 256 kg
    unit("mass", "drachmaa", "0.0017718451953125", "564.383391193286606650812931443");
    // 40 x 0.40951718 kg
    unit("mass", "pud", "16.3806872", "0.0610474998875505052071319694085");
    // 112 x 0.45359237 kg
    unit("mass", "cetnar", "50.80234544", "0.0196841305522212125645512322629");
    // 2240 x 0.45359237 kg
    unit("mass", "tonaa", "1016.0469088", "0.000984206527611060628227561613147");
    // 100 x 0.45359237 kg
    unit("mass", "UScetnar", "45.359237", "0.0220462262184877580722973801345");
    // 2000 x 0.45359237 kg
    unit("mass", "UStona", "907.18474", "0.00110231131092438790361486900673");
    // 100 x 0.405504 kg
    unit("mass", "cetnarp", "40.5504", "0.0246606691919191919191919191919");
    // 0.405504 kg
    unit("mass", "funtp", "0.405504", "2.46606691919191919191919191919");
    // 0.405504 / 16 kg
    unit("mass", "uncjap", "0.025344", "39.4570707070707070707070707071");
    // 0.405504 / 32 kg
    unit("mass", "luta", "0.012672", "78.9141414141414141414141414141");
    // 0.405504 / 128 kg
    unit("mass", "drachmap", "0.003168", "315.656565656565656565656565657");
    // 480 x 0.45359237 / 7000 kg
    unit("mass", "uncjaj", "0.0311034768", "32.1507465686279805221003460295");
    // 0.45359237 / 7000 kg
    unit("mass", "grany", "0.00006479891", "15432.3583529414306506081660942");
    // 3600 x 75 x 9.80665 J
    unit("energy", "kmh", "2647795.5", "3.77672671473306756507441756737e-7");
    // 9.80665 W
    unit("power", "kGmnas", "9.80665", "0.101971621297792824257009274319");
    // 75 x 9.80665 W
    unit("power", "kon", "735.49875", "0.00135962161730390432342679032425");
}

void TstFactors::nearestDoubles()
{
    QFETCH(QByteArray, group);
    QFETCH(QByteArray, field);
    QFETCH(QByteArray, exact);
    QFETCH(QByteArray, reciprocal);

    const UnitRow *row = findRow(group, field);
    QVERIFY2(row, field.constData());
    QVERIFY(!row->base);
    // One factor: a second multiplication would round once more.
    COMPARE_BITS(row->toBase2, 1.0);
    COMPARE_BITS(row->toBase, nearestDouble(exact));
    COMPARE_BITS(row->fromBase, nearestDouble(reciprocal));
}

QTEST_GUILESS_MAIN(TstFactors)
#include "tst_factors.moc"
