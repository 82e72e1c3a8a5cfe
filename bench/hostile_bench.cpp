// The longest text a unit field holds, 32767 characters, committed: through the real main window
// (Enter in metr, offscreen platform) and through the engine alone, beside an ordinary commit.
// A user must not wait for it, whatever the text's shape. And where a screen reader finds that
// text drawn: the extents of all of it, as the accessibility bus answers them.
#include "commit.h"
#include "figures.h"
#include "miarowid.h"
#include "tables.h"
#include "unit_field.h"
#include "window_fixture.h"

#include <benchmark/benchmark.h>

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>

#include <array>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

using miarowid::ui::UnitField;

namespace {

using namespace miarowid;
using miarowid::bench::lengthFields;
using miarowid::bench::pressEnter;
using miarowid::bench::toQString;

constexpr std::size_t kFieldLimit = 32767;

// The shapes of a long text: one long mantissa (infinite), leading zeros before a 7, a long
// fraction scaled back to 1 by its exponent, and a long fraction worth 1e306 (the refresh
// overflows at milimetr).
constexpr std::array<std::string_view, 4> kShapes = { "digits", "zeros", "fraction", "overflow" };

std::string longText(std::string_view shape)
{
    if (shape == "digits")
        return std::string(kFieldLimit, '1');
    if (shape == "zeros")
        return std::string(kFieldLimit - 1, '0') + '7';
    const std::string tail = shape == "fraction" ? "1e32759" : "1e33065";
    return "0." + std::string(kFieldLimit - 2 - tail.size(), '0') + tail;
}

TForm1 *g_window = nullptr;

// Before timing: every shape is 32767 characters, and the window shows the engine's texts after
// it (the overflow leaves the fields as they were, with no box: a box would block the run, so it
// is shown only for faults, and "overflow" is timed on the engine alone).
bool checkShapes()
{
    const std::vector<UnitField *> fields = lengthFields(*g_window);
    for (std::string_view shape : kShapes) {
        const std::string text = longText(shape);
        if (text.size() != kFieldLimit)
            return false;
        if (shape == "overflow") {
            if (CommitField(tables::length, 0, text).fault != Fault::EOverflow)
                return false;
            continue;
        }
        fields[0]->setText(toQString(text));
        if (fields[0]->text().size() != qsizetype(kFieldLimit))
            return false;
        pressEnter(fields[0]);
        const CommitOutcome out = CommitField(tables::length, 0, text);
        if (out.fault != Fault::None)
            return false;
        for (std::size_t k = 0; k < fields.size(); ++k)
            if (fields[k]->text() != toQString(out.texts[k].view()))
                return false;
    }
    return true;
}

// Enter in metr holding the text, until all 28 fields show their new texts; `paint` adds the
// repaint the commit asks for.
void widgetCommit(benchmark::State &state, const QString &text, bool paint)
{
    const std::vector<UnitField *> fields = lengthFields(*g_window);
    for (auto _ : state) {
        state.PauseTiming();
        fields[0]->setText(text);
        QCoreApplication::processEvents(); // the long text painted before the commit
        state.ResumeTiming();
        pressEnter(fields[0]);
        if (paint)
            QCoreApplication::processEvents();
    }
}

void BM_WidgetCommit32767(benchmark::State &state, std::string_view shape)
{
    widgetCommit(state, toQString(longText(shape)), false);
}

void BM_WidgetCommitPaint32767(benchmark::State &state, std::string_view shape)
{
    widgetCommit(state, toQString(longText(shape)), true);
}

void BM_EngineCommit32767(benchmark::State &state, std::string_view shape)
{
    const std::string text = longText(shape);
    CommitOutcome out;
    for (auto _ : state) {
        CommitField(tables::length, 0, text, out);
        benchmark::DoNotOptimize(out);
    }
}

// The yardsticks: the same commits of an ordinary text.
void BM_WidgetCommitOrdinary(benchmark::State &state)
{
    widgetCommit(state, QStringLiteral("2.5"), false);
}
BENCHMARK(BM_WidgetCommitOrdinary)->Unit(benchmark::kMicrosecond);

void BM_EngineCommitOrdinary(benchmark::State &state)
{
    CommitOutcome out;
    for (auto _ : state) {
        CommitField(tables::length, 0, "2.5", out);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_EngineCommitOrdinary);

// The extents of the whole 32767-character text, measured once for the range, as the
// accessibility bus asks for them; and one character's, as a screen reader asks for it under the
// pointer.
void BM_RangeExtents32767(benchmark::State &state)
{
    UnitField *field = lengthFields(*g_window)[0];
    field->setText(toQString(longText("digits")));
    QCoreApplication::processEvents();
    for (auto _ : state) {
        QRect r = field->rangeRect(0, int(kFieldLimit));
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_RangeExtents32767)->Unit(benchmark::kMicrosecond);

void BM_CharacterExtents32767(benchmark::State &state)
{
    UnitField *field = lengthFields(*g_window)[0];
    field->setText(toQString(longText("digits")));
    QCoreApplication::processEvents();
    QAccessibleTextInterface *text = QAccessible::queryAccessibleInterface(field)->textInterface();
    int offset = 0;
    for (auto _ : state) {
        QRect r = text->characterRect(offset);
        benchmark::DoNotOptimize(r);
        offset = (offset + 4099) % int(kFieldLimit);
    }
}
BENCHMARK(BM_CharacterExtents32767)->Unit(benchmark::kMicrosecond);

std::vector<bench::Figure> registerAll()
{
    std::vector<bench::Figure> figures;
    figures.push_back({ "range extents of 32767 chars", "BM_RangeExtents32767", 1, "", 1, 100e6,
        "<= 100 ms", "query" });
    figures.push_back({ "one character's extents in 32767", "BM_CharacterExtents32767", 1, "", 1,
        100e6, "<= 100 ms", "query" });
    for (std::string_view shape : kShapes) {
        const std::string s(shape);
        if (shape != "overflow") {
            benchmark::RegisterBenchmark(
                ("BM_WidgetCommit32767_" + s).c_str(), BM_WidgetCommit32767, shape)
                ->Unit(benchmark::kMicrosecond);
            benchmark::RegisterBenchmark(
                ("BM_WidgetCommitPaint32767_" + s).c_str(), BM_WidgetCommitPaint32767, shape)
                ->Unit(benchmark::kMicrosecond);
            figures.push_back({ "32767 chars through widgets, " + s, "BM_WidgetCommit32767_" + s, 1,
                "", 1, 100e6, "<= 100 ms", "commit" });
            figures.push_back({ "  with its repaint", "BM_WidgetCommitPaint32767_" + s, 1, "", 1,
                100e6, "<= 100 ms", "commit" });
            figures.push_back({ "  vs an ordinary commit (2.5)", "BM_WidgetCommit32767_" + s, 1,
                "BM_WidgetCommitOrdinary", 1, 0, "(no target)", "commit" });
        }
        benchmark::RegisterBenchmark(
            ("BM_EngineCommit32767_" + s).c_str(), BM_EngineCommit32767, shape)
            ->Unit(benchmark::kMicrosecond);
        figures.push_back({ "32767 chars, engine alone, " + s, "BM_EngineCommit32767_" + s, 1, "",
            1, 100e6, "<= 100 ms", "commit" });
    }
    return figures;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const ui::Windows windows = bench::startWindows();
    g_window = windows.form1.get();
    if (!checkShapes()) {
        std::fprintf(stderr, "a long text is not what the benchmark means to time\n");
        return 1;
    }
    const std::vector<bench::Figure> figures = registerAll();
    return bench::runWithFigures(argc, argv, figures);
}
