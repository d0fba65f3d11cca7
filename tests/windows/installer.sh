#!/usr/bin/env bash
# The installer under Wine: a silent install puts the program, the launcher folder and the Start-menu
# link where the README says; the link starts the launcher in the launcher folder (an option click
# writes Brannox.set there) and Play there starts the engine put in it; a silent uninstall removes the
# program and keeps Brannox.set.
# Fifth argument: the installer.
set -euo pipefail
source "$(dirname "$0")/lib.bash"
SETUP=$5

user_dir="$WINEPREFIX/drive_c/users/$(id -un)"
program="$user_dir/AppData/Local/Programs/Ostrel Launcher"
folder="$user_dir/Documents/Ostrel Launcher"
link="$user_dir/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Ostrel Engine Launcher.lnk"
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\OstrelLauncher'

# A new prefix links Documents to the Unix home: made a folder of the prefix, so that nothing here
# is written outside it.
if [ -L "$user_dir/Documents" ]; then
    rm "$user_dir/Documents"
    mkdir "$user_dir/Documents"
fi
rm -rf "$program" "$folder" "$link"
"$WINE" reg delete "$key" /f >/dev/null 2>&1 || true

"$WINE" "$(winpath "$SETUP")" /S || fail "the silent install failed"
for file in "$program/ostrel-launcher.exe" "$program/Uninstall.exe" "$link"; do
    [ -f "$file" ] || fail "not installed: $file"
done
[ -d "$folder/Brannox" ] && [ -d "$folder/Corvane" ] || fail "no Brannox\\ and Corvane\\ in $folder"
for image in "$SOURCE_DIR"/Images/*.png; do
    cmp -s "$image" "$folder/Images/$(basename "$image")" || fail "not installed: Images/$(basename "$image")"
done
"$WINE" reg query "$key" /v QuietUninstallString | grep -q 'Uninstall.exe" /S' || fail "no entry in Apps"

# Started through the link from elsewhere: the launcher's folder is the link's working folder.
# start.exe returns once the launcher is started (without /wait, which it ignores for a link).
(cd / && "$WINE" start "C:\\users\\$(id -un)\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs\\Ostrel Engine Launcher.lnk") ||
    fail "start could not open the link"
window=$(wait_window "Ostrel Engine Launcher - Brannox")
sleep 1
click_control "Ostrel Engine Launcher - Brannox" Button "God Mode"
for _ in $(seq 1 50); do
    [ -e "$folder/Brannox/Brannox.set" ] && break
    sleep 0.1
done
[ -e "$folder/Brannox/Brannox.set" ] || fail "the launcher did not write Brannox.set in $folder"
xdotool windowkill "$window"
for _ in $(seq 1 100); do
    shown "Ostrel Engine Launcher - Brannox" || break
    sleep 0.1
done

# Play from the installed launcher: the engine in the launcher folder is found there (the current
# directory, after the program's own folder) and started in it, and the launcher ends.
record="$WIN_TMP/record"
mkdir -p "$record"
ready_to_play "$folder" "$WIN_TMP/games"
# OpenAL Soft reads alsoft.ini beside the program, not in the launcher folder: its null back end
# (no sound card here) through the environment instead.
(cd / && ALSOFT_DRIVERS=null OSTREL_TEST_RECORD="$(winpath "$record")" "$WINE" start "C:\\users\\$(id -un)\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs\\Ostrel Engine Launcher.lnk") ||
    fail "start could not open the link again"
wait_window "Ostrel Engine Launcher - Brannox" >/dev/null
sleep 1
click_control "Ostrel Engine Launcher - Brannox" Button Play
for _ in $(seq 1 100); do
    [ -e "$record/Brannox.txt" ] && ! shown "Ostrel Engine Launcher - Brannox" && break
    sleep 0.1
done
shown ERROR && fail "Play from the installed launcher showed: $(box_text)"
[ -e "$record/Brannox.txt" ] || fail "Play from the installed launcher started no Brannox.exe"
shown "Ostrel Engine Launcher - Brannox" && fail "the installed launcher did not end after Play"
started=$(tr -d '\r' <"$record/Brannox.txt")
[ "$started" = "C:\\users\\$(id -un)\\Documents\\Ostrel Launcher"$'\n'"Brannox.exe" ] || fail "the engine ran with: $started"

# Something the user put in the launcher folder stays too.
echo note >"$folder/my notes.txt"
"$WINE" "$(winpath "$program/Uninstall.exe")" /S || fail "the silent uninstall failed"
# The uninstaller copies itself to the temporary folder and runs from there, so the command above
# returns at once. Waited for to its end: every path it removes gone, then its entry in Apps, which
# is its last step (the program folder goes first, the icons after it).
uninstalled() {
    [ ! -e "$program" ] && [ ! -e "$link" ] && [ ! -e "$folder/Images" ] &&
        ! "$WINE" reg query "$key" >/dev/null 2>&1
}
for _ in $(seq 1 60); do
    uninstalled && break
    sleep 0.5
done
[ ! -e "$program" ] || fail "left after uninstalling: $(ls "$program")"
[ ! -e "$link" ] || fail "the Start-menu link is left"
[ ! -e "$folder/Images" ] || fail "the installed icons are left"
[ -f "$folder/Brannox/Brannox.set" ] || fail "uninstalling removed Brannox.set"
[ -f "$folder/my notes.txt" ] || fail "uninstalling removed the user's file"
if "$WINE" reg query "$key" >/dev/null 2>&1; then fail "the entry in Apps is left"; fi
rm -rf "$folder"
echo "PASS installer"
