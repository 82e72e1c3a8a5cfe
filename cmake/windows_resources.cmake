# miarowid_windows_resources(TARGET DESCRIPTION): the program icon, the version resource
# (packaging/windows/version.rc.in) and the application manifest (packaging/windows/TARGET.manifest)
# added to a Windows executable. The copyright is LICENSE's own
# line, so that the two never differ.
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE MIAROWID_COPYRIGHT REGEX "^Copyright " LIMIT_COUNT 1
    ENCODING UTF-8)
string(REGEX REPLACE "^Copyright \\(c\\) [0-9-]+ " "" MIAROWID_PUBLISHER "${MIAROWID_COPYRIGHT}")

function(miarowid_windows_resources target description)
    set(MIAROWID_FILE_DESCRIPTION "${description}")
    set(MIAROWID_FILE_NAME ${target})
    set(_rc ${CMAKE_CURRENT_BINARY_DIR}/${target}_version.rc)
    configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/version.rc.in ${_rc} @ONLY)
    # rc looks for the icon beside the script.
    set(_icon_rc ${PROJECT_SOURCE_DIR}/packaging/windows/miarowid.rc)
    # The manifest as resource 1 of type 24 (RT_MANIFEST), which the loader reads; the script
    # depends on the file, so that a changed manifest is compiled in again.
    set(_manifest ${PROJECT_SOURCE_DIR}/packaging/windows/${target}.manifest)
    set(_manifest_rc ${CMAKE_CURRENT_BINARY_DIR}/${target}_manifest.rc)
    file(CONFIGURE OUTPUT ${_manifest_rc} CONTENT "1 24 \"${_manifest}\"\n")
    set_source_files_properties(${_manifest_rc} PROPERTIES OBJECT_DEPENDS ${_manifest})
    target_sources(${target} PRIVATE ${_rc} ${_icon_rc} ${_manifest_rc})
    set_source_files_properties(${_icon_rc} PROPERTIES
        INCLUDE_DIRECTORIES ${PROJECT_SOURCE_DIR}/packaging/windows
        OBJECT_DEPENDS ${PROJECT_SOURCE_DIR}/packaging/windows/miarowid.ico)
endfunction()
