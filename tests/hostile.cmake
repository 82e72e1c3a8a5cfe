# Hostile text pasted into the real unit fields (offscreen).
if(NOT TARGET miarowid_ui)
    return()
endif()
find_package(Qt6 REQUIRED COMPONENTS Widgets Test)

miarowid_test(tst_hostile_input SOURCES tst_hostile_input.cpp ui_support.h LIBS miarowid_ui
    LABEL ui)
