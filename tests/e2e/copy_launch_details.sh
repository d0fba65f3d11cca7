#!/usr/bin/env bash
# File > Copy Launch Details puts the report on the CLIPBOARD selection, read back from outside the
# process; after the Corvane data path changes (written to Corvane.set before a second start), the
# report shows the new folder.
set -euo pipefail
source "$(dirname "$0")/lib.bash"

dir="$E2E_TMP/launcher"
stage_launcher "$dir"
version=$("$E2E_LAUNCHER" --version | awk '{print $2}')
[ -n "$version" ] || fail "no version from --version"

# copy_details WINDOW: Alt+F, then the item's mnemonic; prints the clipboard once it holds the report.
copy_details() {
    xdotool windowfocus --sync "$1" 2>/dev/null || true
    xdotool key --window "$1" --clearmodifiers alt+f
    sleep 0.5
    xdotool key --clearmodifiers c
    local text=
    for _ in $(seq 1 100); do
        text=$(timeout 5 xclip -selection clipboard -o 2>/dev/null || true)
        case $text in *"Launcher folder:"*) break ;; esac
        sleep 0.1
    done
    printf '%s\n' "$text"
}

expect_line() { # TEXT WORDS: the report holds WORDS
    case $1 in *"$2"*) ;; *) fail "the report lacks '$2':
$1" ;; esac
}

start_launcher "$dir" ALSOFT_DRIVERS=null
win=$(wait_window "Ostrel Engine Launcher - Brannox")
sleep 0.5
report=$(copy_details "$win")
expect_line "$report" "Ostrel Engine Launcher $version"
expect_line "$report" "Launcher folder: $dir"
expect_line "$report" "Selected engine: Brannox"
expect_line "$report" "Corvane data folder: C:\\Dark"
expect_line "$report" "Audio device: "
stop_launcher

# A second start with the Corvane data path written to its settings file first.
data="$E2E_TMP/games/dark forces"
mkdir -p "$data"
{ printf '%s' "$data"; head -c $((260 - ${#data})) /dev/zero; } >"$dir/Corvane/Corvane.set"
start_launcher "$dir" ALSOFT_DRIVERS=null
win=$(wait_window "Ostrel Engine Launcher - Brannox")
sleep 0.5
report=$(copy_details "$win")
expect_line "$report" "Corvane data folder: $data"
expect_line "$report" "SOUNDS.GOB" # the status names the missing files
expect_line "$report" "Corvane/Corvane.set, 260 bytes, modified "
echo "PASS copy_launch_details"
