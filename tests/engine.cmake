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

# The big number's capacity check fires: a program built with the checks on (as a debug,
# sanitizer or fuzz build has them) fills a big number to its capacity through each write, then
# writes once more, and must stop there with the check's message.
add_executable(big_number_overfill big_number_overfill.cpp)
target_link_libraries(big_number_overfill PRIVATE miarowid_engine)
target_compile_definitions(big_number_overfill PRIVATE MIAROWID_CHECKED_BUILD)
foreach(_write multiplyAdd multiply shiftLeft multiplyByPow5)
    add_test(NAME big_number_overfill_${_write}
        COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:big_number_overfill> -DARGS=${_write}
                "-DEXPECT=a big number exceeds its capacity: b.${_write}("
                "-DEMULATOR=${CMAKE_CROSSCOMPILING_EMULATOR}"
                -P ${CMAKE_CURRENT_SOURCE_DIR}/expect_abort.cmake)
    set_tests_properties(big_number_overfill_${_write} PROPERTIES LABELS engine)
endforeach()
