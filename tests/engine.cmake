# Engine tests: no widgets, run under C and under a Polish locale.
# The number texts' test takes its references from the C library's strtod_l, strtold_l and
# uselocale, which Windows does not have; there the engine-digest check (tests/portable) compares
# the same readings and texts with the native build's instead.
if(NOT WIN32)
    miarowid_test(tst_number_text SOURCES tst_number_text.cpp engine_locale.h
        LIBS miarowid_engine LABEL engine)
    miarowid_polish_test(tst_number_text)
    set_target_properties(tst_number_text PROPERTIES AUTOMOC ON)
else()
    message(STATUS "tst_number_text: not built for Windows, whose C library has no strtod_l, "
        "strtold_l or uselocale for its references; tests/portable's digest covers the engine")
endif()

miarowid_test(tst_commit SOURCES tst_commit.cpp engine_locale.h
    LIBS miarowid_tables LABEL engine)
miarowid_polish_test(tst_commit)

set_target_properties(tst_commit PROPERTIES AUTOMOC ON)
