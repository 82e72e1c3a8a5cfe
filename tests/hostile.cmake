# Hostile text pasted into the real unit fields (offscreen).
miarowid_test(tst_hostile_input SOURCES tst_hostile_input.cpp ui_support.h LIBS miarowid_ui
    LABEL ui)

# The window program where there is no display: its own line and exit status 1. A Linux
# desktop's case: a Windows program always has its desktop.
if(MIAROWID_LINUX_DESKTOP)
    miarowid_test(tst_no_display SOURCES tst_no_display.cpp cli_run.h LABEL ui)
    target_compile_definitions(tst_no_display PRIVATE MIAROWID_PROGRAM="$<TARGET_FILE:miarowid>")
    add_dependencies(tst_no_display miarowid)
endif()

# The real window on a hostile desktop (under Xvfb): Wayland missing with an X server there, no
# session bus, clipboard owners that stop, stall or lag (clipboard_owner, an X client of the
# suite's own, which also watches the window's answers to _NET_WM_PING). Needs Xvfb, xdotool and
# xclip, and libxcb for the owner.
if(MIAROWID_LINUX_DESKTOP AND TARGET PkgConfig::XCB)
    add_executable(clipboard_owner clipboard_owner.cpp)
    target_link_libraries(clipboard_owner PRIVATE PkgConfig::XCB)
    add_test(NAME ui_hostile_desktop
        COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/xvfb_hostile_desktop.sh
                $<TARGET_FILE:miarowid> $<TARGET_FILE:miarowid_locate>
                $<TARGET_FILE:clipboard_owner>)
    set_tests_properties(ui_hostile_desktop PROPERTIES LABELS "ui;xvfb" TIMEOUT 300)
endif()
