// The commit as the user meets it: Enter in metr until all 28 length fields show their new texts,
// through the real main window and its unit fields (offscreen platform).
#include "commit.h"
#include "figures.h"
#include "miarowid.h"
#include "tables.h"
#include "unit_field.h"
#include "window_fixture.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>

#include <array>
#include <cstdio>
#include <string_view>
#include <vector>

using miarowid::ui::UnitField;

namespace {

using namespace miarowid;
using miarowid::bench::lengthFields;
using miarowid::bench::pressEnter;

constexpr std::array<std::string_view, 6> kTyped
    = { "2.5", "1609.34", "12", "0.001", "1e3", "123456.789" };

TForm1 *g_window = nullptr;

// The window must show what the engine computes, or the figure times something else.
bool showsEngineTexts()
{
    const std::vector<UnitField *> fields = lengthFields(*g_window);
    for (std::string_view text : kTyped) {
        fields[0]->setText(bench::toQString(text));
        pressEnter(fields[0]);
        const CommitOutcome out = CommitField(tables::length, 0, text);
        for (std::size_t k = 0; k < fields.size(); ++k) {
            const std::string_view want = out.texts[k].view();
            if (fields[k]->text() != bench::toQString(want))
                return false;
        }
    }
    return true;
}

void BM_WidgetCommitLength(benchmark::State &state)
{
    const std::vector<UnitField *> fields = lengthFields(*g_window);
    std::array<QString, kTyped.size()> typed;
    for (std::size_t i = 0; i < kTyped.size(); ++i)
        typed[i] = bench::toQString(kTyped[i]);
    std::size_t i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fields[0]->setText(typed[i]);
        QCoreApplication::processEvents(); // the repaints the last commit asked for
        if (++i == typed.size())
            i = 0;
        state.ResumeTiming();
        pressEnter(fields[0]);
    }
}
BENCHMARK(BM_WidgetCommitLength)->Unit(benchmark::kMicrosecond);

// The floor under it: the same 28 texts set straight into the same fields, with no key, no
// parsing and no formatting.
void BM_SetText28(benchmark::State &state)
{
    const std::vector<UnitField *> fields = lengthFields(*g_window);
    std::vector<std::array<QString, kMaxRows>> texts;
    for (std::string_view text : kTyped) {
        const CommitOutcome out = CommitField(tables::length, 0, text);
        std::array<QString, kMaxRows> t;
        for (std::size_t k = 0; k < out.count; ++k)
            t[k] = QString::fromLatin1(out.texts[k].view().data(), qsizetype(out.texts[k].size));
        texts.push_back(t);
    }
    std::size_t i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QCoreApplication::processEvents();
        if (++i == texts.size())
            i = 0;
        state.ResumeTiming();
        for (std::size_t k = 0; k < fields.size(); ++k)
            fields[k]->setText(texts[i][k]);
    }
}
BENCHMARK(BM_SetText28)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const ui::Windows windows = bench::startWindows();
    g_window = windows.form1.get();
    if (!showsEngineTexts()) {
        std::fprintf(stderr, "the length fields do not show the engine's texts\n");
        return 1;
    }
    const std::vector<bench::Figure> figures = {
        { "commit through widgets (Enter in metr)", "BM_WidgetCommitLength", 1, "", 1, 150e3,
            "<= 150 us", "commit" },
        // No target: how much of the commit is the fields' own setText.
        { "  of it: 28 QLineEdit::setText alone", "BM_SetText28", 1, "BM_WidgetCommitLength", 1, 0,
            "(breakdown)", "commit" },
    };
    return bench::runWithFigures(argc, argv, figures);
}
