// The options, the commit and the three output forms of miarowid-cli. The commit is the window's
// own: the field's text as typed (a comma becomes a point), CommitField with the group's base
// value at its start, 0, and the texts exactly as the fields would show them. Units are found
// by the tables' ranking, the find box's; whatever the user typed is echoed escaped.
#include "cli.h"

#include "json_writer.h"

#include "commit.h"
#include "fault.h"
#include "key_filter.h"
#include "number_text.h"
#include "unit_search.h"
#include "utf8.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#ifndef MIAROWID_VERSION
#error "MIAROWID_VERSION comes from the project's version in CMake"
#endif

namespace miarowid::cli {

namespace {

// Turns the argument list into a finished Result. run sorts the arguments into Options, settles
// help, version and conflicting options, then hands over to list or convert. convert checks the
// value, resolves the unit, commits the text and lays out the resulting rows, while list walks the
// pages of the tables. The append helpers write into a string their caller owns, and nothing is
// printed here. No state outlives a call, and a Result carries either output with status 0 or a
// message with a nonzero status.
constexpr std::string_view kProgram = "miarowid-cli";

constexpr std::string_view kUsage
    = "Użycie: miarowid-cli [OPCJE] [--] WARTOŚĆ JEDNOSTKA [CEL]\n"
      "        miarowid-cli [OPCJE] - JEDNOSTKA [CEL]   (wartości z wejścia)\n"
      "        miarowid-cli --list [--tsv | --json]\n"
      "        miarowid-cli --define JEDNOSTKA\n";

constexpr std::string_view kHelp
    = "\n"
      "Przelicza WARTOŚĆ podaną w JEDNOSTCE na wszystkie jednostki tej samej wielkości,\n"
      "tak jak okno Miarowidu po wpisaniu liczby w pole i naciśnięciu Enter; wiersz\n"
      "podanej jednostki jest oznaczony gwiazdką. Z jednostką docelową (CEL lub --to)\n"
      "wypisuje tylko wartość w tej jednostce.\n"
      "\n"
      "JEDNOSTKA musi nazywać jedną jednostkę w całości: nazwa pola (np. wiorsta,\n"
      "USgallon), symbol z wielkością liter (m, M, KM, km/h, psi), cały opis lub\n"
      "angielska nazwa (sążeń, pręt, mile, knot; polskie znaki i wielkość liter nie\n"
      "mają znaczenia), symbol bez kropki skrótu (lb), symbol z przedrostkiem SI\n"
      "(kN, kPa, mg, µm, GW: wartość jest mnożona przez potęgę dziesięciu dokładnie,\n"
      "na jej zapisie dziesiętnym) albo symbol bez względu na wielkość liter, jeśli\n"
      "ma co najmniej trzy znaki (kwh). Początek nazwy, słowo z opisu lub krótki\n"
      "symbol innej wielkości liter (kN to nie kn) nie wystarczają: wtedy, jak przy\n"
      "kilku jednostkach o tej samej nazwie, pasujące jednostki są wypisane do\n"
      "wyboru. Gdy inne jednostki tej wielkości noszą tę samą nazwę (cetnar, funt),\n"
      "wynik jest podany, a na standardowym wyjściu błędów uwaga, które to są.\n"
      "Nazwa jednostki, której nie ma w tabelach (hp, horsepower), nigdy nie jest\n"
      "brana za inną: program mówi, że jej nie ma, i podaje najbliższą. Symbole\n"
      "i nazwy wszystkich jednostek: --list; definicja jednostki: --define.\n"
      "\n"
      "WARTOŚĆ czyta się tak jak tekst pola: przecinek jest kropką dziesiętną, tekst,\n"
      "który nie jest liczbą, daje 0, ujemna długość, masa itp. daje 0, temperatura\n"
      "poniżej zera bezwzględnego -273.15 °C, a \"+INF\" to nieskończoność. Liczba ujemna\n"
      "(\"-5\") jest wartością, nie opcją. WARTOŚĆ \"-\" czyta wartości ze standardowego\n"
      "wejścia, po jednej w wierszu, i odpowiada na każdą po kolei (z celem: wartość,\n"
      "tabulator, wynik); błędny wiersz jest zgłaszany z numerem, a reszta liczona\n"
      "dalej. Znak NUL kończy wartość wiersza, jak w polu; wiersz dłuższy niż 1 MiB\n"
      "jest zgłaszany i pomijany. Liczba poza zakresem (1e309) to nieskończoność.\n"
      "Jednostka może stać tuż przy wartości (5km metr, -40°C F): wtedy następny\n"
      "argument jest celem.\n"
      "\n"
      "Opcje:\n"
      "  --to CEL[,CEL...]  jednostki docelowe, każda w osobnym wierszu\n"
      "  --strict     wartość, która nie jest w całości liczbą albo jako liczba\n"
      "               wychodzi poza zakres (1e309), jest błędem\n"
      "  --tsv        wiersze rozdzielone tabulatorem: opis, nazwa pola, wartość\n"
      "  --json       wynik jako JSON; błędy też, na standardowym wyjściu błędów\n"
      "  --list       wypisuje wielkości, ich jednostki, symbole, nazwy i definicje\n"
      "               (też z --tsv lub --json)\n"
      "  --define JEDNOSTKA  definicja jednostki: jej wielkość w jednostce podstawowej,\n"
      "               dokładny ułamek i liczby, którymi liczy program\n"
      "  -h, --help   ta pomoc\n"
      "  --version    wersja programu\n"
      "  --           dalsze argumenty nie są opcjami\n"
      "\n"
      "Kod wyjścia: 0 wynik, 1 błąd obliczeń (przepełnienie, nie-liczba) lub zapisu,\n"
      "2 błędne argumenty, nieznana lub niejednoznaczna jednostka albo wartość, która\n"
      "z --strict nie jest liczbą lub jest poza zakresem. Przy wielu wartościach\n"
      "z wejścia kod mówi o najgorszym wierszu; po błędzie zapisu program przestaje\n"
      "czytać.\n";

enum class Format { Columns, Tsv, Json };

struct Options
{
    bool help = false;
    bool version = false;
    bool list = false;
    bool strict = false;
    Format format = Format::Columns;
    bool formatsClash = false; // --tsv and --json both given
    std::vector<std::string_view> operands;
    std::vector<std::string_view> to; // --to, split at commas
    bool toGiven = false;
    std::optional<std::string_view> define; // --define's unit
};

// An argument that opens with "-" is a value when the number grammar reads a number from it.
bool isNegativeValue(std::string_view arg)
{
    // A number at the start is enough, so "-5x" becomes an operand just as "-5" does, and judging
    // the rest is left to convert. Using typedText keeps this test on the same text that convert
    // later commits.
    return arg.size() > 1 && arg.front() == '-' && NumberLength(typedText(arg)) > 0;
}

// An echo keeps this many characters of what was typed; the rest is told by its length.
constexpr std::size_t kEchoLimit = 100;

std::string bytesText(std::size_t n)
{
    const std::size_t ones = n % 10;
    const std::size_t tens = n % 100;
    const char *word = n == 1                                  ? "bajt"
        : (ones >= 2 && ones <= 4 && (tens < 12 || tens > 14)) ? "bajty"
                                                               : "bajtów";
    return std::to_string(n) + " " + word;
}

// The first kEchoLimit characters of the text, or the whole of a shorter one; `cut` says whether
// any were left.
std::string_view echoHead(std::string_view text, bool &cut)
{
    std::size_t at = 0;
    for (std::size_t n = 0; at < text.size() && n < kEchoLimit; ++n) {
        const std::size_t length = tables::decodeUtf8(text, at).length;
        at += length == 0 ? 1 : length;
    }
    cut = at < text.size();
    return text.substr(0, at);
}

// What the user typed, escaped and cut short, for an answer's echo.
std::string echoed(std::string_view text)
{
    bool cut = false;
    const std::string_view head = echoHead(text, cut);
    std::string out = tables::escapeControls(head);
    if (cut)
        out += "… (" + bytesText(text.size()) + ")";
    return out;
}

// What the user typed, cut short but not escaped, for a JSON string, whose writer escapes it.
std::string cutShort(std::string_view text)
{
    bool cut = false;
    std::string out(echoHead(text, cut));
    if (cut)
        out += "… (" + bytesText(text.size()) + ")";
    return out;
}

// What the user typed, quoted, escaped and cut short, for a message.
std::string quoted(std::string_view text)
{
    bool cut = false;
    const std::string_view head = echoHead(text, cut);
    std::string out = "„" + tables::escapeControls(head);
    if (cut)
        return out + "…” (" + bytesText(text.size()) + ")";
    return out + "”";
}

void appendPadded(std::string &out, std::string_view text, std::size_t width)
{
    // Pads by columns, not bytes: "łokieć" has 8 bytes but 6 columns, so a width of 8 adds two
    // spaces. A text wider than the width is written whole.
    out += text;
    for (std::size_t w = displayWidth(text); w < width; ++w)
        out += ' ';
}

// A table of rows, each of cells, laid out in the chosen form: columns padded to the widest
// cell by display width (the last column unpadded) and two spaces apart, or tab-separated.
using Table = std::vector<std::vector<std::string>>;

// `marked` is the row whose indent is "* " in place of the indent's first two characters.
void appendTable(std::string &out, const Table &table, Format format, std::string_view indent,
    std::size_t marked = std::string::npos)
{
    std::vector<std::size_t> widths;
    for (const auto &row : table)
        for (std::size_t c = 0; c < row.size(); ++c) {
            widths.resize(std::max(widths.size(), row.size()));
            widths[c] = std::max(widths[c], displayWidth(row[c]));
        }
    for (std::size_t r = 0; r < table.size(); ++r) {
        const auto &row = table[r];
        out += r == marked ? "* " : indent;
        for (std::size_t c = 0; c < row.size(); ++c) {
            const bool last = c + 1 == row.size();
            if (format == Format::Tsv) {
                out += row[c];
                out += last ? '\n' : '\t';
            } else if (last) {
                out += row[c];
                out += '\n';
            } else {
                appendPadded(out, row[c], widths[c]);
                out += "  ";
            }
        }
    }
}

std::string joined(const std::vector<std::string> &texts)
{
    std::string out;
    for (const std::string &t : texts)
        out += (out.empty() ? "" : ", ") + t;
    return out;
}

std::vector<std::string> namesOf(const tables::Page &page, const UnitRow &row)
{
    std::vector<std::string> names = tables::symbolsOf(page, row);
    for (const std::string_view english : tables::englishNamesOf(row))
        names.emplace_back(english);
    return names;
}

// An error: its message, its status, the units it names (the candidates of an ambiguous name or
// the names closest to an unknown one) and, for a line of standard input, the line's number.
struct Error
{
    int status = kExitUsage;
    std::string message; // with anything echoed already escaped
    std::vector<tables::UnitMatch> units;
    std::string unitsHeading; // ends the message where units follow
    bool showUsage = false;
    std::size_t line = 0;
};

void report(Streams &streams, const Error &error, Format format)
{
    if (format == Format::Json) {
        JsonWriter json;
        json.openObject().key("error").string(error.message);
        json.key("status").number(error.status);
        if (error.line != 0)
            json.key("line").number(static_cast<long long>(error.line));
        if (!error.units.empty()) {
            json.key("units").openArray();
            for (const tables::UnitMatch &m : error.units) {
                json.openObject().key("field").string(m.ref.unit->field);
                json.key("caption").string(tables::readableCaption(*m.page, *m.ref.unit));
                json.key("page").string(tables::pageTitle(*m.page)).close();
            }
            json.close();
        }
        json.close();
        streams.err(json.text());
        return;
    }
    std::string text = std::string(kProgram) + ": ";
    if (error.line != 0)
        text += "wiersz " + std::to_string(error.line) + ": ";
    text += error.message;
    if (!error.units.empty()) {
        text += error.unitsHeading + "\n";
        Table table;
        for (const tables::UnitMatch &m : error.units)
            table.push_back(
                { std::string(m.ref.unit->field), tables::readableCaption(*m.page, *m.ref.unit),
                    std::string(tables::pageTitle(*m.page)) });
        appendTable(text, table, Format::Columns, "  ");
    } else {
        text += error.unitsHeading + "\n";
    }
    if (error.showUsage)
        text += std::string(kUsage) + "Więcej: miarowid-cli --help\n";
    streams.err(text);
}

Error usageError(std::string message)
{
    Error e;
    e.message = std::move(message);
    e.showUsage = true;
    return e;
}

// The exact decimal of num/den where it ends, else the fraction itself ("0.576", "1/3").
std::string exactText(std::uint64_t num, std::uint64_t den)
{
    std::uint64_t rest = den;
    while (rest % 2 == 0)
        rest /= 2;
    while (rest % 5 == 0)
        rest /= 5;
    if (rest != 1)
        return std::to_string(num) + "/" + std::to_string(den);
    std::string out = std::to_string(num / den);
    std::uint64_t r = num % den;
    if (r != 0)
        out += '.';
    while (r != 0) {
        // 10r by ten additions modulo den: 10r itself may not fit in 64 bits.
        std::uint64_t t = 0;
        int digit = 0;
        for (int i = 0; i < 10; ++i) {
            t += r;
            if (t >= den) {
                t -= den;
                ++digit;
            }
        }
        out += char('0' + digit);
        r = t;
    }
    return out;
}

// The shortest text that reads back as the same double.
std::string shortestText(double x)
{
    for (int precision = 15; precision < 17; ++precision) {
        const NumberText text = FormatValue(x, precision);
        if (ParseNumber(text.view()) == x)
            return text.str();
    }
    return FormatValue(x, 17).str();
}

const UnitRow &baseRowOf(const QuantityGroup &group)
{
    for (const UnitRow &row : group.rows)
        if (row.base)
            return row;
    return group.rows.front();
}

// The base unit as its symbol, or its caption where it has none.
std::string baseSymbol(const tables::Page &page, const QuantityGroup &group)
{
    const UnitRow &base = baseRowOf(group);
    const std::vector<std::string> symbols = tables::symbolsOf(page, base);
    return symbols.empty() ? tables::readableCaption(page, base) : symbols.front();
}

// The unit's size in its base unit as the tables define it: the exact value where the row is
// a rational ("0.576 m"), else the double its factor is ("0.017453292519943295 rad").
std::string definitionText(const tables::Page &page, const QuantityGroup &group, const UnitRow &row)
{
    const std::string base = baseSymbol(page, group);
    if (row.base)
        return "1 " + base;
    if (row.sizeDen != 0)
        return exactText(row.sizeNum, row.sizeDen) + " " + base;
    const std::string factor = shortestText(row.toBase * row.toBase2) + " " + base;
    if (row.toOffset == 0.0)
        return factor;
    return "(wartość − " + shortestText(row.toOffset) + ") × " + factor;
}

// The unit a name means, or the error that says why there is none; and what the user should be
// told besides: the namesakes of a name, the prefix read on a symbol.
struct Found
{
    tables::UnitMatch unit {};
    bool ok = false;
    Error error;
    std::vector<tables::UnitMatch> namesakes;
    std::string note; // to standard error before the answer, without the program's name
};

Found lookUp(std::string_view name)
{
    tables::Resolution r = tables::resolveUnit(name);
    Found found;
    if (r.kind == tables::Resolution::Kind::Found) {
        found.unit = r.units.front();
        found.ok = true;
        found.namesakes = std::move(r.namesakes);
        if (!found.namesakes.empty()) {
            found.note = quoted(name) + " to "
                + tables::readableCaption(*found.unit.page, *found.unit.ref.unit) + " ("
                + std::string(found.unit.ref.unit->field) + "); tę nazwę noszą też:";
            for (std::size_t i = 0; i < found.namesakes.size(); ++i) {
                const tables::UnitMatch &m = found.namesakes[i];
                found.note += std::string(i == 0 ? " " : ", ")
                    + tables::readableCaption(*m.page, *m.ref.unit) + " ("
                    + std::string(m.ref.unit->field) + ")";
            }
        }
        return found;
    }
    Error &e = found.error;
    switch (r.kind) {
    case tables::Resolution::Kind::Ambiguous:
        e.message = quoted(name) + " pasuje do " + std::to_string(r.units.size()) + " jednostek";
        e.unitsHeading = "; wybierz jedną, np. podając nazwę pola:";
        break;
    case tables::Resolution::Kind::Partial:
        e.message = quoted(name) + " nie nazywa w całości żadnej jednostki";
        e.unitsHeading = "; pasujące jednostki (podaj nazwę pola lub symbol):";
        break;
    case tables::Resolution::Kind::Absent: {
        const tables::UnitMatch &near = r.units.front();
        e.message = quoted(name) + " to " + std::string(r.absent->what)
            + "; tej jednostki nie ma w tabelach. Najbliższa jest inną jednostką, "
            + tables::readableCaption(*near.page, *near.ref.unit) + " = "
            + definitionText(*near.page, *near.ref.quantity, *near.ref.unit);
        e.unitsHeading = ":";
        break;
    }
    default:
        e.message = "nieznana jednostka " + quoted(name);
        e.unitsHeading = r.units.empty() ? "; wszystkie jednostki wypisuje miarowid-cli --list"
                                         : ". Najbliższe nazwy:";
        break;
    }
    e.units = std::move(r.units);
    return found;
}

void listUnits(Streams &streams, Format format)
{
    if (format == Format::Json) {
        JsonWriter json(4); // a unit a line
        json.openArray();
        for (const tables::Page &page : tables::pages())
            for (const QuantityGroup *group : page.groups) {
                json.openObject().key("group").string(group->name);
                json.key("page").string(tables::pageTitle(page));
                json.key("units").openArray();
                for (const UnitRow &row : group->rows) {
                    json.openObject().key("field").string(row.field);
                    json.key("caption").string(tables::readableCaption(page, row));
                    json.key("symbols").openArray();
                    for (const std::string &s : tables::symbolsOf(page, row))
                        json.string(s);
                    json.close().key("names").openArray();
                    for (const std::string_view n : tables::englishNamesOf(row))
                        json.string(n);
                    json.close().key("definition").string(definitionText(page, *group, row));
                    json.close();
                }
                json.close().close();
            }
        json.close();
        streams.out(json.text());
        return;
    }
    std::string out;
    for (const tables::Page &page : tables::pages())
        for (const QuantityGroup *group : page.groups) {
            Table table;
            for (const UnitRow &row : group->rows) {
                std::string caption = tables::readableCaption(page, row);
                if (format == Format::Tsv) {
                    std::vector<std::string> english;
                    for (const std::string_view n : tables::englishNamesOf(row))
                        english.emplace_back(n);
                    table.push_back({ std::string(group->name), std::move(caption),
                        std::string(row.field), joined(tables::symbolsOf(page, row)),
                        joined(english), definitionText(page, *group, row) });
                } else {
                    table.push_back({ std::move(caption), std::string(row.field),
                        joined(namesOf(page, row)), "= " + definitionText(page, *group, row) });
                }
            }
            if (format == Format::Columns) {
                if (!out.empty())
                    out += '\n';
                out += std::string(tables::pageTitle(page)) + " (" + std::string(group->name)
                    + ")\n";
            }
            appendTable(out, table, format, format == Format::Columns ? "  " : "");
        }
    streams.out(out);
}

// The typed text with its value times 10^scale, on its decimal text: the exponent moved, never
// a product in binary ("1.5" in kN is "1.5e3" in N, exactly 1500). A text without digits, a
// word (INF) or an exponent too long to move is left as it is: its value does not change.
std::string scaledText(const std::string &text, int scale)
{
    const std::size_t n = NumberLength(text);
    if (scale == 0 || n == 0)
        return text;
    std::size_t e = 0;
    while (e < n && text[e] != 'e' && text[e] != 'E')
        ++e;
    const std::string_view number(text.data(), n);
    if (number.find_first_of("0123456789") == std::string_view::npos)
        return text;
    long long exponent = 0;
    if (e < n) {
        std::size_t i = e + 1;
        const bool negative = i < n && text[i] == '-';
        if (i < n && (text[i] == '-' || text[i] == '+'))
            ++i;
        if (n - i > 15)
            return text; // beyond any double either way
        for (; i < n; ++i)
            exponent = exponent * 10 + (text[i] - '0');
        if (negative)
            exponent = -exponent;
    }
    return text.substr(0, e) + "e" + std::to_string(exponent + scale) + text.substr(n);
}

// A text as FormatValue writes it, times 10^scale, written again the same way at `precision`
// significant digits: the digits are the same, only the point moves.
std::string scaledFormatted(std::string_view text, int scale, int precision)
{
    if (scale == 0 || text.find_first_of("0123456789") == std::string_view::npos)
        return std::string(text);
    std::string sign;
    if (!text.empty() && text.front() == '-') {
        sign = "-";
        text.remove_prefix(1);
    }
    std::string digits;
    long long point = -1; // digits before the point
    long long exponent = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            digits += c;
        } else if (c == '.') {
            point = static_cast<long long>(digits.size());
        } else if (c == 'e' || c == 'E') {
            exponent = std::stoll(std::string(text.substr(i + 1)));
            break;
        }
    }
    if (point < 0)
        point = static_cast<long long>(digits.size());
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos)
        return sign + "0";
    // The value is 0.<digits> * 10^(point + exponent); x the exponent of its first digit.
    const long long x = point + exponent - static_cast<long long>(first) - 1 + scale;
    digits.erase(0, first);
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    std::string out = sign;
    if (x < -4 || x >= precision) {
        out += digits.substr(0, 1);
        if (digits.size() > 1)
            out += "." + digits.substr(1);
        const long long ax = x < 0 ? -x : x;
        out += x < 0 ? "e-" : "e+";
        if (ax < 10)
            out += '0';
        out += std::to_string(ax);
    } else if (x < 0) {
        out += "0." + std::string(std::size_t(-x - 1), '0') + digits;
    } else {
        const std::size_t whole = std::size_t(x) + 1;
        if (digits.size() <= whole)
            out += digits + std::string(whole - digits.size(), '0');
        else
            out += digits.substr(0, whole) + "." + digits.substr(whole);
    }
    return out;
}

