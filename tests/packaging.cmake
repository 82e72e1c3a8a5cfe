# Packaging checks: the installed layout a Linux desktop expects, the Debian package built from
# it, and the Windows icon kept in step with the program's PNG. They need no display.
if(MIAROWID_UI AND UNIX AND NOT APPLE)
    set(_check ${CMAKE_CURRENT_SOURCE_DIR}/packaging_check.sh)
    foreach(mode install deb)
        add_test(NAME packaging_${mode} COMMAND bash ${_check} ${mode} ${CMAKE_BINARY_DIR}
            ${MIAROWID_APP_ID} ${MIAROWID_DEB_ARCH})
        set_tests_properties(packaging_${mode} PROPERTIES LABELS packaging ENVIRONMENT LC_ALL=C.UTF-8)
    endforeach()
endif()

find_package(Qt6 REQUIRED COMPONENTS Gui)
miarowid_test(tst_windows_icon SOURCES tst_windows_icon.cpp LIBS Qt6::Gui LABEL packaging)
target_compile_definitions(tst_windows_icon PRIVATE MIAROWID_SOURCE_DIR="${PROJECT_SOURCE_DIR}")

# The version resource of both Windows programs, as Windows reads it (under wine).
if(WIN32 AND CMAKE_CROSSCOMPILING_EMULATOR)
    add_executable(miarowid_version_info windows_version_info.cpp)
    target_compile_options(miarowid_version_info PRIVATE -municode)
    target_link_options(miarowid_version_info PRIVATE -municode)
    target_link_libraries(miarowid_version_info PRIVATE version)
    add_test(NAME windows_version_resource
        COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/windows_version_info.sh
                $<TARGET_FILE:miarowid_version_info> ${PROJECT_VERSION} ${PROJECT_SOURCE_DIR}/LICENSE
                $<TARGET_FILE:miarowid> $<TARGET_FILE:miarowid-cli>)
    set_tests_properties(windows_version_resource PROPERTIES LABELS packaging)

    # Their manifests and icon images, as the loader and Explorer read them.
    add_executable(miarowid_resources windows_resources.cpp)
    target_compile_options(miarowid_resources PRIVATE -municode)
    target_link_options(miarowid_resources PRIVATE -municode)
    add_test(NAME windows_manifest_and_icon
        COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/windows_resources.sh
                $<TARGET_FILE:miarowid_resources> $<TARGET_FILE:miarowid> $<TARGET_FILE:miarowid-cli>)
    set_tests_properties(windows_manifest_and_icon PROPERTIES LABELS packaging)
endif()
