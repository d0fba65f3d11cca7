#!/usr/bin/env bash
# The installed launcher started as a user would, through bin/ostrel-launcher from another working
# directory with a fresh XDG_DATA_HOME: the per-user launcher folder, the window with its four engine
# icons and no error box, and a setting saved into that folder.
source "$(dirname "$0")/lib.bash"

prefix="$INSTALL_TMP/prefix"
install_into "$prefix"
app="$prefix/lib/ostrel-engine"

# Spaces in both paths: the script has to quote every use of them.
export XDG_DATA_HOME="$INSTALL_TMP/data home"
folder="$XDG_DATA_HOME/ostrel-engine"
elsewhere="$INSTALL_TMP/elsewhere"
mkdir -p "$elsewhere"

start_in "$elsewhere" "$prefix/bin/ostrel-launcher"
win=$(wait_window "Ostrel Engine Launcher - Brannox")
sleep 1   # a wxLog box for a failure during start-up shows once the event loop runs

# The launcher folder the script made, and the launcher running there with no arguments.
[ -L "$folder/Images" ] && [ "$(readlink "$folder/Images")" = "$app/Images" ] || fail "Images is not a link to $app/Images"
for engine in Brannox Corvane; do
    [ -d "$folder/$engine" ] && [ -z "$(ls -A "$folder/$engine")" ] || fail "$engine/ is not an empty folder"
done
[ "$(readlink "/proc/$LAUNCHER_PID/exe")" = "$app/ostrel-launcher" ] || fail "not the installed launcher running"
[ "$(readlink "/proc/$LAUNCHER_PID/cwd")" = "$folder" ] || fail "the launcher does not run in $folder"
[ "$(tr '\0' '\n' <"/proc/$LAUNCHER_PID/cmdline" | wc -l)" -eq 1 ] || fail "arguments reached the launcher"
[ -z "$(ls -A "$elsewhere")" ] || fail "the start wrote into the starting directory"

windows=$(visible_windows)
[ "$windows" -eq 1 ] || {
    for w in $(xdotool search --onlyvisible --pid "$LAUNCHER_PID"); do xdotool getwindowname "$w" >&2; done
    cat "$INSTALL_TMP/launcher.log" >&2
    fail "$windows visible windows: an error box beside the main window"
}

# The four tools show their icons, the last two the greyed ones for disabled tools. With no window
# manager the frame sits at (50, 50) undecorated; each icon, laid over the toolbar's background, must
# appear near its tool's centre.
shot="$INSTALL_TMP/screen.png"
import -window root "$shot"
[ -z "${OSTREL_INSTALL_SCREENSHOT:-}" ] || cp "$shot" "$OSTREL_INSTALL_SCREENSHOT"   # keep it for a look
origin_x=50 origin_y=50
background=$(convert "$shot" -crop "1x1+$((origin_x + TOOL_X))+$((origin_y + 260))" -format '%[pixel:p{0,0}]' info:)
icons=(daggerfallTiny Dark_Forces_Tiny bloodTiny_Disabled outlawsTiny_Disabled)
for i in 0 1 2 3; do
    convert "$shot" -crop "48x48+$((origin_x + TOOL_X - 24))+$((origin_y + TOOL_YS[i] - 24))" +repage \
        "$INSTALL_TMP/tool.png"
    convert "$app/Images/${icons[i]}.png" -background "$background" -flatten "$INSTALL_TMP/icon.png"
    # Prints "absolute (normalised) @ x,y"; exits non-zero when nothing there looks like the icon.
    result=$(compare -metric RMSE -subimage-search "$INSTALL_TMP/tool.png" "$INSTALL_TMP/icon.png" null: 2>&1 || true)
    distance=$(sed -n 's/^[0-9.e+-]* (\([0-9.e+-]*\)) @.*/\1/p' <<<"$result")
    [ -n "$distance" ] && awk -v d="$distance" 'BEGIN { exit !(d < 0.03) }' ||
        fail "tool $((i + 1)) does not show ${icons[i]}.png: $result"
done

# A real click on "God Mode" on the Brannox Game tab is saved in the per-user folder: the whole
# 528-byte record, with bit 7 (0x0080) set in the little-endian flags word at offset 518.
xdotool mousemove --window "$win" "$GOD_MODE_X" "$GOD_MODE_Y" click 1
settings="$folder/Brannox/Brannox.set"
wait_file "$settings" 528
read -r low high < <(od -An -tu1 -j518 -N2 "$settings")
[ $((low & 0x80)) -ne 0 ] || fail "God Mode bit not set in the flags word ($low, $high)"
[ ! -e "$elsewhere/Brannox" ] || fail "settings went to the starting directory"

stop_launcher
echo "PASS first_start"
