# What a desktop user expects beyond the windows themselves: names and descriptions for a screen
# reader, and Qt's own texts in Polish.
foreach(t tst_accessibility tst_translation)
    miarowid_test(${t} SOURCES ${t}.cpp ui_support.h LIBS miarowid_ui LABEL ui)
endforeach()

# The desktop entries the build configures, which the window must name as they are named.
target_compile_definitions(tst_translation PRIVATE
    MIAROWID_CONFIGURED_PACKAGING="${CMAKE_BINARY_DIR}/packaging")

# Polish whatever the user's locale: once more under an English one.
add_test(NAME tst_translation_en COMMAND tst_translation)
set_tests_properties(tst_translation_en PROPERTIES LABELS ui
    ENVIRONMENT "LC_ALL=en_US.UTF-8;LANG=en_US.UTF-8;LANGUAGE=en_US:en;QT_QPA_PLATFORM=offscreen;${MIAROWID_TEST_ENV}")

# The page control's tab list and its events. The events are heard only with Qt's platform
# accessibility switched on, which offscreen takes Qt's private headers (qt6-base-private-dev);
# without them those cases are skipped.
get_target_property(_miarowid_gui_private Qt6::GuiPrivate INTERFACE_INCLUDE_DIRECTORIES)
find_file(MIAROWID_QPA_ACCESSIBILITY_H qpa/qplatformaccessibility.h
    PATHS ${_miarowid_gui_private} NO_DEFAULT_PATH)
if(MIAROWID_QPA_ACCESSIBILITY_H)
    set(_miarowid_listen Qt6::GuiPrivate)
else()
    message(STATUS "tst_tab_accessibility: no Qt private headers, the event cases will be skipped")
    set(_miarowid_listen)
endif()
miarowid_test(tst_tab_accessibility SOURCES tst_tab_accessibility.cpp platform_accessibility.h ui_support.h
    LIBS miarowid_ui ${_miarowid_listen} LABEL ui)
# Whether the windows answer on the accessibility bus, for the case that the front there says
# when it finds nothing to stand in front of.
get_target_property(_miarowid_ui_definitions miarowid_ui COMPILE_DEFINITIONS)
if("MIAROWID_HAVE_QTDBUS=1" IN_LIST _miarowid_ui_definitions)
    target_compile_definitions(tst_tab_accessibility PRIVATE MIAROWID_HAVE_QTDBUS=1)
endif()

# The find box and the group copy: what the keys do, what a screen reader is told as the list
# changes (with the platform accessibility switched on, as above), and what the clipboard holds.
miarowid_test(tst_find_and_copy SOURCES tst_find_and_copy.cpp platform_accessibility.h ui_support.h
    LIBS miarowid_ui ${_miarowid_listen} LABEL ui)

# What a Windows screen reader is given through UI Automation: tst_uia asks Qt's own providers in
# the program's process, on its GUI thread, with the real window on a display under wine
# (wine_uia.sh, on the prefix of the tests on a display). Every page's tree, the tab list's
# selection from start-up on, a field's Value set and committed with Return, and text ranges.
if(WIN32 AND CMAKE_CROSSCOMPILING_EMULATOR)
    add_executable(tst_uia tst_uia.cpp table_support.h ui_support.h)
    set_target_properties(tst_uia PROPERTIES AUTOMOC ON)
    target_link_libraries(tst_uia PRIVATE miarowid_ui Qt6::GuiPrivate Qt6::Test oleaut32 ole32 uuid)
    add_test(NAME ui_wine_uia COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/wine_uia.sh $<TARGET_FILE:tst_uia>)
    set_tests_properties(ui_wine_uia PROPERTIES LABELS "ui;xvfb;wine" TIMEOUT 300
        RESOURCE_LOCK wine_desktop
        ENVIRONMENT "WINEPREFIX=${CMAKE_BINARY_DIR}/wineprefix-desktop;LC_ALL=C.UTF-8")
endif()
