# Table tests: every group's data driven through the engine's commit, no widgets.
miarowid_test(tst_tables SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tst_tables.cpp
    LIBS miarowid_tables LABEL tables)
# Every factor is the nearest double to its definition and to its reciprocal.
miarowid_test(tst_factors SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tst_factors.cpp
    LIBS miarowid_tables LABEL tables)
# A model that breaks a rule of the tables does not compile: a small model of two pages compiles
# as it is and stops, with the rule's own message, once each rule is broken in it (BREAK=n).
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    set(bad_tables_rules
        "a page carries no group"
        "two pages share an object name"
        "a group is listed on more than one page"
        "the groups' places must be"
        "more rows than a commit has texts for"
        "exactly one base row"
        "two rows share a field name"
        "two widgets share an object name"
        "a row's label or field lies outside its page"
        "a decoration lies outside its page"
        "names no row of its own page"
        "leaves no gap of two spaces"
        "two superscripts or subscripts name the same row"
        "a definition must be a positive rational"
        "a product of definitions has terms beyond")
    set(bad_tables_command ${CMAKE_CXX_COMPILER} -std=c++20 -fsyntax-only
        -I${PROJECT_SOURCE_DIR}/tables -I${PROJECT_SOURCE_DIR}/engine
        ${CMAKE_CURRENT_SOURCE_DIR}/bad_tables.cpp)
    add_test(NAME tables_model_compiles COMMAND ${bad_tables_command})
    set_tests_properties(tables_model_compiles PROPERTIES LABELS tables)
    set(n 0)
    foreach(rule IN LISTS bad_tables_rules)
        math(EXPR n "${n} + 1")
        add_test(NAME tables_reject_rule_${n} COMMAND ${bad_tables_command} -DBREAK=${n})
        set_tests_properties(tables_reject_rule_${n} PROPERTIES LABELS tables
            PASS_REGULAR_EXPRESSION "${rule}")
    endforeach()
endif()
# Finding a unit by name, symbol or hint, and the captions as they read.
miarowid_test(tst_unit_search SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tst_unit_search.cpp
    LIBS miarowid_tables LABEL tables)
