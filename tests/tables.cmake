# Table tests: every group's data driven through the engine's commit, no widgets.
miarowid_test(tst_tables SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tst_tables.cpp
    LIBS miarowid_tables LABEL tables)
# Every factor with an exact definition is the nearest double to it and to its reciprocal.
miarowid_test(tst_factors SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tst_factors.cpp
    LIBS miarowid_tables LABEL tables)
# Finding a unit by name, symbol or hint, and the captions as they read.
miarowid_test(tst_unit_search SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tst_unit_search.cpp
    LIBS miarowid_tables LABEL tables)
