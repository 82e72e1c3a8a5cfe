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
#include <vector>

#ifndef MIAROWID_VERSION
#error "MIAROWID_VERSION comes from the project's version in CMake"
#endif

namespace miarowid::cli {

namespace {

constexpr std::string_view kProgram = "miarowid-cli";

constexpr std::string_view kUsage
    = "Użycie: miarowid-cli [OPCJE] [--] WARTOŚĆ JEDNOSTKA [CEL]\n"
      "        miarowid-cli [OPCJE] - JEDNOSTKA [CEL]   (wartości z wejścia)\n"
      "        miarowid-cli --list [--tsv | --json]\n";

constexpr std::string_view kHelp
    = "\n"
      "Przelicza WARTOŚĆ podaną w JEDNOSTCE na wszystkie jednostki tej samej wielkości,\n"
      "tak jak okno Miarowidu po wpisaniu liczby w pole i naciśnięciu Enter; wiersz\n"
      "podanej jednostki jest oznaczony gwiazdką. Z jednostką docelową (CEL lub --to)\n"
      "wypisuje tylko wartość w tej jednostce.\n"
      "\n"
      "JEDNOSTKA to, w tej kolejności: nazwa pola (np. wiorsta, USgallon), symbol\n"
      "z wielkością liter (m, M, KM, km/h, psi), cały opis lub angielska nazwa\n"
      "(sążeń, pręt, mile, knot), symbol bez względu na wielkość liter, a w końcu\n"
      "słowo z opisu, jeśli wskazuje tylko jedną jednostkę; polskie znaki nie mają\n"
      "znaczenia. Kilka jednostek o tym samym symbolu lub nazwie jest wypisanych do\n"
      "wyboru. Symbole i nazwy wszystkich jednostek: --list.\n"
      "\n"
      "WARTOŚĆ czyta się tak jak tekst pola: przecinek jest kropką dziesiętną, tekst,\n"
      "który nie jest liczbą, daje 0, ujemna długość, masa itp. daje 0, temperatura\n"
      "poniżej zera bezwzględnego -273.15 °C, a \"+INF\" to nieskończoność. Liczba ujemna\n"
      "(\"-5\") jest wartością, nie opcją. WARTOŚĆ \"-\" czyta wartości ze standardowego\n"
      "wejścia, po jednej w wierszu, i odpowiada na każdą po kolei (z celem: wartość,\n"
      "tabulator, wynik); błędny wiersz jest zgłaszany z numerem, a reszta liczona\n"
      "dalej.\n"
      "\n"
      "Opcje:\n"
      "  --to CEL[,CEL...]  jednostki docelowe, każda w osobnym wierszu\n"
      "  --strict     wartość, która nie jest w całości liczbą, jest błędem\n"
      "  --tsv        wiersze rozdzielone tabulatorem: opis, nazwa pola, wartość\n"
      "  --json       wynik jako JSON; błędy też, na standardowym wyjściu błędów\n"
      "  --list       wypisuje wielkości, ich jednostki, symbole i nazwy (też z --tsv\n"
      "               lub --json)\n"
      "  -h, --help   ta pomoc\n"
      "  --version    wersja programu\n"
      "  --           dalsze argumenty nie są opcjami\n"
      "\n"
      "Kod wyjścia: 0 wynik, 1 błąd obliczeń (przepełnienie, nie-liczba) lub zapisu,\n"
      "2 błędne argumenty, nieznana lub niejednoznaczna jednostka albo wartość, która\n"
      "z --strict nie jest liczbą. Przy wielu wartościach z wejścia kod mówi o\n"
      "najgorszym wierszu.\n";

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
};

// An argument that opens with "-" is a value when the number grammar reads a number from it.
bool isNegativeValue(std::string_view arg)
{
    return arg.size() > 1 && arg.front() == '-' && NumberLength(typedText(arg)) > 0;
}

// What the user typed, quoted and escaped, for a message.
std::string quoted(std::string_view text)
{
    return "„" + tables::escapeControls(text) + "”";
}

void appendPadded(std::string &out, std::string_view text, std::size_t width)
{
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

// The unit a name means, or the error that says why there is none.
struct Found
{
    tables::UnitMatch unit {};
    bool ok = false;
    Error error;
};

Found lookUp(std::string_view name)
{
    tables::Resolution r = tables::resolveUnit(name);
    Found found;
    if (r.kind == tables::Resolution::Kind::Found) {
        found.unit = r.units.front();
        found.ok = true;
        return found;
    }
    Error &e = found.error;
    if (r.kind == tables::Resolution::Kind::Ambiguous) {
        e.message = quoted(name) + " pasuje do " + std::to_string(r.units.size()) + " jednostek";
        e.unitsHeading = "; wybierz jedną, np. podając nazwę pola:";
    } else if (!r.units.empty()) {
        e.message = "nieznana jednostka " + quoted(name);
        e.unitsHeading = ". Najbliższe nazwy:";
    } else {
        e.message = "nieznana jednostka " + quoted(name);
        e.unitsHeading = "; wszystkie jednostki wypisuje miarowid-cli --list";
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
                    json.close().close();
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
                    table.push_back(
                        { std::string(group->name), std::move(caption), std::string(row.field),
                            joined(tables::symbolsOf(page, row)), joined(english) });
                } else {
                    table.push_back(
                        { std::move(caption), std::string(row.field), joined(namesOf(page, row)) });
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

// One conversion after another, in the form chosen: the unit, its targets, the captions worked
// out once.
class Converter
{
public:
    Converter(const Options &options, const tables::UnitMatch &unit,
        std::vector<std::size_t> targets, bool fromInput)
        : m_options(options)
        , m_unit(unit)
        , m_group(*unit.ref.quantity)
        , m_targets(std::move(targets))
        , m_fromInput(fromInput)
    {
        for (const UnitRow &row : m_group.rows)
            m_captions.push_back(tables::readableCaption(*unit.page, row));
        if (m_targets.empty())
            for (std::size_t r = 0; r < m_group.rows.size(); ++r)
                m_rows.push_back(r);
        else
            m_rows = m_targets;
    }

    // The answer to one value, or the error; `line` is its line of standard input, or 0.
    bool convert(std::string_view value, std::size_t line, std::string &out, Error &error)
    {
        const std::string text = typedText(value);
        if (m_options.strict) {
            const std::size_t n = NumberLength(text);
            if (n == 0 || n != text.size()) {
                error.status = kExitUsage;
                error.message = quoted(value) + " nie jest liczbą (--strict: cała "
                    + (line != 0 ? "wartość w wierszu" : "wartość") + " musi być liczbą)";
                error.line = line;
                return false;
            }
        }
        CommitField(m_group, m_unit.ref.row, text, m_outcome);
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
            for (const std::size_t r : m_rows) {
                if (m_fromInput)
                    out += tables::escapeControls(value) + '\t';
                out += m_captions[r] + '\t';
                out += m_group.rows[r].field;
                out += '\t';
                out += m_outcome.texts[r].view();
                out += '\n';
            }
            break;
        case Format::Columns:
            columns(value, out);
            break;
        }
        return true;
    }

    // Closes what the answers opened (the JSON array of standard input).
    void finish(std::string &out) const
    {
        if (m_fromInput && m_options.format == Format::Json)
            out += m_answered == 0 ? "[]\n" : "\n]\n";
    }

private:
    void columns(std::string_view value, std::string &out)
    {
        if (!m_targets.empty()) {
            // The bare values, one line each; from standard input after the value and a tab.
            if (m_fromInput)
                out += tables::escapeControls(value) + '\t';
            for (std::size_t i = 0; i < m_targets.size(); ++i) {
                out += m_outcome.texts[m_targets[i]].view();
                out += i + 1 == m_targets.size() ? '\n' : (m_fromInput ? '\t' : '\n');
            }
            return;
        }
        if (m_fromInput && m_answered++ > 0)
            out += '\n';
        Table table;
        for (const std::size_t r : m_rows)
            table.push_back(
                { m_captions[r], std::string(m_group.rows[r].field), m_outcome.texts[r].str() });
        appendTable(out, table, Format::Columns, "  ", m_unit.ref.row);
    }

    void json(std::string_view value, std::string &out)
    {
        // Alone, a member a line and a unit a line; from standard input, an answer a line.
        JsonWriter json(m_fromInput ? 1 : 3);
        json.openObject();
        if (m_fromInput)
            json.key("value").string(value);
        json.key("group").string(m_group.name);
        json.key("page").string(tables::pageTitle(*m_unit.page));
        json.key("field").string(m_unit.ref.unit->field);
        json.key("units").openArray();
        for (const std::size_t r : m_rows) {
            json.openObject().key("field").string(m_group.rows[r].field);
            json.key("caption").string(m_captions[r]);
            json.key("text").string(m_outcome.texts[r].view()).close();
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
    const QuantityGroup &m_group;
    std::vector<std::size_t> m_targets;
    std::vector<std::size_t> m_rows;
    std::vector<std::string> m_captions;
    bool m_fromInput;
    std::size_t m_answered = 0;
    CommitOutcome m_outcome;
};

int convert(const Options &options, Streams &streams)
{
    const std::string_view value = options.operands[0];
    const std::string_view name = options.operands[1];
    const Format format = options.format;

    Found source = lookUp(name);
    if (!source.ok) {
        report(streams, source.error, format);
        return source.error.status;
    }
    const QuantityGroup &group = *source.unit.ref.quantity;

    std::vector<std::string_view> targetNames = options.to;
    if (options.operands.size() == 3)
        targetNames.push_back(options.operands[2]);
    std::vector<std::size_t> targets;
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
        targets.push_back(target.unit.ref.row);
    }

    const bool fromInput = value == "-";
    Converter converter(options, source.unit, std::move(targets), fromInput);
    std::string out;
    Error error;
    if (!fromInput) {
        if (!converter.convert(value, 0, out, error)) {
            report(streams, error, format);
            return error.status;
        }
        streams.out(out);
        return kExitOk;
    }

    // Each line in turn; a bad one is reported and the run goes on, the worst status kept.
    int status = kExitOk;
    std::string line;
    for (std::size_t number = 1; streams.readLine(line); ++number) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        out.clear();
        if (converter.convert(line, number, out, error)) {
            streams.out(out);
        } else {
            report(streams, error, format);
            status = std::max(status, error.status);
        }
    }
    out.clear();
    converter.finish(out);
    streams.out(out);
    return status;
}

// Reads the options and the operands; a usage error ends the reading.
bool parse(std::span<const std::string_view> args, Options &options, Error &error)
{
    bool operandsOnly = false;
    bool toExpected = false;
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
    if (options.operands.size() < 2)
        return fail("podaj WARTOŚĆ i JEDNOSTKĘ");
    if (options.operands.size() > 3)
        return fail("za dużo argumentów");
    if (options.operands.size() == 3 && options.toGiven)
        return fail("jednostkę docelową podaj jako trzeci argument albo w --to, nie oba");
    return convert(options, streams);
}

} // namespace miarowid::cli
