; The Windows installer, quarvel-<version>-setup-x86_64.exe: the folder of the Windows archive
; (the programs, the licence, README.txt) installed for the user who runs it, a Start-menu entry
; for Quarvel, quarvel-calc on the user's PATH if asked for, and an uninstaller that takes all of
; it away again. installer.cmake builds it with makensis from the same install tree as the archive.
;
; The installer asks for no administrator rights: the programs go into the user's own programs
; folder, and the Start-menu entry, the entry in the list of installed programs and the PATH
; entry are the user's. On the command line:
;   /S            install without asking anything (the uninstaller takes /S too)
;   /AddToPath    add the program folder to the user's PATH (the component below)
;   /D=FOLDER     the program folder; it comes last and is not quoted, even with blanks
;
; What the user had on the PATH is never lost: the installer only adds its own folder, the
; uninstaller takes away only the entry that the installer added, and a PATH value longer than
; this script can hold in one string is left exactly as it is, with a message that says so.
;
; Defined by installer.cmake: VERSION, OUTFILE, ICON, LICENSE_FILE and FILES, the list of files
; that installer_files.cmake writes (its macros QUARVEL_INSTALL_FILES, QUARVEL_CHECK_UNINSTALL_FILES,
; QUARVEL_UNINSTALL_FILES and QUARVEL_UNINSTALL_FOLDERS, and QUARVEL_WINDOW_PROGRAM when the tree
; holds quarvel.exe).

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include WinMessages.nsh
!include "${FILES}"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Quarvel"
!define ENVIRONMENT_KEY "Environment"
!define UNINSTALLER "Uninstall.exe"
!define SHORTCUT "$SMPROGRAMS\Quarvel.lnk"
; The uninstall entry's value that names the PATH entry this installer added, if it added one.
!define PATH_ENTRY_VALUE "PathEntry"

; Registry value types, and what advapi32's RegGetValueW is asked for.
!define REG_SZ 1
!define REG_EXPAND_SZ 2
!define ERROR_FILE_NOT_FOUND 2
!define RRF_RT_REG_SZ_OR_EXPAND_SZ 0x00000006
!define RRF_NOEXPAND 0x10000000
; HKEY_CURRENT_USER as a 64-bit handle: the 32-bit value 0x80000001, sign-extended.
!define HKCU_HANDLE -2147483647

Name "Quarvel"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Quarvel"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "Quarvel ${VERSION}"

VIProductVersion "${VERSION}"
VIAddVersionKey /LANG=1033 "ProductName" "Quarvel"
VIAddVersionKey /LANG=1033 "FileDescription" "Quarvel Setup"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "MIT License"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
; The licence asks nothing of the person who installs: the page shows it, and Next goes on.
!define MUI_LICENSEPAGE_TEXT_BOTTOM "Quarvel is free software under this licence."
!define MUI_LICENSEPAGE_BUTTON "$(^NextBtn)"
!define MUI_COMPONENTSPAGE_SMALLDESC
!ifdef QUARVEL_WINDOW_PROGRAM
    !define MUI_FINISHPAGE_RUN "$INSTDIR\quarvel.exe"
    !define MUI_FINISHPAGE_RUN_TEXT "Start Quarvel"
!endif

!insertmacro MUI_PAGE_LICENSE "${LICENSE_FILE}"
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

Var PathValue      ; the user's PATH as stored, unexpanded
Var PathType       ; its registry type, REG_SZ or REG_EXPAND_SZ
Var PathReadable   ; 1 when PathValue holds the whole value (or there is none), 0 otherwise

Section "Quarvel" SectionPrograms
    SectionIn RO
    SetOutPath "$INSTDIR"
    !insertmacro QUARVEL_INSTALL_FILES
    WriteUninstaller "$INSTDIR\${UNINSTALLER}"
    !ifdef QUARVEL_WINDOW_PROGRAM
        CreateShortcut "${SHORTCUT}" "$INSTDIR\quarvel.exe" "" "$INSTDIR\quarvel.exe" 0 \
            SW_SHOWNORMAL "" "Calculate the divisor and BCR value of a baud-rate generator"
        WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\quarvel.exe"
    !endif

    ; The entry in the list of installed programs, from which the user uninstalls.
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Quarvel"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "The Quarvel developers"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section /o "Add quarvel-calc to the PATH" SectionPath
    Call AddInstallFolderToPath
SectionEnd

