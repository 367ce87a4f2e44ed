; The Windows installer of Turfwrath, for NSIS 3 (makensis). scripts/build-windows-installer
; makes it from a Windows build, and gives these on the command line:
;
;   VERSION       the game's version (CMakeLists.txt), 1.0
;   VERSION_QUAD  the same in the four numbers of Windows' version information, 1.0.0.0
;   YEAR          the year of the Turfwrath team's copyright (data/debian/copyright)
;   HOMEPAGE      the game's home page (the AppStream metainfo)
;   SUMMARY       the game in a line, the shortcut's comment (the same)
;   STAGE         the folder of the files to install, the same as in the zip
;   FILE_LIST     an include of the File commands that install the folder's files
;   REMOVE_LIST   an include of the Delete and RMDir commands that remove them again
;   ICON          the game's .ico, the installer's and the uninstaller's icon too
;   OUTFILE       the installer to write
;
; It installs for every user of the machine, into Program Files, as Windows programs from an
; installer do; whoever has no administrator's rights takes the zip instead. What it writes:
;   $PROGRAMFILES64\Turfwrath\       the game, its DLLs, its pictures, README.txt, LICENSE.txt,
;                                    Uninstall.exe
;   the Start menu of all users      Turfwrath.lnk (the game's icon: turfwrath.exe's own)
;   HKLM, 64-bit view                Software\Microsoft\Windows\CurrentVersion\Uninstall\
;                                    Turfwrath (Settings > Apps, Programs and Features)
; and nothing else: the game writes no settings, and a player's own pictures
; (%LOCALAPPDATA%\Turfwrath\pictures) are the player's, which the uninstaller leaves alone.
;
; Silent: Setup.exe /S [/D=FOLDER] installs, Uninstall.exe /S uninstalls (QuietUninstallString).

Unicode true
; A 64-bit installer for a 64-bit game: it runs on 64-bit Windows alone, without the 32-bit
; views of the file system and the registry.
Target amd64-unicode
SetCompressor /SOLID lzma
ManifestDPIAware true
RequestExecutionLevel admin

!include MUI2.nsh
!include LogicLib.nsh
!include x64.nsh
!include WinVer.nsh
!include FileFunc.nsh

!define NAME "Turfwrath"
!define PUBLISHER "The Turfwrath team"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${NAME}"
!define UNINSTALLER "Uninstall.exe"
!define SHORTCUT "$SMPROGRAMS\${NAME}.lnk"
; Qt 6 runs on Windows 10 version 1809 (build 17763) and later.
!define MIN_WINDOWS_BUILD 17763
; ERROR_ELEVATION_REQUIRED, the status of a silent run without administrator's rights.
!define ERROR_ELEVATION_REQUIRED 740

Name "${NAME}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${NAME}"
; The installer's own window shows no NSIS version.
BrandingText " "
ShowInstDetails nevershow
ShowUninstDetails nevershow

VIProductVersion "${VERSION_QUAD}"
VIFileVersion "${VERSION_QUAD}"
VIAddVersionKey "ProductName" "${NAME}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "CompanyName" "${PUBLISHER}"
VIAddVersionKey "FileDescription" "${NAME} ${VERSION} Setup"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "LegalCopyright" "Copyright ${YEAR} ${PUBLISHER}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING

!define MUI_WELCOMEPAGE_TEXT "Setup will install ${NAME} ${VERSION}, a small comic game about mowing a lawn, for every user of this computer.$\r$\n$\r$\nClick Next to continue."
!insertmacro MUI_PAGE_WELCOME
; The GPL asks nothing of whoever only plays the game: the page shows it, with Next rather
; than "I Agree".
!define MUI_LICENSEPAGE_BUTTON "$(^NextBtn)"
!define MUI_LICENSEPAGE_TEXT_BOTTOM "Turfwrath is free software. You need not accept this licence to play the game; it tells what you may do when you share or change it."
!insertmacro MUI_PAGE_LICENSE "${STAGE}\LICENSE.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_TEXT "Play ${NAME} now"
!define MUI_FINISHPAGE_RUN_FUNCTION PlayNow
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "English"