// A unit as the conversion takes it: its row, and the prefix it was named with, if any.
struct Target
{
    std::size_t row;
    int scale = 0;
    std::string_view prefix = {};
    std::string_view symbol = {}; // the symbol the prefix is put on
};

void appendUnits(
    JsonWriter &json, std::string_view key, const std::vector<tables::UnitMatch> &units)
{
    json.key(key).openArray();
    for (const tables::UnitMatch &m : units) {
        json.openObject().key("field").string(m.ref.unit->field);
        json.key("caption").string(tables::readableCaption(*m.page, *m.ref.unit));
        json.key("page").string(tables::pageTitle(*m.page)).close();
    }
    json.close();
}

// One conversion after another, in the form chosen: the unit, its targets, the captions worked
// out once. With targets, only they are computed: the other rows of the group are shown as the
// base value itself, which never overflows, so that a unit the question did not name never
// turns the answer into an error.
class Converter
{
public:
    Converter(
        const Options &options, const Found &unit, std::vector<Target> targets, bool fromInput)
        : m_options(options)
        , m_unit(unit.unit)
        , m_namesakes(unit.namesakes)
        , m_group(*unit.unit.ref.quantity)
        , m_targets(std::move(targets))
        , m_fromInput(fromInput)
    {
        for (const UnitRow &row : m_group.rows)
            m_captions.push_back(tables::readableCaption(*m_unit.page, row));
        if (m_targets.empty()) {
            for (std::size_t r = 0; r < m_group.rows.size(); ++r)
                m_rows.push_back({ r });
        } else {
            m_rows = m_targets;
            std::copy(m_group.rows.begin(), m_group.rows.end(), m_masked.begin());
            for (std::size_t r = 0; r < m_group.rows.size(); ++r) {
                const bool asked = r == m_unit.ref.row
                    || std::any_of(m_targets.begin(), m_targets.end(),
                        [r](const Target &t) { return t.row == r; });
                if (!asked)
                    m_masked[r].base = true;
            }
            m_computed = m_group;
            m_computed.rows = std::span<const UnitRow>(m_masked.data(), m_group.rows.size());
        }
        m_symbol = m_unit.symbol;
    }

