# The Windows installer, quarvel-<version>-setup-x86_64.exe beside the archive: Debian's makensis
# (the nsis package) packs the install tree, staged here with the programs stripped as in the
# archive, with installer.nsi. A 64-bit installer (makensis's amd64-unicode target), like the
# programs it installs.
find_program(QUARVEL_MAKENSIS makensis REQUIRED)
set(QUARVEL_WINDOWS_SETUP ${PROJECT_BINARY_DIR}/quarvel-${PROJECT_VERSION}-setup-x86_64.exe)

set(stage ${CMAKE_CURRENT_BINARY_DIR}/installer-stage)
set(file_list ${CMAKE_CURRENT_BINARY_DIR}/installer-files.nsh)
set(makensis_options -V2 -NOCD)
if(QUARVEL_WERROR)
    list(APPEND makensis_options -WX)
endif()
add_custom_command(OUTPUT ${QUARVEL_WINDOWS_SETUP}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${stage}
    COMMAND ${CMAKE_COMMAND} --install ${PROJECT_BINARY_DIR} --prefix ${stage} --strip
    COMMAND ${CMAKE_COMMAND} -DSTAGE=${stage} -DOUT=${file_list}
            -P ${CMAKE_CURRENT_SOURCE_DIR}/installer_files.cmake
    COMMAND ${QUARVEL_MAKENSIS} ${makensis_options}
            -DVERSION=${PROJECT_VERSION}
            -DOUTFILE=${QUARVEL_WINDOWS_SETUP}
            -DICON=${PROJECT_SOURCE_DIR}/res/images/mainframe_128.ico
            -DLICENSE_FILE=${stage}/LICENSE.txt
            -DFILES=${file_list}
            ${CMAKE_CURRENT_SOURCE_DIR}/installer.nsi
    DEPENDS ${QUARVEL_WINDOWS_PROGRAMS} ${QUARVEL_WINDOWS_TEXTS}
            ${CMAKE_CURRENT_SOURCE_DIR}/installer.nsi ${CMAKE_CURRENT_SOURCE_DIR}/installer_files.cmake
            ${PROJECT_SOURCE_DIR}/res/images/mainframe_128.ico
    COMMENT "Packing the Windows installer"
    VERBATIM)
add_custom_target(quarvel_windows_installer ALL DEPENDS ${QUARVEL_WINDOWS_SETUP})
# The test of the installer finds both here.
set_target_properties(quarvel_windows_installer PROPERTIES
    QUARVEL_SETUP ${QUARVEL_WINDOWS_SETUP}
    QUARVEL_INSTALL_TREE ${stage})
