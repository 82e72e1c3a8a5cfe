# The windows: widget tests offscreen, and the real window under Xvfb with real X key events.
foreach(t tst_unit_field tst_main_window tst_page_control tst_dialogs tst_layout tst_window_states
        tst_early_keys tst_qt_faults)
    miarowid_test(${t} SOURCES ${t}.cpp ui_support.h LIBS miarowid_ui LABEL ui)
endforeach()

# The pages once more where the Liberation fonts they are laid out for are missing: in DejaVu, no
# caption may be cut at the page's edge or run into its neighbour. That is a Linux machine's case:
# Windows always has Microsoft Sans Serif and Arial.
if(NOT WIN32)
    add_test(NAME tst_layout_without_liberation COMMAND tst_layout)
    set_tests_properties(tst_layout_without_liberation PROPERTIES LABELS ui
        ENVIRONMENT "LC_ALL=C;QT_QPA_PLATFORM=offscreen;FONTCONFIG_FILE=${CMAKE_CURRENT_SOURCE_DIR}/fonts_without_liberation.conf")
else()
    message(STATUS "tst_layout_without_liberation: not run on Windows, which always has "
        "Microsoft Sans Serif and Arial")
endif()

# The real window on a Linux desktop: X11 under Xvfb, the AT-SPI bus, a window manager, Wayland.
if(MIAROWID_LINUX_DESKTOP)
    # Where a widget lies in the main window, for the real-window test below.
    add_executable(miarowid_locate locate_widget.cpp ui_support.h)
    target_link_libraries(miarowid_locate PRIVATE miarowid_ui Qt6::Test)

    # Starts the program on a display of its own, clicks into a length field, types with xdotool and
    # reads the fields back through the clipboard. Needs Xvfb, xdotool and xclip.
    add_test(NAME ui_real_window
        COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/xvfb_real_window.sh
                $<TARGET_FILE:miarowid> $<TARGET_FILE:miarowid_locate>)
    set_tests_properties(ui_real_window PROPERTIES LABELS "ui;xvfb" TIMEOUT 60)

    # The find box and the group copy in the real window: Ctrl+F, a unit's name, Enter, a value, Enter;
    # Ctrl+Shift+C read back from the real clipboard with xclip. Needs Xvfb, xdotool and xclip.
    add_test(NAME ui_real_window_find_and_copy
        COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/xvfb_find_and_copy.sh
                $<TARGET_FILE:miarowid> $<TARGET_FILE:miarowid_locate>)
    set_tests_properties(ui_real_window_find_and_copy PROPERTIES LABELS "ui;xvfb" TIMEOUT 60)

    # A listening screen-reader client (AT-SPI, with its cache) started before the program on a
    # display and session bus of its own: the tab list of ten tabs, focused and named as the focus
    # enters it, every field of every page visible once its page is shown, the keyboard's way into a
    # field on every page, Up and Down kept in a field, every text boundary query at the end of a
    # field answered at once, range extents answered for offsets far past the text and over 32767
    # characters, and Help and About pressed from the client without holding it up. Every call of
    # the client gives up after 4 s, so that a program that hangs fails the test. Needs Xvfb, xdotool, dbus-run-session,
    # at-spi2-core and python3-pyatspi.
    # The pages' field counts come from the tables, through miarowid_page_fields.
    add_executable(miarowid_page_fields page_fields.cpp)
    target_link_libraries(miarowid_page_fields PRIVATE miarowid_tables)
    add_test(NAME ui_atspi_real_window
        COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/atspi_real_window.sh $<TARGET_FILE:miarowid>
                --page-fields $<TARGET_FILE:miarowid_page_fields>)
    set_tests_properties(ui_atspi_real_window PROPERTIES LABELS "ui;xvfb" TIMEOUT 300)

    # The same listening client's view of the find box (atspi_find_box.py): with the box open and with
    # Help open, every object of the whole tree that has a Text interface answers every word and
    # sentence boundary question and range extents at any offset, each call under a watchdog; the
    # count and the first result are heard, "Brak wyników" on Down and Return with no result; after
    # the box is closed (Escape, Enter, a click) and after Alt, Ctrl+PgDown, Escape the one focused
    # object is in sight and is the last focus heard. Needs what ui_atspi_real_window needs.
    add_test(NAME ui_atspi_find_box
        COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/atspi_real_window.sh --client atspi_find_box.py
                $<TARGET_FILE:miarowid>)
    set_tests_properties(ui_atspi_find_box PROPERTIES LABELS "ui;xvfb" TIMEOUT 300)

    # A line edit's context menu from the keyboard and the notices (atspi_menus.py): after Shift+F10
    # or the Menu key and Escape, in a unit field and in the find box's query, the last focus event
    # is the field's own and no window event comes, and the open menu's parent is the field; the
    # find box stays open, its query focused, after its own menu and after "Wklej" from it, which
    # pastes at the query's cursor; a query typed a letter at a time shows one notice per distinct
    # count. Needs what ui_atspi_real_window needs.
    add_test(NAME ui_atspi_menus
        COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/atspi_real_window.sh --client atspi_menus.py
                $<TARGET_FILE:miarowid>)
    set_tests_properties(ui_atspi_menus PROPERTIES LABELS "ui;xvfb" TIMEOUT 300)

    # Start-up beside a hung accessibility stack (atspi_start.py), each case in a session bus of its
    # own: with the registry or the accessibility bus's daemon stopped (there, answering nothing),
    # the window maps and answers the window manager's ping long before one of D-Bus's 25 s call
    # timeouts could have passed; with nothing stopped, the program also comes up on the
    # accessibility bus and the registry lists it; with the stopped one let go on once the window
    # has answered, the program comes up then (the bridge started late, Qt 6.4). Needs what
    # ui_atspi_real_window needs.
    foreach(stopped registry bus nothing)
        add_test(NAME ui_atspi_start_${stopped}
            COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/atspi_real_window.sh --client atspi_start.py
                    $<TARGET_FILE:miarowid> --stop ${stopped})
        set_tests_properties(ui_atspi_start_${stopped} PROPERTIES LABELS "ui;xvfb" TIMEOUT 120)
    endforeach()
    if(Qt6_VERSION VERSION_LESS 6.5)
        foreach(stopped registry bus)
            add_test(NAME ui_atspi_start_${stopped}_resumed
                COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/atspi_real_window.sh --client atspi_start.py
                        $<TARGET_FILE:miarowid> --stop ${stopped} --then-resume)
            set_tests_properties(ui_atspi_start_${stopped}_resumed PROPERTIES
                LABELS "ui;xvfb" TIMEOUT 120)
        endforeach()
    endif()

    # Under a window manager (openbox) the windows open centred with their frames, Help and About at
    # the same place every time. Needs Xvfb, openbox, xdotool, xprop and xwininfo.
    add_test(NAME ui_wm_centring COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/wm_centring.sh $<TARGET_FILE:miarowid>)
    set_tests_properties(ui_wm_centring PROPERTIES LABELS "ui;xvfb" TIMEOUT 180)

    # Under Wayland: weston with its RDP backend, an RDP client on a private Xvfb as its keyboard, and
    # an AT-SPI client on a private session bus that starts the program as a Wayland client. A page
    # turned, a value committed, Help and About opened and closed, keys typed the moment a dialog has
    # closed, and the sizes the windows tell the compositor. Needs weston, freerdp2-x11 (Debian 12)
    # or freerdp3-x11 (Debian 13), openssl, qt6-wayland, Xvfb, xdotool, dbus-run-session,
    # at-spi2-core, python3-pyatspi and gir1.2-gtk-3.0.
    add_test(NAME ui_wayland_real_window
        COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/wayland_real_window.sh $<TARGET_FILE:miarowid>)
    set_tests_properties(ui_wayland_real_window PROPERTIES LABELS "ui;xvfb;wayland" TIMEOUT 120)