    // The answer to one value, or the error; `line` is its line of standard input, or 0.
    bool convert(std::string_view value, std::size_t line, std::string &out, Error &error)
    {
        const std::string text = scaledText(typedText(value), m_unit.scale);
        if (m_options.strict) {
            const std::string typed = typedText(value);
            const std::size_t n = NumberLength(typed);
            if (n == 0 || n != typed.size()) {
                error.status = kExitUsage;
                error.message = quoted(value) + " nie jest liczbą (--strict: cała "
                    + (line != 0 ? "wartość w wierszu" : "wartość") + " musi być liczbą)";
                error.line = line;
                return false;
            }
            // A number written out in digits that no double holds: its infinity was not typed.
            if (std::isinf(ParseNumber(text))
                && typed.find_first_of("0123456789") != std::string::npos) {
                error.status = kExitUsage;
                error.message = quoted(value) + " jest poza zakresem liczb (--strict)";
                error.line = line;
                return false;
            }
        }
        CommitField(m_targets.empty() ? m_group : m_computed, m_unit.ref.row, text, m_outcome);
        if (m_outcome.fault != Fault::None) {
            error.status = kExitFault;
            error.message = displayMessage(faultMessage(m_outcome.fault));
            error.line = line;
            return false;
        }
        switch (m_options.format) {
        case Format::Json:
            json(value, out);
            break;
        case Format::Tsv:
            for (const Target &t : m_rows) {
                if (m_fromInput)
                    out += echoed(value) + '\t';
                out += caption(t) + '\t';
                out += m_group.rows[t.row].field;
                out += '\t';
                out += textOf(t);
                out += '\n';
            }
            break;
        case Format::Columns:
            columns(value, out);
            break;
        }
        return true;
    }

