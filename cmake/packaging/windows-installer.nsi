; The Windows installer, for one player: the game into the player's own programs
; folder (it writes its dat folder beside itself at every start, so never into one the
; player cannot write to), a Start-menu entry, an entry among the installed apps, and an
; uninstaller. scripts/release.sh builds it:
;   makensis -DVERSION=<x.y.z> -DFILES=<folder of the zip's files> -DICON=<tarblaze.ico>
;            -DOUTFILE=<setup.exe> windows-installer.nsi

!include WinVer.nsh

Unicode true
SetCompressor /SOLID lzma
; The files' own times would differ from build to build; the bytes must not.
SetDateSave off
RequestExecutionLevel user
ManifestSupportedOS Win7

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tarblaze"
!define SCORES_KEY "Software\Tarblaze"

Name "Tarblaze"
Caption "Tarblaze ${VERSION}"
OutFile "${OUTFILE}"
Icon "${ICON}"
UninstallIcon "${ICON}"
InstallDir "$LOCALAPPDATA\Programs\Tarblaze"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
ShowInstDetails show
ShowUninstDetails show

VIProductVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "Tarblaze"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "FileDescription" "Tarblaze ${VERSION} setup"
VIAddVersionKey "CompanyName" "The Tarblaze developers"
VIAddVersionKey "LegalCopyright" "MIT licence"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Function .onInit
  SetShellVarContext current
  ; The game's runtime calls what Windows 7 brought; before it, it would not start.
  ${IfNot} ${AtLeastWin7}
    MessageBox MB_OK|MB_ICONSTOP "Tarblaze needs Windows 7 or later." /SD IDOK
    Abort
  ${EndIf}
FunctionEnd

Function un.onInit
  SetShellVarContext current
FunctionEnd

Section "Tarblaze"
  SetOutPath "$INSTDIR"
  File "${FILES}\tarblaze.exe"
  File "${FILES}\README.txt"
  File "${FILES}\LICENSE.txt"
  File "${FILES}\THIRD-PARTY-NOTICES.txt"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  CreateShortcut "$SMPROGRAMS\Tarblaze.lnk" "$INSTDIR\tarblaze.exe" "" "$INSTDIR\tarblaze.exe" 0

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Tarblaze"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "The Tarblaze developers"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "URLInfoAbout" "https://tarblaze.org/"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\tarblaze.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  Delete "$INSTDIR\tarblaze.exe"
  Delete "$INSTDIR\README.txt"
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\THIRD-PARTY-NOTICES.txt"
  ; The pictures, sounds and plug-in the game wrote at its starts.
  RMDir /r "$INSTDIR\dat"
  Delete "$INSTDIR\uninstall.exe"
  ; Only when empty: files of the player's own stay.
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\Tarblaze.lnk"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"

  ; The high scores are the player's: kept unless asked (and kept by a silent uninstall).
  MessageBox MB_YESNO|MB_ICONQUESTION "Remove the high scores as well?" /SD IDNO IDNO keep_scores
  DeleteRegKey HKCU "${SCORES_KEY}"
  keep_scores:
SectionEnd
