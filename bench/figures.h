// The figures of a benchmark binary: each of Miarowid's measurements beside its baseline, taken
// from the same run, with the target it has to meet. The median of the repetitions is used.
#pragma once

#include <span>
#include <string>

namespace miarowid::bench {

struct Figure
{
    std::string name; // as the table shows it
    std::string subject; // the benchmark that measures Miarowid's side
    double subjectPer = 1; // calls per iteration of it, for a time per call
    std::string baseline; // the benchmark of the baseline; empty for an absolute target
    double baselinePer = 1;
    double target = 0; // upper bound of subject / baseline, or of the subject in ns; 0: none
    std::string targetText; // the target as the table shows it
    std::string perUnit = "call"; // what one "call" is in the table ("value", "char")
};

// Runs the benchmarks selected on the command line, then prints the figures as a table and, with
// --figures_out=FILE, appends them to FILE as tab-separated rows: figure, Miarowid, baseline,
// ratio, target, met.
int runWithFigures(int argc, char **argv, std::span<const Figure> figures);

} // namespace miarowid::bench