    // What a prefixed unit read the value as ("10 kN = 10000 N"), after a conversion.
    std::string readAs(std::string_view value) const
    {
        std::string typed = typedText(value);
        return echoed(typed) + " " + std::string(m_unit.prefix) + m_symbol + " = "
            + std::string(m_outcome.texts[m_unit.ref.row].view()) + " " + m_symbol;
    }

    // What a prefixed unit stands for, for values from standard input ("kN = 1000 N").
    std::string scaleNote() const
    {
        std::string note = "wartości w " + std::string(m_unit.prefix) + m_symbol + " to " + m_symbol
            + " × 10^" + std::to_string(m_unit.scale);
        return note;
    }

    // Closes what the answers opened (the JSON array of standard input).
    void finish(std::string &out) const
    {
        if (m_fromInput && m_options.format == Format::Json)
            out += m_answered == 0 ? "[]\n" : "\n]\n";
    }

private:
    std::string caption(const Target &t) const
    {
        if (t.scale == 0)
            return m_captions[t.row];
        return std::string(t.prefix) + std::string(t.symbol);
    }

    std::string textOf(const Target &t) const
    {
        const std::string_view text = m_outcome.texts[t.row].view();
        if (t.scale == 0)
            return std::string(text);
        return scaledFormatted(text, -t.scale, m_group.precision);
    }

