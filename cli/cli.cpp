// The options, the commit and the three output forms of miarowid-cli. The commit is the window's
// own: the field's text as typed (a comma becomes a point), CommitField with the group's base
// value at its start, 0, and the texts exactly as the fields would show them.
#include "cli.h"

#include "unit_lookup.h"

#include "commit.h"
#include "fault.h"
#include "key_filter.h"
#include "number_text.h"
#include "unit_search.h"

#include <algorithm>
#include <vector>

#ifndef MIAROWID_VERSION
#error "MIAROWID_VERSION comes from the project's version in CMake"
#endif

namespace miarowid::cli {

namespace {

constexpr std::string_view kProgram = "miarowid-cli";

constexpr std::string_view kUsage = "Użycie: miarowid-cli [OPCJE] [--] WARTOŚĆ JEDNOSTKA\n"
                                    "        miarowid-cli --list [--tsv | --json]\n";

constexpr std::string_view kHelp
    = "\n"
      "Przelicza WARTOŚĆ podaną w JEDNOSTCE na wszystkie jednostki tej samej wielkości,\n"
      "tak jak okno Miarowidu po wpisaniu liczby w pole i naciśnięciu Enter.\n"
      "\n"
      "JEDNOSTKA to nazwa pola (np. wiorsta, USgallon) albo słowo z opisu jednostki lub\n"
      "jej symbol, jeśli wskazuje tylko jedną jednostkę (np. łokieć, lokiec, psi);\n"
      "wielkość liter i polskie znaki nie mają znaczenia. Lista jednostek: --list.\n"
      "\n"
      "WARTOŚĆ czyta się tak jak tekst pola: przecinek jest kropką dziesiętną, tekst,\n"
      "który nie jest liczbą, daje 0, ujemna długość, masa itp. daje 0, temperatura\n"
      "poniżej zera bezwzględnego -273.15 °C, a \"+INF\" to nieskończoność. Liczba ujemna\n"
      "(\"-5\") jest wartością, nie opcją.\n"
      "\n"
      "Opcje:\n"
      "  --strict     wartość, która nie jest w całości liczbą, jest błędem\n"
      "  --tsv        wiersze rozdzielone tabulatorem: opis, nazwa pola, wartość\n"
      "  --json       wynik jako obiekt JSON\n"
      "  --list       wypisuje wielkości i ich jednostki (też z --tsv lub --json)\n"
      "  -h, --help   ta pomoc\n"
      "  --version    wersja programu\n"
      "  --           dalsze argumenty nie są opcjami\n"
      "\n"
      "Kod wyjścia: 0 wynik, 1 błąd obliczeń (przepełnienie, nie-liczba) lub zapisu,\n"
      "2 błędne argumenty, nieznana lub niejednoznaczna jednostka.\n";

enum class Format { Columns, Tsv, Json };

struct Options
{
    bool help = false;
    bool version = false;
    bool list = false;
    bool strict = false;
    Format format = Format::Columns;
    int formats = 0; // how many of --tsv and --json were given
    std::vector<std::string_view> operands;
};

// An argument that opens with "-" is a value when the number grammar reads a number from it.
bool isNegativeValue(std::string_view arg)
{
    return arg.size() > 1 && arg.front() == '-' && NumberLength(typedText(arg)) > 0;
}

std::string quoted(std::string_view text)
{
    return "„" + std::string(text) + "”";
}

void appendPadded(std::string &out, std::string_view text, std::size_t width)
{
    out += text;
    for (std::size_t w = displayWidth(text); w < width; ++w)
        out += ' ';
}

void appendJsonString(std::string &out, std::string_view text)
{
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20) {
            out += "\\u00";
            out += kHex[u >> 4];
            out += kHex[u & 0xf];
        } else {
            out += c;
        }
    }
    out += '"';
}

// A table of rows, each of cells, laid out in the chosen form: columns padded to the widest
// cell by display width (the last column unpadded) and two spaces apart, or tab-separated.
using Table = std::vector<std::vector<std::string>>;

