# The windows: widget tests offscreen, and the real window under Xvfb with real X key events.
foreach(t tst_unit_field tst_main_window tst_page_control tst_dialogs tst_layout)
    miarowid_test(${t} SOURCES ${t}.cpp ui_support.h LIBS miarowid_ui LABEL ui)
endforeach()

# Where a widget lies in the main window, for the real-window test below.
add_executable(miarowid_locate locate_widget.cpp ui_support.h)
target_link_libraries(miarowid_locate PRIVATE miarowid_ui Qt6::Test)

# Starts the program on a display of its own, clicks into a length field, types with xdotool and
# reads the fields back through the clipboard. Needs Xvfb, xdotool and xclip.
add_test(NAME ui_real_window
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/xvfb_real_window.sh
            $<TARGET_FILE:miarowid> $<TARGET_FILE:miarowid_locate>)
set_tests_properties(ui_real_window PROPERTIES LABELS "ui;xvfb" TIMEOUT 60)