    void columns(std::string_view value, std::string &out)
    {
        if (!m_targets.empty()) {
            // The bare values, one line each; from standard input after the value and a tab.
            if (m_fromInput)
                out += echoed(value) + '\t';
            for (std::size_t i = 0; i < m_targets.size(); ++i) {
                out += textOf(m_targets[i]);
                out += i + 1 == m_targets.size() ? '\n' : (m_fromInput ? '\t' : '\n');
            }
            return;
        }
        if (m_fromInput && m_answered++ > 0)
            out += '\n';
        Table table;
        for (const Target &t : m_rows)
            table.push_back(
                { m_captions[t.row], std::string(m_group.rows[t.row].field), textOf(t) });
        appendTable(out, table, Format::Columns, "  ", m_unit.ref.row);
    }

    void json(std::string_view value, std::string &out)
    {
        // Alone, a member a line and a unit a line; from standard input, an answer a line.
        JsonWriter json(m_fromInput ? 1 : 3);
        json.openObject();
        if (m_fromInput)
            json.key("value").string(cutShort(value));
        json.key("group").string(m_group.name);
        json.key("page").string(tables::pageTitle(*m_unit.page));
        json.key("field").string(m_unit.ref.unit->field);
        if (m_unit.scale != 0)
            json.key("read").string(readAs(value));
        if (!m_namesakes.empty())
            appendUnits(json, "namesakes", m_namesakes);
        json.key("units").openArray();
        for (const Target &t : m_rows) {
            json.openObject().key("field").string(m_group.rows[t.row].field);
            json.key("caption").string(caption(t));
            json.key("text").string(textOf(t)).close();
        }
        json.close().close();
        const std::string text = json.text();
        if (!m_fromInput) {
            out += text;
            return;
        }
        // One array of all the answers, an answer to a line, opened by the first.
        out += m_answered++ == 0 ? "[\n  " : ",\n  ";
        out.append(text, 0, text.size() - 1);
    }

