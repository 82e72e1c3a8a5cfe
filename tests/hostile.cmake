# Hostile text pasted into the real unit fields (offscreen).
miarowid_test(tst_hostile_input SOURCES tst_hostile_input.cpp ui_support.h LIBS miarowid_ui
    LABEL ui)