endif()

# The Windows build's real window under wine on Xvfb (see wine_real_window.sh): every page
# committed through the find box and compared with the Linux build's command line, the clipboard,
# Help and About, Alt+Z, and every page rendered and checked in wine's own windows. The Linux
# build's programs come from MIAROWID_NATIVE_BUILD. The tests on a display share a wine prefix of
# their own, apart from the offscreen tests', whose desktop process has no display to bridge.
if(WIN32 AND CMAKE_CROSSCOMPILING_EMULATOR)
    if(MIAROWID_NATIVE_BUILD)
        add_test(NAME ui_wine_real_window
            COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/wine_real_window.sh $<TARGET_FILE:miarowid>
                    $<TARGET_FILE:miarowid_screenshots> $<TARGET_FILE:tst_layout>
                    ${MIAROWID_NATIVE_BUILD}/cli/miarowid-cli
                    ${MIAROWID_NATIVE_BUILD}/tests/miarowid_page_fields)
        set_tests_properties(ui_wine_real_window PROPERTIES LABELS "ui;xvfb;wine" TIMEOUT 600
            RESOURCE_LOCK wine_desktop
            ENVIRONMENT "WINEPREFIX=${CMAKE_BINARY_DIR}/wineprefix-desktop;LC_ALL=C.UTF-8")
    else()
        message(STATUS "ui_wine_real_window: no MIAROWID_NATIVE_BUILD to compare the window's "
            "texts with, so the real window under wine is not tested")
    endif()
endif()