    const Options &m_options;
    tables::UnitMatch m_unit;
    std::vector<tables::UnitMatch> m_namesakes;
    const QuantityGroup &m_group;
    std::vector<Target> m_targets;
    std::vector<Target> m_rows;
    std::vector<std::string> m_captions;
    std::array<UnitRow, kMaxRows> m_masked {};
    QuantityGroup m_computed {};
    std::string m_symbol;
    bool m_fromInput;
    std::size_t m_answered = 0;
    CommitOutcome m_outcome;
};

void note(Streams &streams, const std::string &text, Format format)
{
    if (format != Format::Json && !text.empty())
        streams.err(std::string(kProgram) + ": " + text + "\n");
}

// A value with its unit attached ("5km", "-40°C", "2,5 kg"): the number and the unit, when the
// rest after the number names a unit.
bool splitAttached(std::string_view arg, std::string_view &value, std::string_view &unit)
{
    if (arg == "-")
        return false;
    const std::string typed = typedText(arg);
    const std::size_t n = NumberLength(typed);
    if (n == 0 || n == typed.size() || typed.size() != arg.size())
        return false;
    std::string_view rest = arg.substr(n);
    while (!rest.empty() && isSpace(rest.front()))
        rest.remove_prefix(1);
    if (rest.empty() || tables::resolveUnit(rest).kind != tables::Resolution::Kind::Found)
        return false;
    value = arg.substr(0, n);
    unit = rest;
    return true;
}