!insertmacro MUI_FUNCTION_DESCRIPTION_BEGIN
    !insertmacro MUI_DESCRIPTION_TEXT ${SectionPrograms} \
        "Quarvel, quarvel-calc, the licence and a Start-menu entry."
    !insertmacro MUI_DESCRIPTION_TEXT ${SectionPath} \
        "Add the program folder to your PATH, so that a command prompt or a build script finds quarvel-calc by its name."
!insertmacro MUI_FUNCTION_DESCRIPTION_END

Function .onInit
    ${GetParameters} $0
    ClearErrors
    ${GetOptions} $0 "/AddToPath" $1
    ${IfNot} ${Errors}
        SectionSetFlags ${SectionPath} ${SF_SELECTED}
    ${EndIf}
FunctionEnd

; Reads the user's PATH into PathValue, PathType and PathReadable. The size is asked first,
; because a value too long for one of this script's strings would come back empty, and writing
; that back would lose the user's PATH.
!macro READ_USER_PATH un
Function ${un}ReadUserPath
    StrCpy $PathValue ""
    StrCpy $PathType ${REG_EXPAND_SZ}
    StrCpy $PathReadable 0
    System::Call 'advapi32::RegGetValueW(p ${HKCU_HANDLE}, w "${ENVIRONMENT_KEY}", w "Path", \
        i ${RRF_RT_REG_SZ_OR_EXPAND_SZ}|${RRF_NOEXPAND}, *i .r1, p 0, *i .r2) i .r0'
    ; (Compared as text: a call that could not be made gives "error".)
    ${If} $0 == ${ERROR_FILE_NOT_FOUND}
        StrCpy $PathReadable 1
        Return
    ${ElseIf} $0 != 0
        Return
    ${EndIf}
    ; The size is in bytes and counts the closing null; room is needed for the longest value
    ; that may be written back, with the program folder and a separator added.
    StrLen $3 "$INSTDIR"
    IntOp $2 $2 / ${NSIS_CHAR_SIZE}
    IntOp $2 $2 + $3
    IntOp $2 $2 + 1
    ${If} $2 > ${NSIS_MAX_STRLEN}
        Return
    ${EndIf}
    ClearErrors
    ReadRegStr $PathValue HKCU "${ENVIRONMENT_KEY}" "Path"
    ${IfNot} ${Errors}
        StrCpy $PathType $1
        StrCpy $PathReadable 1
    ${EndIf}
FunctionEnd

; Writes PathValue back with the type it had; an empty PATH is removed. Running programs that
; read the environment afresh (a new command prompt from the shell) are told.
Function ${un}WriteUserPath
    ${If} $PathValue == ""
        DeleteRegValue HKCU "${ENVIRONMENT_KEY}" "Path"
    ${ElseIf} $PathType = ${REG_SZ}
        WriteRegStr HKCU "${ENVIRONMENT_KEY}" "Path" $PathValue
    ${Else}
        WriteRegExpandStr HKCU "${ENVIRONMENT_KEY}" "Path" $PathValue
    ${EndIf}
    SendMessage ${HWND_BROADCAST} ${WM_SETTINGCHANGE} 0 "STR:Environment" /TIMEOUT=5000
FunctionEnd

; In: $R0 a PATH, $R1 a folder. Out: $R2 the PATH without every entry that names the folder
; (in any case, with or without a closing backslash); the other entries keep their order and
; text, empty ones included, so that adding and then removing the folder gives the PATH back
; as it was.
Function ${un}PathWithoutFolder
    StrCpy $R2 ""
    StrCpy $R3 $R0   ; what is left to read
    StrCpy $R4 0     ; how many entries are kept so far
    ${Do}
        ; $R5: the next entry; $R3: what follows its separator.
        StrLen $R6 $R3
        StrCpy $R7 0
        ${Do}
            ${If} $R7 >= $R6
                ${ExitDo}
            ${EndIf}
            StrCpy $R8 $R3 1 $R7
            ${If} $R8 == ";"
                ${ExitDo}
            ${EndIf}
            IntOp $R7 $R7 + 1
        ${Loop}
        StrCpy $R5 $R3 $R7
        IntOp $R8 $R7 + 1
        StrCpy $R9 $R3 "" $R8
        ${If} $R5 != $R1
        ${AndIf} $R5 != "$R1\"
            ${If} $R4 = 0
                StrCpy $R2 $R5
            ${Else}
                StrCpy $R2 "$R2;$R5"
            ${EndIf}
            IntOp $R4 $R4 + 1
        ${EndIf}
        ${If} $R7 >= $R6
            ${ExitDo}
        ${EndIf}
        StrCpy $R3 $R9
    ${Loop}
