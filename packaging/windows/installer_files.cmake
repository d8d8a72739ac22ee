# cmake -DSTAGE=FOLDER -DOUT=FILE.nsh -P installer_files.cmake
# Writes the installer's list of files (installer.nsi includes it) from the staged install tree,
# so that the installer holds what the archive holds and the uninstaller removes exactly that:
#   QUARVEL_INSTALL_FILES     each file into its folder under $INSTDIR
#   QUARVEL_CHECK_UNINSTALL_FILES  each of those files asked whether it can be deleted now
#   QUARVEL_UNINSTALL_FILES   each of those files deleted again
#   QUARVEL_UNINSTALL_FOLDERS the folders below $INSTDIR, deepest first, removed when empty
#   QUARVEL_WINDOW_PROGRAM    defined when the tree holds quarvel.exe
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${STAGE}" "${STAGE}/*")
list(SORT files)
if(NOT files)
    message(FATAL_ERROR "nothing is installed in ${STAGE}")
endif()

set(install "!macro QUARVEL_INSTALL_FILES\n    SetOutPath \"$INSTDIR\"\n")
set(check "!macro QUARVEL_CHECK_UNINSTALL_FILES\n")
set(uninstall "!macro QUARVEL_UNINSTALL_FILES\n")
set(folders "")
set(window_program "")
set(current_folder "")
foreach(file IN LISTS files)
    # NSIS reads $ and " in its strings: no installed name may hold them.
    if(file MATCHES "[$\"]")
        message(FATAL_ERROR "the installer cannot name ${file}")
    endif()
    get_filename_component(folder "${file}" DIRECTORY)
    string(REPLACE "/" "\\" windows_file "${file}")
    string(REPLACE "/" "\\" windows_folder "${folder}")
    if(NOT folder STREQUAL current_folder)
        if(folder STREQUAL "")
            string(APPEND install "    SetOutPath \"$INSTDIR\"\n")
        else()
            string(APPEND install "    SetOutPath \"$INSTDIR\\${windows_folder}\"\n")
            list(APPEND folders "${folder}")
        endif()
        set(current_folder "${folder}")
    endif()
    string(APPEND install "    File \"${STAGE}/${file}\"\n")
    string(APPEND check "    !insertmacro QUARVEL_CHECK_REMOVABLE \"$INSTDIR\\${windows_file}\"\n")
    string(APPEND uninstall "    Delete \"$INSTDIR\\${windows_file}\"\n")
    if(file STREQUAL "quarvel.exe")
        set(window_program "!define QUARVEL_WINDOW_PROGRAM\n")
    endif()
endforeach()
string(APPEND install "    SetOutPath \"$INSTDIR\"\n!macroend\n")
string(APPEND check "!macroend\n")
string(APPEND uninstall "!macroend\n")

# A folder's parents are folders too; the longest names are the deepest.
set(all_folders "")
foreach(folder IN LISTS folders)
    while(NOT folder STREQUAL "" AND NOT folder STREQUAL ".")
        list(APPEND all_folders "${folder}")
        get_filename_component(folder "${folder}" DIRECTORY)
    endwhile()
endforeach()
list(REMOVE_DUPLICATES all_folders)
list(SORT all_folders ORDER DESCENDING)
set(remove_folders "!macro QUARVEL_UNINSTALL_FOLDERS\n")
foreach(folder IN LISTS all_folders)
    string(REPLACE "/" "\\" windows_folder "${folder}")
    string(APPEND remove_folders "    RMDir \"$INSTDIR\\${windows_folder}\"\n")
endforeach()
string(APPEND remove_folders "!macroend\n")

file(WRITE "${OUT}" "${window_program}${install}${check}${uninstall}${remove_folders}")