void appendTable(std::string &out, const Table &table, Format format, std::string_view indent)
{
    std::vector<std::size_t> widths;
    for (const auto &row : table)
        for (std::size_t c = 0; c < row.size(); ++c) {
            widths.resize(std::max(widths.size(), row.size()));
            widths[c] = std::max(widths[c], displayWidth(row[c]));
        }
    for (const auto &row : table) {
        out += indent;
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

std::string caption(const tables::RowRef &unit)
{
    return tables::readableCaption(pageOf(*unit.quantity), *unit.unit);
}

std::string pageName(const QuantityGroup &group)
{
    return std::string(tables::pageTitle(pageOf(group)));
}

// The units named in an error: field name, caption and page, one line each.
std::string unitLines(const std::vector<tables::RowRef> &units)
{
    Table table;
    for (const tables::RowRef &unit : units)
        table.push_back({ std::string(unit.unit->field), caption(unit), pageName(*unit.quantity) });
    std::string out;
    appendTable(out, table, Format::Columns, "  ");
    return out;
}

Result usageError(std::string message)
{
    Result r;
    r.status = kExitUsage;
    r.err = std::string(kProgram) + ": " + message + "\n" + std::string(kUsage)
        + "Więcej: miarowid-cli --help\n";
    return r;
}

Result list(Format format)
{
    Result r;
    if (format == Format::Json) {
        r.out += "[\n";
        bool firstGroup = true;
        for (const tables::Page &page : tables::pages())
            for (const QuantityGroup *group : page.groups) {
                r.out += firstGroup ? "  {\"group\": " : ",\n  {\"group\": ";
                firstGroup = false;
                appendJsonString(r.out, group->name);
                r.out += ", \"page\": ";
                appendJsonString(r.out, pageName(*group));
                r.out += ", \"units\": [";
                for (std::size_t i = 0; i < group->rows.size(); ++i) {
                    r.out += i == 0 ? "\n    {\"field\": " : ",\n    {\"field\": ";
                    appendJsonString(r.out, group->rows[i].field);
                    r.out += ", \"caption\": ";
                    appendJsonString(r.out, tables::readableCaption(page, group->rows[i]));
                    r.out += "}";
                }
                r.out += "\n  ]}";
            }
        r.out += "\n]\n";
        return r;
    }
    for (const tables::Page &page : tables::pages())
        for (const QuantityGroup *group : page.groups) {
            Table table;
            for (const UnitRow &row : group->rows) {
                if (format == Format::Tsv)
                    table.push_back({ std::string(group->name), tables::readableCaption(page, row),
                        std::string(row.field) });
                else
                    table.push_back({ tables::readableCaption(page, row), std::string(row.field) });
            }
            if (format == Format::Columns) {
                if (!r.out.empty())
                    r.out += '\n';
                r.out += pageName(*group) + " (" + std::string(group->name) + ")\n";
            }
            appendTable(r.out, table, format, format == Format::Columns ? "  " : "");
        }
    return r;
}

Result convert(const Options &options)
{
    const std::string_view value = options.operands[0];
    const std::string_view name = options.operands[1];
    const std::string text = typedText(value);
    if (options.strict) {
        const std::size_t n = NumberLength(text);
        if (n == 0 || n != text.size()) {
            Result r;
            r.status = kExitUsage;
            r.err = std::string(kProgram) + ": " + quoted(value)
                + " nie jest liczbą (--strict: cały argument musi być liczbą)\n";
            return r;
        }
    }

    const Lookup found = lookUpUnit(name);
    if (found.kind != Lookup::Kind::Found) {
        Result r;
        r.status = kExitUsage;
        r.err = std::string(kProgram) + ": ";
        if (found.kind == Lookup::Kind::Ambiguous) {
            r.err += quoted(name) + " pasuje do " + std::to_string(found.candidates.size())
                + " jednostek; wybierz jedną, np. podając nazwę pola:\n"
                + unitLines(found.candidates);
        } else if (!found.candidates.empty()) {
            r.err += "nieznana jednostka " + quoted(name) + ". Najbliższe nazwy:\n"
                + unitLines(found.candidates);
        } else {
            r.err += "nieznana jednostka " + quoted(name)
                + "; wszystkie jednostki wypisuje miarowid-cli --list\n";
        }
        return r;
    }

    const QuantityGroup &group = *found.unit.quantity;
    const CommitOutcome outcome = CommitField(group, found.unit.row, text);
    if (outcome.fault != Fault::None) {
        Result r;
        r.status = kExitFault;
        r.err = std::string(kProgram) + ": " + displayMessage(faultMessage(outcome.fault)) + "\n";
        return r;
    }

    const tables::Page &page = pageOf(group);
    Result r;
    if (options.format == Format::Json) {
        r.out += "{\n  \"group\": ";
        appendJsonString(r.out, group.name);
        r.out += ",\n  \"page\": ";
        appendJsonString(r.out, pageName(group));
        r.out += ",\n  \"field\": ";
        appendJsonString(r.out, found.unit.unit->field);
        r.out += ",\n  \"units\": [";
        for (std::size_t i = 0; i < outcome.count; ++i) {
            r.out += i == 0 ? "\n    {\"field\": " : ",\n    {\"field\": ";
            appendJsonString(r.out, group.rows[i].field);
            r.out += ", \"caption\": ";
            appendJsonString(r.out, tables::readableCaption(page, group.rows[i]));
            r.out += ", \"text\": ";
            appendJsonString(r.out, outcome.texts[i].view());
            r.out += "}";
        }
        r.out += "\n  ]\n}\n";
        return r;
    }
    Table table;
    for (std::size_t i = 0; i < outcome.count; ++i)
        table.push_back({ tables::readableCaption(page, group.rows[i]),
            std::string(group.rows[i].field), outcome.texts[i].str() });
    appendTable(r.out, table, options.format, "");
    return r;
}

} // namespace

std::size_t displayWidth(std::string_view text) noexcept
{
    std::size_t width = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = lead < 0x80 ? 1
            : (lead >> 5) == 0x6         ? 2
            : (lead >> 4) == 0xe         ? 3
            : (lead >> 3) == 0x1e        ? 4
                                         : 0;
        char32_t cp = length == 1 ? lead
            : length == 2         ? lead & 0x1f
            : length == 3         ? lead & 0x0f
                                  : lead & 0x07;
        bool valid = length != 0 && i + length <= text.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next >> 6) == 0x2;
            cp = (cp << 6) | (next & 0x3f);
        }
        if (!valid) {
            ++width;
            ++i;
            continue;
        }
        i += length;
        const bool zero = (cp >= 0x0300 && cp <= 0x036f) || (cp >= 0x1ab0 && cp <= 0x1aff)
            || (cp >= 0x1dc0 && cp <= 0x1dff) || (cp >= 0x200b && cp <= 0x200f)
            || (cp >= 0x20d0 && cp <= 0x20ff) || (cp >= 0xfe00 && cp <= 0xfe0f)
            || (cp >= 0xfe20 && cp <= 0xfe2f);
        const bool wide = (cp >= 0x1100 && cp <= 0x115f) || (cp >= 0x2e80 && cp <= 0x303e)
            || (cp >= 0x3041 && cp <= 0xa4cf) || (cp >= 0xac00 && cp <= 0xd7a3)
            || (cp >= 0xf900 && cp <= 0xfaff) || (cp >= 0xfe30 && cp <= 0xfe4f)
            || (cp >= 0xff00 && cp <= 0xff60) || (cp >= 0xffe0 && cp <= 0xffe6)
            || (cp >= 0x1f300 && cp <= 0x1f64f) || (cp >= 0x1f900 && cp <= 0x1f9ff)
            || (cp >= 0x20000 && cp <= 0x3fffd);
        width += zero ? 0 : wide ? 2 : 1;
    }
    return width;
}

Result run(std::span<const std::string_view> args)
{
    Options options;
    bool operandsOnly = false;
    for (const std::string_view arg : args) {
        // An option opens with "-"; a lone "-" and a negative number are values, as after "--".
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
        } else if (arg == "--tsv") {
            options.format = Format::Tsv;
            ++options.formats;
        } else if (arg == "--json") {
            options.format = Format::Json;
            ++options.formats;
        } else {
            return usageError("nieznana opcja " + quoted(arg));
        }
    }

    if (options.help) {
        Result r;
        r.out = std::string(kUsage) + std::string(kHelp);
        return r;
    }
    if (options.version) {
        Result r;
        r.out = std::string(kProgram) + " " MIAROWID_VERSION "\n";
        return r;
    }
    if (options.formats > 1)
        return usageError("--tsv i --json wykluczają się");
    if (options.list) {
        if (!options.operands.empty())
            return usageError("--list nie przyjmuje wartości ani jednostki");
        return list(options.format);
    }
    if (options.operands.size() != 2)
        return usageError(
            options.operands.size() < 2 ? "podaj WARTOŚĆ i JEDNOSTKĘ" : "za dużo argumentów");
    return convert(options);
}

} // namespace miarowid::cli