FunctionEnd
!macroend
!insertmacro READ_USER_PATH ""
!insertmacro READ_USER_PATH "un."

Function AddInstallFolderToPath
    Call ReadUserPath
    ${If} $PathReadable <> 1
        DetailPrint "Your PATH is too long to change safely; $INSTDIR was not added to it."
        MessageBox MB_ICONEXCLAMATION|MB_OK "Your PATH is too long for this installer to change \
            safely, so it was left as it is. Add $INSTDIR to it yourself to run quarvel-calc \
            by its name." /SD IDOK
        Return
    ${EndIf}
    ; A PATH that names the folder already stays as it is, and the uninstaller leaves it so.
    StrCpy $R0 $PathValue
    StrCpy $R1 "$INSTDIR"
    Call PathWithoutFolder
    ${If} $R2 != $PathValue
        DetailPrint "$INSTDIR is on your PATH already."
        Return
    ${EndIf}
    ; After a closing separator the folder goes in front of a new one, so that taking it out
    ; again leaves the separator where it was.
    StrCpy $0 $PathValue 1 -1
    ${If} $PathValue == ""
        StrCpy $PathValue "$INSTDIR"
    ${ElseIf} $0 == ";"
        StrCpy $PathValue "$PathValue$INSTDIR;"
    ${Else}
        StrCpy $PathValue "$PathValue;$INSTDIR"
    ${EndIf}
    Call WriteUserPath
    WriteRegStr HKCU "${UNINSTALL_KEY}" "${PATH_ENTRY_VALUE}" "$INSTDIR"
    DetailPrint "Added $INSTDIR to your PATH."
FunctionEnd

Function un.RemoveInstallFolderFromPath
    ReadRegStr $R1 HKCU "${UNINSTALL_KEY}" "${PATH_ENTRY_VALUE}"
    ${If} $R1 == ""
        Return
    ${EndIf}
    Call un.ReadUserPath
    ${If} $PathReadable <> 1
        DetailPrint "Your PATH is too long to change safely; remove $R1 from it yourself."
        MessageBox MB_ICONEXCLAMATION|MB_OK "Your PATH is too long for this uninstaller to \
            change safely, so it was left as it is. Remove $R1 from it yourself." /SD IDOK
        Return
    ${EndIf}
    StrCpy $R0 $PathValue
    Call un.PathWithoutFolder
    ${If} $R2 != $PathValue
        StrCpy $PathValue $R2
        Call un.WriteUserPath
        DetailPrint "Removed $R1 from your PATH."
    ${EndIf}
FunctionEnd

; Sets the error flag when an installed file could not be deleted now: a program that runs, or
; a file that another program holds open. It is opened for writing and deleting, sharing
; nothing, and closed again at once.
!define GENERIC_WRITE_AND_DELETE 0x40010000
!define OPEN_EXISTING 3
!macro QUARVEL_CHECK_REMOVABLE path
    ${If} ${FileExists} "${path}"
        System::Call 'kernel32::CreateFileW(w "${path}", i ${GENERIC_WRITE_AND_DELETE}, i 0, p 0, \
            i ${OPEN_EXISTING}, i 0, p 0) p .r0'
        ${If} $0 == -1
        ${OrIf} $0 == "error"
            SetErrors
        ${Else}
            System::Call 'kernel32::CloseHandle(p r0)'
        ${EndIf}
    ${EndIf}
!macroend

; The uninstaller removes what the installer put there, file by file: a folder the user chose
; may hold files of their own, and those stay, with the folder. When one of the files cannot be
; removed (the program runs), none is, and nothing else is touched either: the user closes the
; program and uninstalls again.
Section "Uninstall"
    ClearErrors
    !insertmacro QUARVEL_CHECK_UNINSTALL_FILES
    ${If} ${Errors}
        MessageBox MB_ICONSTOP|MB_OK "Quarvel's files in $INSTDIR are in use, so nothing was \
            removed. Close Quarvel and uninstall it again." /SD IDOK
        SetErrorLevel 2
        Abort
    ${EndIf}
    !insertmacro QUARVEL_UNINSTALL_FILES
    !insertmacro QUARVEL_UNINSTALL_FOLDERS
    Delete "$INSTDIR\${UNINSTALLER}"
    RMDir "$INSTDIR"
    Delete "${SHORTCUT}"
    Call un.RemoveInstallFolderFromPath
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
