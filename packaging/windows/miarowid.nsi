; The Windows installer, made by scripts/package.sh --windows with Debian's NSIS (makensis):
;   makensis -DVERSION=1.0.0 -DSTAGE=folder -DICON=miarowid.ico -DSIZE_KB=n -DPUBLISHER=...
;            -DCOPYRIGHT=... -DPATH_TOOL=miarowid-path.exe -DOUTFILE=setup.exe
; STAGE holds what the portable zip holds. With administrator rights the program goes into
; Program Files for every user, without them into the user's own programs folder
; (%LOCALAPPDATA%\Programs); /AllUsers and /CurrentUser choose on the command line, /S installs
; silently. A Start-menu entry "Miarowid" with the program's icon, a desktop shortcut if asked
; for, the program's folder on the PATH of the same scope (PATH_TOOL edits it; the uninstaller
; takes it off again), and an uninstaller listed under Add/Remove Programs. An install in the
; other scope is removed first (asked; with /S without asking), and a running program (it holds
; the mutex MUTEX) is waited for before any file is written or removed.
; A 64-bit installer, like the program: it runs where the program does, under wine64 too.
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
; Drawn sharp on a scaled screen rather than stretched as a bitmap; Windows 10 and 11.
ManifestDPIAware true
ManifestSupportedOS {8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}

!define NAME "Miarowid"
; The program holds this mutex while it runs (ui/main.cpp).
!define MUTEX "Miarowid.Running"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${NAME}"
!define INSTDIR_KEY "Software\${NAME}"

!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_INSTALLMODE_INSTDIR "${NAME}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_KEY "${INSTDIR_KEY}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_VALUENAME "InstallLocation"
; The uninstaller (and a second install) takes the mode of the install it finds: one for every
; user where HKLM has it, else one for this user.
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_KEY "${INSTDIR_KEY}"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_VALUENAME "InstallLocation"
!include MultiUser.nsh
!include MUI2.nsh
!include LogicLib.nsh

Name "${NAME} ${VERSION}"
OutFile "${OUTFILE}"
; The footer names the program, not the installer's maker and version.
BrandingText "${NAME} ${VERSION}"
!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
; Cancel and Escape ask before they end the installer or the uninstaller.
!define MUI_ABORTWARNING
!define MUI_UNABORTWARNING
!define MUI_COMPONENTSPAGE_NODESC

!insertmacro MUI_PAGE_LICENSE "${STAGE}\LICENSE.txt"
!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\miarowid.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Uruchom Miarowid"
!define MUI_FINISHPAGE_NOAUTOCLOSE
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Polish"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=${LANG_POLISH} "ProductName" "${NAME}"
VIAddVersionKey /LANG=${LANG_POLISH} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_POLISH} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_POLISH} "FileDescription" "Instalator programu ${NAME}"
VIAddVersionKey /LANG=${LANG_POLISH} "LegalCopyright" "${COPYRIGHT}"
VIAddVersionKey /LANG=${LANG_POLISH} "CompanyName" "${PUBLISHER}"

Function .onInit
    SetRegView 64
    !insertmacro MULTIUSER_INIT
FunctionEnd

Function un.onInit
    SetRegView 64
    !insertmacro MULTIUSER_UNINIT
FunctionEnd

; Waits while the program runs: it holds ${MUTEX}. Asked to close it, the user retries or cancels;
; a silent run waits for it up to a minute, then fails with exit code 2 and changes nothing.
!macro WAIT_FOR_PROGRAM un
Function ${un}waitForProgram
    StrCpy $R1 0
    look:
    System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "${MUTEX}") p .r0'
    StrCmp $0 0 done
    System::Call 'kernel32::CloseHandle(p r0)'
    IfSilent 0 ask
    IntOp $R1 $R1 + 1
    IntCmp $R1 240 0 0 give_up
    Sleep 250
    Goto look
    ask:
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
        "Program ${NAME} jest uruchomiony. Zamknij go i kliknij $\"Ponów$\"." IDRETRY look
    give_up:
    SetErrorLevel 2
    Quit
    done:
FunctionEnd
!macroend
!insertmacro WAIT_FOR_PROGRAM ""
!insertmacro WAIT_FOR_PROGRAM "un."