int convert(const Options &options, Streams &streams)
{
    std::string_view value = options.operands[0];
    std::string_view name;
    std::vector<std::string_view> targetNames = options.to;
    if (splitAttached(options.operands[0], value, name)) {
        if (options.operands.size() > 2) {
            report(streams, usageError("za dużo argumentów"), options.format);
            return kExitUsage;
        }
        if (options.operands.size() == 2 && options.toGiven) {
            report(streams,
                usageError("jednostkę docelową podaj jako drugi argument albo w --to, nie oba"),
                options.format);
            return kExitUsage;
        }
        if (options.operands.size() == 2)
            targetNames.push_back(options.operands[1]);
    } else {
        if (options.operands.size() < 2) {
            report(streams, usageError("podaj WARTOŚĆ i JEDNOSTKĘ"), options.format);
            return kExitUsage;
        }
        name = options.operands[1];
        if (options.operands.size() == 3)
            targetNames.push_back(options.operands[2]);
    }
    const Format format = options.format;

    Found source = lookUp(name);
    if (!source.ok) {
        report(streams, source.error, format);
        return source.error.status;
    }
    const QuantityGroup &group = *source.unit.ref.quantity;

    std::vector<Target> targets;
    std::vector<std::string> notes { source.note };
    for (const std::string_view targetName : targetNames) {
        Found target = lookUp(targetName);
        if (target.ok && target.unit.ref.quantity != &group) {
            target.ok = false;
            // Named by the units found, which tell the quantities apart where a page holds
            // several (energy and power).
            target.error.message = quoted(targetName) + " ("
                + tables::readableCaption(*target.unit.page, *target.unit.ref.unit)
                + ") to inna wielkość niż " + quoted(name) + " ("
                + tables::readableCaption(*source.unit.page, *source.unit.ref.unit) + ")";
        }
        if (!target.ok) {
            report(streams, target.error, format);
            return target.error.status;
        }
        notes.push_back(target.note);
        targets.push_back(
            { target.unit.ref.row, target.unit.scale, target.unit.prefix, target.unit.symbol });
    }
    for (const std::string &n : notes)
        note(streams, n, format);

    const bool fromInput = value == "-";
    Converter converter(options, source, std::move(targets), fromInput);
    std::string out;
    Error error;
    if (!fromInput) {
        if (!converter.convert(value, 0, out, error)) {
            report(streams, error, format);
            return error.status;
        }
        if (source.unit.scale != 0)
            note(streams, converter.readAs(value), format);
        streams.out(out);
        return kExitOk;
    }
    if (source.unit.scale != 0)
        note(streams, converter.scaleNote(), format);

    // Each line in turn; a bad one is reported and the run goes on, the worst status kept. A
    // NUL ends a line's value, as it ends a field's text; a line too long to be a value is
    // reported and skipped; after a failed write nothing more is read.
    int status = kExitOk;
    std::string line;
    for (std::size_t number = 1; streams.readLine(line); ++number) {
        if (line.size() > kLineLimit) {
            Error tooLong;
            tooLong.message = "wiersz dłuższy niż " + bytesText(kLineLimit) + ", pominięty";
            tooLong.line = number;
            report(streams, tooLong, format);
            status = std::max(status, tooLong.status);
            continue;
        }
        if (const std::size_t nul = line.find('\0'); nul != std::string::npos)
            line.resize(nul);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        out.clear();
        if (converter.convert(line, number, out, error)) {
            streams.out(out);
        } else {
            report(streams, error, format);
            status = std::max(status, error.status);
        }
        if (streams.failed())
            return kExitFault;
    }
    out.clear();
    converter.finish(out);
    streams.out(out);
    return status;
}

// The unit's definition as the tables hold it: its size in the base unit, exactly where it is a
// rational, and the two doubles the conversions use.
int define(Streams &streams, std::string_view name, Format format)
{
    Found found = lookUp(name);
    if (!found.ok) {
        report(streams, found.error, format);
        return found.error.status;
    }
    const tables::Page &page = *found.unit.page;
    const QuantityGroup &group = *found.unit.ref.quantity;
    const UnitRow &row = *found.unit.ref.unit;
    const std::string caption = tables::readableCaption(page, row);
    const std::string definition = definitionText(page, group, row);
    std::string exact;
    if (row.base)
        exact = "1";
    else if (row.sizeDen != 0)
        exact = std::to_string(row.sizeNum)
            + (row.sizeDen == 1 ? "" : "/" + std::to_string(row.sizeDen));
    std::string prefixed;
    if (found.unit.scale != 0)
        prefixed = quoted(name) + " = 10^" + std::to_string(found.unit.scale) + " × " + caption;
    if (format == Format::Json) {
        JsonWriter json(3);
        json.openObject().key("field").string(row.field);
        json.key("caption").string(caption);
        json.key("group").string(group.name);
        json.key("page").string(tables::pageTitle(page));
        if (found.unit.scale != 0)
            json.key("prefix").string(found.unit.prefix).key("scale").number(found.unit.scale);
        json.key("definition").string(definition);
        json.key("base").string(baseSymbol(page, group));
        if (!exact.empty())
            json.key("exact").string(exact);
        json.key("toBase").string(FormatValue(row.base ? 1.0 : row.toBase, 17).str());
        if (row.toBase2 != 1.0)
            json.key("toBase2").string(FormatValue(row.toBase2, 17).str());
        json.key("fromBase").string(FormatValue(row.base ? 1.0 : row.fromBase, 17).str());
        if (row.toOffset != 0.0 || row.fromOffset != 0.0) {
            json.key("toOffset").string(shortestText(row.toOffset));
            json.key("fromOffset").string(shortestText(row.fromOffset));
        }
        json.close();
        streams.out(json.text());
        return kExitOk;
    }
    Table table;
    table.push_back({ "jednostka",
        caption + " (" + std::string(row.field) + ", " + std::string(tables::pageTitle(page))
            + ")" });
    table.push_back({ "dokładnie",
        exact.empty() ? "brak: tabele podają czynnik jako liczbę zmiennoprzecinkową"
                      : exact + " " + baseSymbol(page, group) });
    table.push_back({ "toBase", FormatValue(row.base ? 1.0 : row.toBase, 17).str() });
    if (row.toBase2 != 1.0)
        table.push_back({ "toBase2", FormatValue(row.toBase2, 17).str() });
    table.push_back({ "fromBase", FormatValue(row.base ? 1.0 : row.fromBase, 17).str() });
    if (row.toOffset != 0.0 || row.fromOffset != 0.0) {
        table.push_back({ "toOffset", shortestText(row.toOffset) });
        table.push_back({ "fromOffset", shortestText(row.fromOffset) });
    }
    std::string out;
    if (!prefixed.empty())
        out += prefixed + "\n";
    out += caption + " = " + definition + "\n";
    appendTable(out, table, format, format == Format::Tsv ? "" : "  ");
    note(streams, found.note, format);
    streams.out(out);
    return kExitOk;
}

