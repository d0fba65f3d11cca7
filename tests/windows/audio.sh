#!/usr/bin/env bash
# Without OpenAL32.dll (Wine has none, and none is beside the launcher) the audio check fails with
# its message when every data check passes, and the launcher stays open.
set -euo pipefail
source "$(dirname "$0")/lib.bash"

dir="$WIN_TMP/launcher"
games="$WIN_TMP/games"
stage_launcher "$dir"
for name in SOUNDS.GOB DARK.GOB TEXTURES.GOB SPRITES.GOB LFD/BRIEF1.LFD; do
    mkdir -p "$games/DARK/LFD" && echo data >"$games/DARK/$name"
done
printf '%s' "$(winpath "$games/DARK")" >"$dir/Corvane/Corvane.set"
truncate -s 260 "$dir/Corvane/Corvane.set"
cp "$ENGINES_DIR/Corvane.exe" "$dir/"

start_launcher "$dir"
wait_window "Ostrel Engine Launcher - Brannox" >/dev/null
sleep 1
# The Corvane tool: the second of the bar.
read -r left top width height < <(inspect "Ostrel Engine Launcher - Brannox" |
    awk -F'\t' '$1 == "control" && $2 == "ToolbarWindow32" { bar++ } $1 == "tool" && bar == 1 && $2 == 1 { print $3, $4, $5, $6 }')
xdotool mousemove $((left + width / 2)) $((top + height / 2))
sleep 0.5
xdotool click 1
wait_window "Ostrel Engine Launcher - Corvane" >/dev/null
sleep 1
click_control "Ostrel Engine Launcher - Corvane" Button Play
wait_window ERROR >/dev/null
text=$(box_text)
[ "$text" = "Failed to create an OpenAL device. Please update your OpenAL drivers." ] ||
    fail "the ERROR box says: $text"
close_box
sleep 0.5
kill -0 "$LAUNCHER_PID" 2>/dev/null || fail "the launcher ended although the audio check failed"
echo "PASS audio"
