// Every factor holds its unit's definition to the last bit: toBase is the double nearest the
// unit's exact size in its group's base unit, and fromBase the double nearest the exact
// reciprocal. Each value is given by its definition and as a decimal worked out once with exact
// rational arithmetic (pi to 60 digits for the angles), written out in full where it ends and to
// 30 significant digits where it does not; std::from_chars rounds such a decimal correctly, and
// none of these lies near enough to a midpoint between two doubles for the cut to matter, so the
// comparison is bit for bit. Nothing here is taken from the tables' own arithmetic.
#include "double_bits.h"
#include "exact.h"
#include "tables.h"

#include <QByteArray>
#include <QTest>

#include <charconv>
#include <cstdint>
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

// The rounding of an exact value, where it is hardest: ties go to the even neighbour, a value just
// past a tie goes up, and a quotient is rounded once, not digit by digit.
namespace rounding {
using miarowid::tables::exactly;
using miarowid::tables::nearest;
using miarowid::tables::ratio;
constexpr std::uint64_t k2p52 = std::uint64_t(1) << 52; // doubles 1 apart from here
static_assert(exactly(2 * k2p52 + 1, 2) == double(k2p52)); // + 0.5, a tie: to even
static_assert(exactly(2 * k2p52 + 3, 2) == double(k2p52 + 2)); // + 1.5, a tie: to even
static_assert(exactly(4 * k2p52 + 3, 4) == double(k2p52 + 1)); // + 0.75: up
static_assert(exactly(4 * k2p52 + 1, 4) == double(k2p52)); // + 0.25: down
static_assert(exactly(16 * k2p52 + 9, 16) == double(k2p52 + 1)); // + 0.5625, just past a tie
static_assert(exactly(1, 3) == 1.0 / 3.0);
static_assert(exactly(1, 10) == 0.1);
static_assert(exactly(9460730472580800) == 9460730472580800.0);
static_assert(nearest(ratio(1, 3) * ratio(3, 7)) == 1.0 / 7.0);
} // namespace rounding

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
    QTest::addColumn<QByteArray>("second"); // a two-factor row's second factor
    QTest::addColumn<QByteArray>("reciprocal");

    const auto unit = [](const char *group, const char *field, const char *exact,
                          const char *reciprocal, const char *second = "1") {
        QTest::addRow("%s/%s", group, field)
            << QByteArray(group) << QByteArray(field) << QByteArray(exact) << QByteArray(second)
            << QByteArray(reciprocal);
    };

    // 1000 m
    unit("length", "kilometr", "1000", "0.001");
    // m / 100
    unit("length", "centymetr", "0.01", "100");
    // m / 1000
    unit("length", "milimetr", "0.001", "1000");
    // 1760 x 0.9144 m
    unit("length", "milaangielska", "1609.344", "0.000621371192237333969617434184363");
    // 0.9144 m
    unit("length", "jard", "0.9144", "1.09361329833770778652668416448");
    // 0.3048 m
    unit("length", "stopa", "0.3048", "3.28083989501312335958005249344");
    // 0.0254 m
    unit("length", "cal", "0.0254", "39.3700787401574803149606299213");
    // 0.0254 / 10 m
    unit("length", "linia", "0.00254", "393.700787401574803149606299213");
    // 6 x 0.3048 m
    unit("length", "sazen", "1.8288", "0.546806649168853893263342082240");
    // 5.5 x 0.9144 m
    unit("length", "pret", "5.0292", "0.198838781515946870277578938996");
    // 220 x 0.9144 m
    unit("length", "staje", "201.168", "0.00497096953789867175693947347491");
    // 1e-10 m
    unit("length", "angstrem", "0.0000000001", "10000000000");
    // 4 x 4.5125 mm
    unit("length", "kwadratwp", "0.01805", "55.4016620498614958448753462604");
    // 4.5125 mm
    unit("length", "cycero", "0.0045125", "221.606648199445983379501385042");
    // 4.5125 / 12 mm
    unit("length", "punkty", "0.000376041666666666666666666666667",
        "2659.27977839335180055401662050");
    // 1852 m
    unit("length", "milamorska", "1852", "0.000539956803455723542116630669546");
    // 1852 / 10 m
    unit("length", "kable", "185.2", "0.00539956803455723542116630669546");
    // 8534 m
    unit("length", "milapolska", "8534", "0.000117178345441762362315444105929");
    // 8534 / 8 m
    unit("length", "stajep", "1066.75", "0.000937426763534098898523552847434");
    // 4.32 m
    unit("length", "pretp", "4.32", "0.231481481481481481481481481481");
    // 4.32 / 15 m
    unit("length", "stopap", "0.288", "3.47222222222222222222222222222");
    // 6 stóp of 0.288 m
    unit("length", "sazenp", "1.728", "0.578703703703703703703703703704");
    // 2 stopy of 0.288 m
    unit("length", "lokiec", "0.576", "1.73611111111111111111111111111");
    // 1500 x 28 x 0.0254 m
    unit("length", "wiorsta", "1066.8", "0.000937382827146606674165729283840");
    // 28 x 0.0254 m
    unit("length", "arszyn", "0.7112", "1.40607424071991001124859392576");
    // 28 x 0.0254 / 16 m
    unit("length", "wierszkom", "0.04445", "22.4971878515185601799775028121");
    // 9460730472580800 m
    unit("length", "rokswietlny", "9460730472580800", "1.05700083402461546370946052449e-16");
    // km^2
    unit("area", "kilometr2", "1000000", "0.000001");
    // cm^2
    unit("area", "centymetr2", "0.0001", "10000");
    // mm^2
    unit("area", "milimetr2", "0.000001", "1000000");
    // 1609.344^2 m^2
    unit("area", "mila2", "2589988.110336", "3.86102158542445847262881139373e-7");
    // 0.9144^2 m^2
    unit("area", "jard2", "0.83612736", "1.19599004630108025648150061732");
    // 0.3048^2 m^2
    unit("area", "stopa2", "0.09290304", "10.7639104167097223083335055559");
    // 6.4516 cm^2 of 0.0001 m^2
    unit("area", "cal2", "6.4516", "1550.00310000620001240002480005", "0.0001");
    // 10000 m^2
    unit("area", "hektar", "10000", "0.0001");
    // 100 m^2
    unit("area", "ar", "100", "0.01");
    // 300 x 4.32^2 m^2
    unit("area", "morga", "5598.72", "0.000178612254229538180155464106081");
    // 9000 x 4.32^2 m^2
    unit("area", "wloka", "167961.6", "0.00000595374180765127267184880353605");
    // 4840 x 0.9144^2 m^2
    unit("area", "akr", "4046.8564224", "0.000247105381467165342248243929199");
    // dm^3
    unit("volume", "litr", "0.001", "1000");
    // cm^3
    unit("volume", "centymetr3", "0.000001", "1000000");
    // mm^3
    unit("volume", "milimetr3", "0.000000001", "1000000000");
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
    // 128 l
    unit("volume", "korzec", "0.128", "7.8125");
    // 4 l
    unit("volume", "garnce", "0.004", "250");
    // 1 l
    unit("volume", "kwarta", "0.001", "1000");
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
    // pi / 180
    unit(
        "angle", "stopnie", "0.0174532925199432957692369076849", "57.2957795130823208767981548141");
    // pi / 200
    unit("angle", "grad", "0.0157079632679489661923132169164", "63.6619772367581343075535053490");
    // pi / 10800
    unit("angle", "kminuty", "0.000290888208665721596153948461415",
        "3437.74677078493925260788928885");
    // pi / 648000
    unit("angle", "ksekundy", "0.00000484813681109535993589914102358",
        "206264.806247096355156473357331");
    // pi / 16
    unit("angle", "rumb", "0.196349540849362077403915211455", "5.09295817894065074460428042792");
    // s / 1000
    unit("time", "milisekunda", "0.001", "1000");
    // 60 s
    unit("time", "minuta", "60", "0.0166666666666666666666666666667");
    // 3600 s
    unit("time", "godzina", "3600", "0.000277777777777777777777777777778");
    // 86400 s
    unit("time", "doba", "86400", "0.0000115740740740740740740740740741");
    // 365 x 86400 s
    unit("time", "rok", "31536000", "3.17097919837645865043125317098e-8");
    // 1000 / 3600 m/s
    unit("speed", "kmnah", "0.277777777777777777777777777778", "3.6");
    // 1852 / 3600 m/s
    unit("speed", "wezel", "0.514444444444444444444444444444", "1.94384449244060475161987041037");
    // 1609.344 / 3600 m/s
    unit("speed", "mph", "0.44704", "2.23693629205440229062276306371");
    // 330 m/s
    unit("speed", "lmacha", "330", "0.00303030303030303030303030303030");
    // 100 Pa
    unit("pressure", "hpaskal", "100", "0.01");
    // 10^6 Pa
    unit("pressure", "mpaskal", "1000000", "0.000001");
    // 9.80665 x 10^4 Pa
    unit("pressure", "at", "98066.5", "0.0000101971621297792824257009274319");
    // 101325 Pa
    unit("pressure", "atm", "101325", "0.00000986923266716012830002467308167");
    // 10^5 Pa
    unit("pressure", "bar", "100000", "0.00001");
    // 1000 x 9.80665 Pa
    unit("pressure", "mh2o", "9806.65", "0.000101971621297792824257009274319");
    // 101325 / 760 Pa
    unit("pressure", "mmhg", "133.322368421052631578947368421",
        "0.00750061682704169750801875154207");
    // 0.45359237 x 9.80665 / 0.0254^2 Pa
    unit("pressure", "funtnacal2", "6894.75729316836133672267344535",
        "0.000145037737730209215154241027951");
    // kg / 1000
    unit("mass", "gram", "0.001", "1000");
    // 1000 kg
    unit("mass", "tonap", "1000", "0.001");
    // 100 kg
    unit("mass", "kwintal", "100", "0.01");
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
    // 100 funty of 0.405504 kg
    unit("mass", "cetnarp", "40.5504", "0.0246606691919191919191919191919");
    // 0.405504 kg
    unit("mass", "funtp", "0.405504", "2.46606691919191919191919191919");
    // 0.405504 / 16 kg
    unit("mass", "uncjap", "0.025344", "39.4570707070707070707070707071");
    // 0.405504 / 32 kg
    unit("mass", "luta", "0.012672", "78.9141414141414141414141414141");
    // 0.405504 / 128 kg
    unit("mass", "drachmap", "0.003168", "315.656565656565656565656565657");
    // 0.2 g
    unit("mass", "karat", "0.0002", "5000");
    // 480 x 0.45359237 / 7000 kg
    unit("mass", "uncjaj", "0.0311034768", "32.1507465686279805221003460295");
    // 0.45359237 / 7000 kg
    unit("mass", "grany", "0.00006479891", "15432.3583529414306506081660942");
    // 9.80665 N
    unit("force", "kilogramsila", "9.80665", "0.101971621297792824257009274319");
    // 1e-5 N
    unit("force", "dyna", "0.00001", "100000");
    // 9.80665 J
    unit("energy", "kilogramometr", "9.80665", "0.101971621297792824257009274319");
    // 3600 x 75 x 9.80665 J
    unit("energy", "kmh", "2647795.5", "3.77672671473306756507441756737e-7");
    // 4.1868 J
    unit("energy", "kaloria", "4.1868", "0.238845896627495939619757332569");
    // 3.6e6 J
    unit("energy", "kilowatogodzina", "3600000", "2.77777777777777777777777777778e-7");
    // 1e-7 J
    unit("energy", "erg", "0.0000001", "10000000");
    // 9.80665 W
    unit("power", "kGmnas", "9.80665", "0.101971621297792824257009274319");
    // 75 x 9.80665 W
    unit("power", "kon", "735.49875", "0.00135962161730390432342679032425");
    // 4186.8 / 3600 W
    unit("power", "kcalnah", "1.163", "0.859845227858985382631126397248");
    // 1000 W
    unit("power", "kilowat", "1000", "0.001");
    // the temperature scales: the factors of their affine rules
    unit("temperature", "TempK", "1", "1");
    // 5 / 4
    unit("temperature", "TempR", "1.25", "0.8");
    // 5 / 9
    unit("temperature", "TempF", "0.555555555555555555555555555556", "1.8");
}

void TstFactors::nearestDoubles()
{
    QFETCH(QByteArray, group);
    QFETCH(QByteArray, field);
    QFETCH(QByteArray, exact);
    QFETCH(QByteArray, second);
    QFETCH(QByteArray, reciprocal);

    const UnitRow *row = findRow(group, field);
    QVERIFY2(row, field.constData());
    QVERIFY(!row->base);
    // One factor unless the row is meant to have two: a second multiplication rounds once more.
    COMPARE_BITS(row->toBase2, nearestDouble(second));
    COMPARE_BITS(row->toBase, nearestDouble(exact));
    COMPARE_BITS(row->fromBase, nearestDouble(reciprocal));
}

QTEST_GUILESS_MAIN(TstFactors)
#include "tst_factors.moc"
