# miarowid-cli run as a separate program: its arguments, errors and output forms, under C and
# under a Polish locale, which must not change a digit.
miarowid_test(tst_cli SOURCES tst_cli.cpp cli_run.h table_support.h LIBS miarowid_cli LABEL cli)
target_compile_definitions(tst_cli PRIVATE MIAROWID_CLI="$<TARGET_FILE:miarowid-cli>"
    MIAROWID_VERSION="${PROJECT_VERSION}")
add_dependencies(tst_cli miarowid-cli)
add_test(NAME tst_cli_pl COMMAND tst_cli)
set_tests_properties(tst_cli_pl PROPERTIES LABELS cli
    ENVIRONMENT "LC_ALL=pl_PL.UTF-8;LANG=pl_PL.UTF-8;${MIAROWID_TEST_ENV}")

# The same commit in every field through the real widgets (offscreen), compared with the command
# line's texts.
if(MIAROWID_UI)
    miarowid_test(tst_cli_window SOURCES tst_cli_window.cpp cli_run.h table_support.h ui_support.h
        LIBS miarowid_ui LABEL cli)
    set_tests_properties(tst_cli_window PROPERTIES LABELS "cli;ui")
    target_compile_definitions(tst_cli_window PRIVATE MIAROWID_CLI="$<TARGET_FILE:miarowid-cli>")
    add_dependencies(tst_cli_window miarowid-cli)
endif()

# The bash completion, as bash calls it, over the built program.
find_program(MIAROWID_BASH bash)
if(MIAROWID_BASH AND UNIX)
    add_test(NAME cli_completion COMMAND ${MIAROWID_BASH}
        ${CMAKE_CURRENT_SOURCE_DIR}/cli_completion.sh
        ${PROJECT_SOURCE_DIR}/packaging/bash-completion/miarowid-cli $<TARGET_FILE:miarowid-cli>)
    set_tests_properties(cli_completion PROPERTIES LABELS cli ENVIRONMENT LC_ALL=C.UTF-8)
endif()

# On a Windows console the command line switches the output code page to UTF-8 and gives the
# old one (852 here) back on every way out: a result, an error, the help, a failed write.
if(WIN32 AND CMAKE_CROSSCOMPILING_EMULATOR)
    add_executable(miarowid_console_code_page windows_console_code_page.cpp)
    target_compile_options(miarowid_console_code_page PRIVATE -municode)
    target_link_options(miarowid_console_code_page PRIVATE -municode)
    add_test(NAME cli_console_code_page
        COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/windows_console_code_page.sh
                $<TARGET_FILE:miarowid_console_code_page> $<TARGET_FILE:miarowid-cli>)
    set_tests_properties(cli_console_code_page PROPERTIES LABELS cli)
endif()

# The documentation's command-line sessions, run against the built program: every example shown
# is what the program prints.
if(MIAROWID_BASH AND UNIX AND NOT CMAKE_CROSSCOMPILING)
    add_test(NAME cli_docs_examples COMMAND ${MIAROWID_BASH}
        ${CMAKE_CURRENT_SOURCE_DIR}/docs_examples.sh $<TARGET_FILE:miarowid-cli>
        ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/docs/command-line.md)
    set_tests_properties(cli_docs_examples PROPERTIES LABELS cli ENVIRONMENT LC_ALL=C.UTF-8)
endif()
