# Table tests: every group's data driven through the engine's commit, no widgets.
miarowid_test(tst_tables SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tst_tables.cpp
    LIBS miarowid_tables LABEL tables)
# Every factor is the nearest double to its definition and to its reciprocal.
miarowid_test(tst_factors SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tst_factors.cpp
    LIBS miarowid_tables LABEL tables)