; Puts the program's folder on the PATH of the install's scope, or takes it off ($0: add or
; remove); PATH_TOOL keeps every other entry as it was.
!macro EDIT_PATH un
Function ${un}editPath
    InitPluginsDir
    File "/oname=$PLUGINSDIR\miarowid-path.exe" "${PATH_TOOL}"
    ${If} $MultiUser.InstallMode == "AllUsers"
        StrCpy $1 machine
    ${Else}
        StrCpy $1 user
    ${EndIf}
    ExecWait '"$PLUGINSDIR\miarowid-path.exe" $0 $1 "$INSTDIR"' $2
    ${If} $2 != 0
        DetailPrint "Nie udało się zmienić zmiennej PATH (kod $2)."
        ${IfNot} ${Silent}
            MessageBox MB_OK|MB_ICONEXCLAMATION \
                "Nie udało się zmienić zmiennej PATH; pozostała bez zmian. Folder programu: $INSTDIR"
        ${EndIf}
    ${EndIf}
    Delete "$PLUGINSDIR\miarowid-path.exe"
FunctionEnd
!macroend
!insertmacro EDIT_PATH ""
!insertmacro EDIT_PATH "un."

; An install in the other scope (for every user while this one is for one, or the other way) is
; removed, so that Add/Remove Programs and the Start menu list the program once.
Function removeOtherScope
    ${If} $MultiUser.InstallMode == "AllUsers"
        ReadRegStr $3 HKCU "${INSTDIR_KEY}" "InstallLocation"
        StrCpy $4 CurrentUser
        StrCpy $5 "dla bieżącego użytkownika"
    ${Else}
        ReadRegStr $3 HKLM "${INSTDIR_KEY}" "InstallLocation"
        StrCpy $4 AllUsers
        StrCpy $5 "dla wszystkich użytkowników"
    ${EndIf}
    ${If} $3 == ""
    ${OrIfNot} ${FileExists} "$3\uninstall.exe"
        Return
    ${EndIf}
    MessageBox MB_YESNO|MB_ICONQUESTION \
        "${NAME} jest już zainstalowany $5 w folderze $3. Usunąć tamtą instalację?" \
        /SD IDYES IDYES remove
    Return
    remove:
    DetailPrint "Usuwanie instalacji $5 z $3"
    ; Run in place (_?=), so that it is waited for; it cannot then remove itself and its folder.
    ExecWait '"$3\uninstall.exe" /S /$4 _?=$3' $6
    ${If} $6 == 0
        Delete "$3\uninstall.exe"
        RMDir "$3"
    ${Else}
        DetailPrint "Nie udało się usunąć instalacji z $3 (kod $6)."
    ${EndIf}
FunctionEnd

Section "${NAME}" SecProgram
    SectionIn RO
    Call waitForProgram
    Call removeOtherScope
    SetOutPath "$INSTDIR"
    File "${STAGE}\miarowid.exe"
    File "${STAGE}\miarowid-cli.exe"
    File "${STAGE}\LICENSE.txt"
    File "${STAGE}\README.txt"
    WriteUninstaller "$INSTDIR\uninstall.exe"

    ; SHCTX is HKLM for every user and HKCU for one, as MultiUser chose.
    WriteRegStr SHCTX "${INSTDIR_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${NAME}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$\"$INSTDIR\miarowid.exe$\",0"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" \
        "$\"$INSTDIR\uninstall.exe$\" /$MultiUser.InstallMode"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" \
        "$\"$INSTDIR\uninstall.exe$\" /$MultiUser.InstallMode /S"
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1

    CreateShortcut "$SMPROGRAMS\${NAME}.lnk" "$INSTDIR\miarowid.exe" "" "$INSTDIR\miarowid.exe" 0 \
        SW_SHOWNORMAL "" "Przelicznik jednostek dla inżynierów"
    StrCpy $0 add
    Call editPath
SectionEnd

; Off unless chosen on the components page.
Section /o "Skrót na pulpicie" SecDesktop
    CreateShortcut "$DESKTOP\${NAME}.lnk" "$INSTDIR\miarowid.exe" "" "$INSTDIR\miarowid.exe" 0 \
        SW_SHOWNORMAL "" "Przelicznik jednostek dla inżynierów"
SectionEnd

Section "Uninstall"
    Call un.waitForProgram
    StrCpy $0 remove
    Call un.editPath
    Delete "$SMPROGRAMS\${NAME}.lnk"
    Delete "$DESKTOP\${NAME}.lnk"
    Delete "$INSTDIR\miarowid.exe"
    Delete "$INSTDIR\miarowid-cli.exe"
    Delete "$INSTDIR\LICENSE.txt"
    Delete "$INSTDIR\README.txt"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    DeleteRegKey SHCTX "${UNINSTALL_KEY}"
    DeleteRegKey SHCTX "${INSTDIR_KEY}"
SectionEnd
