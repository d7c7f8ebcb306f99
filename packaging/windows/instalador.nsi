; The Snackit installer, for the player alone: no administrator rights, files
; in the player's own folders, the uninstall entry under HKCU only.
; makensis -INPUTCHARSET UTF8 -DVERSAO=... -DPASTA=... -DSAIDA=... -DICONE=...
;   -DLICENCA=... -DTAMANHO_KB=... -DARQUIVOS=... -DREMOCAO=... -DLATERAL=... -DCABECALHO=...
; LATERAL and CABECALHO are the game's pictures for the wizard's side and its
; header (arte/gerar.sh draws them), in the uninstaller too.
; ARQUIVOS and REMOCAO are the File and Delete lines construir.sh writes from
; the folder it ships, so the uninstall removes exactly what was installed.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
; No build time inside the installer, nor on the files it writes.
SetDateSave off
ManifestDPIAware true
ManifestSupportedOS all
RequestExecutionLevel user

!define CHAVE "Software\Microsoft\Windows\CurrentVersion\Uninstall\Snackit"
!define EDITOR "Os desenvolvedores do Snackit"

Name "Snackit"
OutFile "${SAIDA}"
InstallDir "$LOCALAPPDATA\Programs\Snackit"
InstallDirRegKey HKCU "${CHAVE}" "InstallLocation"
BrandingText "Snackit ${VERSAO}"
VIProductVersion "${VERSAO}.0"
VIAddVersionKey /LANG=1046 "ProductName" "Snackit"
VIAddVersionKey /LANG=1046 "ProductVersion" "${VERSAO}"
VIAddVersionKey /LANG=1046 "FileVersion" "${VERSAO}"
VIAddVersionKey /LANG=1046 "FileDescription" "Instalador do Snackit"
VIAddVersionKey /LANG=1046 "CompanyName" "${EDITOR}"
VIAddVersionKey /LANG=1046 "LegalCopyright" "© 2026 ${EDITOR}; licença MIT"

!include "MUI2.nsh"
!define MUI_ICON "${ICONE}"
!define MUI_UNICON "${ICONE}"
!define MUI_ABORTWARNING
!define MUI_WELCOMEFINISHPAGE_BITMAP "${LATERAL}"
!define MUI_UNWELCOMEFINISHPAGE_BITMAP "${LATERAL}"
!define MUI_HEADERIMAGE
; On the right, so the header's texts keep their place.
!define MUI_HEADERIMAGE_RIGHT
!define MUI_HEADERIMAGE_BITMAP "${CABECALHO}"
!define MUI_HEADERIMAGE_UNBITMAP "${CABECALHO}"
!define MUI_COMPONENTSPAGE_NODESC
!define MUI_FINISHPAGE_RUN "$INSTDIR\snackit.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Abrir o Snackit agora"
!define MUI_FINISHPAGE_RUN_NOTCHECKED

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${LICENCA}"
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_COMPONENTS
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "PortugueseBR"

Section "Snackit (o jogo)" SecJogo
  SectionIn RO
  ; An installed copy, here or in another folder, goes first, by its own
  ; uninstaller: its files and its entry, never the player's saved size.
  ReadRegStr $0 HKCU "${CHAVE}" "InstallLocation"
  StrCmp $0 "" novo
  IfFileExists "$0\desinstalar.exe" 0 novo
  ExecWait '"$0\desinstalar.exe" /S _?=$0'
  Delete "$0\desinstalar.exe"
  RMDir "$0"
novo:
  !include "${ARQUIVOS}"
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\desinstalar.exe"
  CreateShortCut "$SMPROGRAMS\Snackit.lnk" "$INSTDIR\snackit.exe" "" "$INSTDIR\snackit.exe" 0
  WriteRegStr HKCU "${CHAVE}" "DisplayName" "Snackit"
  WriteRegStr HKCU "${CHAVE}" "DisplayVersion" "${VERSAO}"
  WriteRegStr HKCU "${CHAVE}" "Publisher" "${EDITOR}"
  WriteRegStr HKCU "${CHAVE}" "DisplayIcon" "$INSTDIR\snackit.exe,0"
  WriteRegStr HKCU "${CHAVE}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${CHAVE}" "UninstallString" '"$INSTDIR\desinstalar.exe"'
  WriteRegStr HKCU "${CHAVE}" "QuietUninstallString" '"$INSTDIR\desinstalar.exe" /S'
  WriteRegDWORD HKCU "${CHAVE}" "EstimatedSize" ${TAMANHO_KB}
  WriteRegDWORD HKCU "${CHAVE}" "NoModify" 1
  WriteRegDWORD HKCU "${CHAVE}" "NoRepair" 1
SectionEnd

Section /o "Atalho na área de trabalho" SecAtalho
  SetOutPath "$INSTDIR"
  CreateShortCut "$DESKTOP\Snackit.lnk" "$INSTDIR\snackit.exe" "" "$INSTDIR\snackit.exe" 0
SectionEnd

Section "un.Snackit (o jogo)"
  SectionIn RO
  !include "${REMOCAO}"
  Delete "$INSTDIR\desinstalar.exe"
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\Snackit.lnk"
  Delete "$DESKTOP\Snackit.lnk"
  DeleteRegKey HKCU "${CHAVE}"
SectionEnd

; Off unless the player ticks it: a silent uninstall keeps the size.
Section /o "un.O tamanho da janela guardado (%LOCALAPPDATA%\Snackit)"
  RMDir /r "$LOCALAPPDATA\Snackit"
SectionEnd
