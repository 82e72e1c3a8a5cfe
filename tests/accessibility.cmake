# What a desktop user expects beyond the windows themselves: names and descriptions for a screen
# reader, and Qt's own texts in Polish.
if(NOT TARGET miarowid_ui)
    return()
endif()
find_package(Qt6 REQUIRED COMPONENTS Widgets Test)

foreach(t tst_accessibility tst_translation)
    miarowid_test(${t} SOURCES ${t}.cpp ui_support.h LIBS miarowid_ui LABEL ui)
endforeach()

# Polish whatever the user's locale: once more under an English one.
add_test(NAME tst_translation_en COMMAND tst_translation)
set_tests_properties(tst_translation_en PROPERTIES LABELS ui
    ENVIRONMENT "LC_ALL=en_US.UTF-8;LANG=en_US.UTF-8;LANGUAGE=en_US:en;QT_QPA_PLATFORM=offscreen")