// Reads the options and the operands; a usage error ends the reading.
bool parse(std::span<const std::string_view> args, Options &options, Error &error)
{
    bool operandsOnly = false;
    bool toExpected = false;
    bool defineExpected = false;
    const auto addTargets = [&options](std::string_view list) {
        options.toGiven = true;
        while (true) {
            const std::size_t comma = list.find(',');
            options.to.push_back(list.substr(0, comma));
            if (comma == std::string_view::npos)
                break;
            list.remove_prefix(comma + 1);
        }
    };
    for (const std::string_view arg : args) {
        if (toExpected) {
            toExpected = false;
            addTargets(arg);
            continue;
        }
        if (defineExpected) {
            defineExpected = false;
            options.define = arg;
            continue;
        }
        // An option opens with "-"; a lone "-" (standard input) and a negative number are
        // values, as is everything after "--".
        if (operandsOnly || arg.size() < 2 || arg.front() != '-' || isNegativeValue(arg)) {
            options.operands.push_back(arg);
        } else if (arg == "--") {
            operandsOnly = true;
        } else if (arg == "-h" || arg == "--help") {
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else if (arg == "--list") {
            options.list = true;
        } else if (arg == "--strict") {
            options.strict = true;
        } else if (arg == "--to") {
            toExpected = true;
        } else if (arg == "--define") {
            defineExpected = true;
        } else if (arg.starts_with("--define=")) {
            options.define = arg.substr(9);
        } else if (arg.starts_with("--to=")) {
            addTargets(arg.substr(5));
        } else if (arg == "--tsv" || arg == "--json") {
            const Format format = arg == "--tsv" ? Format::Tsv : Format::Json;
            options.formatsClash = options.formatsClash
                || (options.format != Format::Columns && options.format != format);
            options.format = format;
        } else {
            error = usageError("nieznana opcja " + quoted(arg));
            return false;
        }
    }
    if (toExpected) {
        error = usageError("--to wymaga listy jednostek docelowych");
        return false;
    }
    if (defineExpected) {
        error = usageError("--define wymaga jednostki");
        return false;
    }
    return true;
}

} // namespace

std::size_t displayWidth(std::string_view text) noexcept
{
    std::size_t width = 0;
    for (std::size_t i = 0; i < text.size();) {
        const tables::CodePoint cp = tables::decodeUtf8(text, i);
        if (cp.length == 0) {
            ++width;
            ++i;
            continue;
        }
        i += cp.length;
        const char32_t c = cp.value;
        const bool zero = (c >= 0x0300 && c <= 0x036f) || (c >= 0x1ab0 && c <= 0x1aff)
            || (c >= 0x1dc0 && c <= 0x1dff) || (c >= 0x200b && c <= 0x200f)
            || (c >= 0x20d0 && c <= 0x20ff) || (c >= 0xfe00 && c <= 0xfe0f)
            || (c >= 0xfe20 && c <= 0xfe2f);
        const bool wide = (c >= 0x1100 && c <= 0x115f) || (c >= 0x2e80 && c <= 0x303e)
            || (c >= 0x3041 && c <= 0xa4cf) || (c >= 0xac00 && c <= 0xd7a3)
            || (c >= 0xf900 && c <= 0xfaff) || (c >= 0xfe30 && c <= 0xfe4f)
            || (c >= 0xff00 && c <= 0xff60) || (c >= 0xffe0 && c <= 0xffe6)
            || (c >= 0x1f300 && c <= 0x1f64f) || (c >= 0x1f900 && c <= 0x1f9ff)
            || (c >= 0x20000 && c <= 0x3fffd);
        width += zero ? 0 : wide ? 2 : 1;
    }
    return width;
}

int run(std::span<const std::string_view> args, Streams &streams)
{
    Options options;
    Error error;
    if (!parse(args, options, error)) {
        report(streams, error, options.format);
        return error.status;
    }
    if (options.help) {
        streams.out(std::string(kUsage) + std::string(kHelp));
        return kExitOk;
    }
    if (options.version) {
        streams.out(std::string(kProgram) + " " MIAROWID_VERSION "\n");
        return kExitOk;
    }
    const auto fail = [&](std::string message) {
        report(streams, usageError(std::move(message)), options.format);
        return kExitUsage;
    };
    if (options.formatsClash) {
        options.format = Format::Columns; // neither form was chosen
        return fail("--tsv i --json wykluczają się");
    }
    if (options.list) {
        if (!options.operands.empty() || options.toGiven)
            return fail("--list nie przyjmuje wartości ani jednostki");
        listUnits(streams, options.format);
        return kExitOk;
    }
    if (options.define) {
        if (!options.operands.empty() || options.toGiven)
            return fail("--define przyjmuje tylko jednostkę");
        return define(streams, *options.define, options.format);
    }
    if (options.operands.empty())
        return fail("podaj WARTOŚĆ i JEDNOSTKĘ");
    if (options.operands.size() > 3)
        return fail("za dużo argumentów");
    if (options.operands.size() == 3 && options.toGiven)
        return fail("jednostkę docelową podaj jako trzeci argument albo w --to, nie oba");
    return convert(options, streams);
}

} // namespace miarowid::cli
