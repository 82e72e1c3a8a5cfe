# Engine tests: no widgets, run under C and under a Polish locale.
miarowid_test(tst_number_text SOURCES tst_number_text.cpp engine_locale.h
    LIBS miarowid_engine LABEL engine)
miarowid_polish_test(tst_number_text)

miarowid_test(tst_commit SOURCES tst_commit.cpp engine_locale.h
    LIBS miarowid_tables LABEL engine)
miarowid_polish_test(tst_commit)

set_target_properties(tst_number_text tst_commit PROPERTIES AUTOMOC ON)