; What both halves check first: 64-bit Windows, a Windows that Qt 6 runs on, and the rights
; to write into Program Files. Each refusal is a box (none when silent) and a status.
!macro CheckMachine un
Function ${un}CheckMachine
    ${IfNot} ${RunningX64}
        MessageBox MB_OK|MB_ICONSTOP "${NAME} needs 64-bit Windows." /SD IDOK
        SetErrorLevel 2
        Quit
    ${EndIf}
    ${IfNot} ${AtLeastWin10}
    ${OrIfNot} ${AtLeastBuild} ${MIN_WINDOWS_BUILD}
        MessageBox MB_OK|MB_ICONSTOP "${NAME} needs Windows 10 version 1809 or later." /SD IDOK
        SetErrorLevel 2
        Quit
    ${EndIf}
    UserInfo::GetAccountType
    Pop $0
    ${If} $0 != "Admin"
        MessageBox MB_OK|MB_ICONSTOP "${NAME} is installed for every user of this computer, which takes an administrator's rights. Without them, unpack the zip of ${NAME} into a folder of your own instead." /SD IDOK
        SetErrorLevel ${ERROR_ELEVATION_REQUIRED}
        Quit
    ${EndIf}
    SetShellVarContext all
    SetRegView 64
FunctionEnd
!macroend
!insertmacro CheckMachine ""
!insertmacro CheckMachine "un."

; Windows keeps a running program's file open and refuses to write it or delete it, so a
; Turfwrath still running from FOLDER would be left half installed or half removed. The player is
; asked to close it; silently, or on Cancel, nothing is changed, with status 1.
!macro CheckGameClosed un
Function ${un}CheckGameClosed
    Exch $0
    Push $1
    ${DoWhile} ${FileExists} "$0\turfwrath.exe"
        ClearErrors
        FileOpen $1 "$0\turfwrath.exe" a
        ${IfNot} ${Errors}
            FileClose $1
            ${Break}
        ${EndIf}
        MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "${NAME} is running. Close it, then choose Retry." /SD IDCANCEL IDRETRY retry
        SetErrorLevel 1
        Quit
        retry:
    ${Loop}
    Pop $1
    Pop $0
FunctionEnd
!macroend
!insertmacro CheckGameClosed ""
!insertmacro CheckGameClosed "un."

Function .onInit
    Call CheckMachine
    ; An installed Turfwrath is installed again where it is, unless /D names a folder.
    ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $0 != ""
    ${AndIf} $INSTDIR == "$PROGRAMFILES64\${NAME}"
        StrCpy $INSTDIR $0
    ${EndIf}
FunctionEnd

Function un.onInit
    Call un.CheckMachine
FunctionEnd

; The installer runs as an administrator; the game is started as the user who started the
; installer, through Explorer, which runs as that user.
Function PlayNow
    Exec '"$WINDIR\explorer.exe" "$INSTDIR\turfwrath.exe"'
FunctionEnd

Section "Install"
    ; Nothing is changed while the game runs from the folder, or from an earlier install's.
    Push $INSTDIR
    Call CheckGameClosed
    ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $0 != ""
        Push $0
        Call CheckGameClosed
        ; The earlier install (another version's files, which may differ) is removed first, by
        ; its own uninstaller, run in place so that this waits for it.
        ${If} ${FileExists} "$0\${UNINSTALLER}"
            ExecWait '"$0\${UNINSTALLER}" /S _?=$0'
            Delete "$0\${UNINSTALLER}"
            RMDir "$0"
        ${EndIf}
    ${EndIf}

    !include "${FILE_LIST}"
    SetOutPath "$INSTDIR"
    WriteUninstaller "$INSTDIR\${UNINSTALLER}"

    CreateShortcut "${SHORTCUT}" "$INSTDIR\turfwrath.exe" "" "$INSTDIR\turfwrath.exe" 0 \
        SW_SHOWNORMAL "" "${SUMMARY}"

    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${NAME}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\turfwrath.exe,0"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "URLInfoAbout" "${HOMEPAGE}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
    ; In KiB, of the files as installed, the uninstaller included.
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "Uninstall"
    Push $INSTDIR
    Call un.CheckGameClosed
    Delete "${SHORTCUT}"
    ; The installed files by name, and their folders once empty: whatever else is in the
    ; folder, which Turfwrath never put there, stays.
    !include "${REMOVE_LIST}"
    Delete "$INSTDIR\${UNINSTALLER}"
    RMDir "$INSTDIR"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
    ; A running program cannot be deleted, so Uninstall.exe runs as a copy of itself in
    ; %TEMP%\~nsuN.tmp, which NSIS names for deletion at the next restart: the folder first,
    ; then the copy, so that the folder, not empty yet when its turn comes, would stay. Named
    ; once more, it goes after the copy. Not when run in place (_?=FOLDER), from the install
    ; folder.
    StrLen $0 "$TEMP\~nsu"
    StrCpy $1 "$EXEDIR" $0
    ${If} $1 == "$TEMP\~nsu"
        RMDir /REBOOTOK "$EXEDIR"
    ${EndIf}
SectionEnd
