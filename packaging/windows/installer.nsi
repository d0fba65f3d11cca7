; The Windows installer: a per-user install with no administrator prompt. The program goes to the
; user's local programs folder; the launcher folder (Images\, Brannox\, Corvane\, the settings) to
; the user's Documents, where the user can write and put the engines; the Start-menu link starts the
; launcher there, as its current directory. Uninstalling removes the program, the link, its entry in
; Apps and the icons it installed, and never the settings or anything else in the launcher folder.
;   makensis -DVERSION=x.y.z -DEXE=<ostrel-launcher.exe> -DSTAGE=<launcher folder> -DOUTFILE=<setup.exe>
;     -DIMAGES_NSH=<the installed icons' names> -DICON=<ostrel-launcher.ico> installer.nsi

Unicode true
; Debian's Wine is 64-bit only: the default x86 installer would do nothing under it.
Target amd64-unicode
RequestExecutionLevel user
SetCompressor /SOLID lzma

!define PRODUCT "Ostrel Engine Launcher"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\OstrelLauncher"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
; The launcher's own icon (art/ostrel-launcher.svg); the link shows the executable's, the same.
Icon "${ICON}"
UninstallIcon "${ICON}"
InstallDir "$LOCALAPPDATA\Programs\Ostrel Launcher"
ShowInstDetails nevershow

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Var LauncherFolder

Section
    SetShellVarContext current
    SetOutPath "$INSTDIR"
    File "${EXE}"
    WriteUninstaller "$INSTDIR\Uninstall.exe"

    StrCpy $LauncherFolder "$DOCUMENTS\Ostrel Launcher"
    SetOutPath "$LauncherFolder\Images"
    File "${STAGE}\Images\*.png"
    CreateDirectory "$LauncherFolder\Brannox"
    CreateDirectory "$LauncherFolder\Corvane"
    ; The link's working folder is the output folder at its making: the launcher folder.
    SetOutPath "$LauncherFolder"
    CreateShortCut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\ostrel-launcher.exe"

    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\ostrel-launcher.exe"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "LauncherFolder" "$LauncherFolder"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section Uninstall
    SetShellVarContext current
    Delete "$SMPROGRAMS\${PRODUCT}.lnk"
    Delete "$INSTDIR\ostrel-launcher.exe"
    Delete "$INSTDIR\Uninstall.exe"
    RMDir "$INSTDIR"

    ; Only the icons this installer put there; the folders go only when nothing else is in them.
    ReadRegStr $LauncherFolder HKCU "${UNINSTALL_KEY}" "LauncherFolder"
    StrCmp $LauncherFolder "" done
    !include "${IMAGES_NSH}"
    RMDir "$LauncherFolder\Images"
    RMDir "$LauncherFolder\Brannox"
    RMDir "$LauncherFolder\Corvane"
    RMDir "$LauncherFolder"
done:
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
