# Hostile text pasted into the real unit fields (offscreen).
miarowid_test(tst_hostile_input SOURCES tst_hostile_input.cpp ui_support.h LIBS miarowid_ui
    LABEL ui)

# The window program where there is no display: its own line and exit status 1. Linux only.
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    miarowid_test(tst_no_display SOURCES tst_no_display.cpp cli_run.h LABEL ui)
    target_compile_definitions(tst_no_display PRIVATE MIAROWID_PROGRAM="$<TARGET_FILE:miarowid>")
    add_dependencies(tst_no_display miarowid)
endif()
