; The Windows installer: corvane+.scr, its README and licence, for the user who runs it
; (no administrator rights), with an entry in Apps and an uninstaller.
; scripts/package builds it with Debian's makensis:
;   makensis -DVERSION=1.5.30 -DFILES=folder -DOUTFILE=setup.exe [-DSIGN=command] installer.nsi
; FILES holds corvane+.scr, README.txt and LICENSE.txt; SIGN, when given, signs a file
; named by its "%1" (the uninstaller, before it goes into the installer).
;
; Command line: /S installs silently, and then leaves the screensaver setting alone unless
; /SETSCREENSAVER is given too; /D=FOLDER (last) installs elsewhere. The uninstaller takes /S.

Unicode true
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true

!include MUI2.nsh
!include FileFunc.nsh
!include LogicLib.nsh
!include Sections.nsh

!define PRODUCT "Corvane Vuzi"
!define PUBLISHER "the Corvane Vuzi authors"
!define HOMEPAGE "https://corvane-vuzi.example.org/"
!define PROGRAM "corvane+.scr"
; The settings file that the program writes beside itself (src/settings/settings_file.h).
!define SETTINGS_FILE "fhkoyknr.iqn"
!define UNINSTALLER "uninstall.exe"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\CorvaneVuzi"
!define DESKTOP_KEY "Control Panel\Desktop"
; SystemParametersInfo: SPI_SETSCREENSAVEACTIVE, SPIF_UPDATEINIFILE | SPIF_SENDCHANGE.
!define SPI_SETSCREENSAVEACTIVE 17
!define SPIF_SAVE_AND_TELL 3

Name "${PRODUCT}"
OutFile "${OUTFILE}"
; NSIS programs are 32-bit: the system folder would be SysWOW64. Per user, in the folder
; that Windows keeps for programs installed without administrator rights.
InstallDir "$LOCALAPPDATA\Programs\${PRODUCT}"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PRODUCT} ${VERSION}"
; The installed files keep the times they have in FILES (the release's date).
SetDateSave on

VIProductVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "${PRODUCT}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "FileDescription" "${PRODUCT} ${VERSION} setup"
VIAddVersionKey "CompanyName" "${PUBLISHER}"
VIAddVersionKey "LegalCopyright" "Copyright (c) 2026 ${PUBLISHER}"

!ifdef SIGN
!uninstfinalize '${SIGN}'
!endif

!define MUI_ICON "${FILES}\corvane.ico"
!define MUI_UNICON "${FILES}\corvane.ico"
!define MUI_COMPONENTSPAGE_NODESC
!define MUI_FINISHPAGE_SHOWREADME "$INSTDIR\README.txt"
!define MUI_FINISHPAGE_SHOWREADME_NOTCHECKED
!insertmacro MUI_PAGE_LICENSE "${FILES}\LICENSE.txt"
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

Section "${PRODUCT}" SectionProgram
    SectionIn RO
    SetOutPath "$INSTDIR"
    ; An older version's files are replaced; the user's settings file is not among them.
    File "${FILES}\${PROGRAM}"
    File "${FILES}\README.txt"
    File "${FILES}\LICENSE.txt"
    WriteUninstaller "$INSTDIR\${UNINSTALLER}"

    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${PROGRAM},0"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "URLInfoAbout" "${HOMEPAGE}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "Make it my screensaver" SectionScreensaver
    ; The setting that the Install command of a .scr file's menu writes: the program's
    ; short path.
    GetFullPathName /SHORT $0 "$INSTDIR\${PROGRAM}"
    WriteRegStr HKCU "${DESKTOP_KEY}" "SCRNSAVE.EXE" $0
    System::Call 'user32::SystemParametersInfoW(i ${SPI_SETSCREENSAVEACTIVE}, i 1, p 0, i ${SPIF_SAVE_AND_TELL})'
    ; Shown, then, as Install shows it: chosen in the Screen Saver Settings window (not when
    ; silent). Windows' own rundll32 (the 32-bit one, which has desk.cpl too).
    ${IfNot} ${Silent}
        Exec '"$SYSDIR\rundll32.exe" desk.cpl,InstallScreenSaver $INSTDIR\${PROGRAM}'
    ${EndIf}
SectionEnd

Function .onInit
    ; Silently, the screensaver setting changes only when asked.
    ${If} ${Silent}
        ${GetParameters} $0
        ClearErrors
        ${GetOptions} $0 "/SETSCREENSAVER" $1
        ${If} ${Errors}
            !insertmacro UnselectSection ${SectionScreensaver}
        ${EndIf}
    ${EndIf}
FunctionEnd

Section "Uninstall"
    ; The screensaver setting goes when it names this program, by its long or short path.
    ReadRegStr $0 HKCU "${DESKTOP_KEY}" "SCRNSAVE.EXE"
    GetFullPathName $1 "$INSTDIR\${PROGRAM}"
    GetFullPathName /SHORT $2 "$INSTDIR\${PROGRAM}"
    ${If} $0 != ""
    ${AndIf} $1 != ""
        ${If} $0 == $1
        ${OrIf} $0 == $2
            DeleteRegValue HKCU "${DESKTOP_KEY}" "SCRNSAVE.EXE"
            System::Call 'user32::SystemParametersInfoW(i ${SPI_SETSCREENSAVEACTIVE}, i 0, p 0, i ${SPIF_SAVE_AND_TELL})'
        ${EndIf}
    ${EndIf}

    Delete "$INSTDIR\${PROGRAM}"
    Delete "$INSTDIR\${SETTINGS_FILE}"
    Delete "$INSTDIR\README.txt"
    Delete "$INSTDIR\LICENSE.txt"
    Delete "$INSTDIR\${UNINSTALLER}"
    RMDir "$INSTDIR"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
