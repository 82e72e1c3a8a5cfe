# Engine tests: no widgets, run under C and under a Polish locale.
