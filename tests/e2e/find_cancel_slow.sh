#!/usr/bin/env bash
# "Find Game Data" while the search is held up in one slow store file or folder (every system call on
# that path delayed by strace, as a hung disk or network mount would): a real click on Cancel closes
# the dialog at once, the window answers the next click, and File -> Exit ends the launcher at once.
set -euo pipefail
source "$(dirname "$0")/lib.bash"
command -v strace >/dev/null || fail "strace is not installed"

dir="$E2E_TMP/launcher"
stage_launcher "$dir"
home="$E2E_TMP/home"
# Each system call on the slow path waits this long: far beyond every bound below.
delay_us=30000000
# The Brannox Game tab's "Find..." sits 9 pixels right of its Browse (80 wide).
FIND_X=$((TAB_X + 440 + 80 + 9 + 20)) FIND_Y=$BROWSE_DATA_Y
# The dialog's Cancel: the bottom right corner of the 640 x 420 dialog, inside an 8-pixel margin.
CANCEL_X=$((640 - 8 - 20)) CANCEL_Y=$((420 - 8 - 12))
WIN=



# The dialog's window: the search by name may list the main window too (a transient's parent).
find_dialog() {
    xdotool search --onlyvisible --pid "$LAUNCHER_PID" --name '^Find Game Data$' 2>/dev/null | grep -vx "$WIN" | head -n1
}
find_dialog_shown() { [ -n "$(find_dialog)" ]; }
find_dialog_gone() { ! find_dialog_shown; }
settings_written() { [ -s "$dir/Brannox/Brannox.set" ]; }
launcher_ended() { [ "$(ps -o stat= -p "$LAUNCHER_PID" 2>/dev/null | cut -c1)" = Z ] || ! kill -0 "$LAUNCHER_PID" 2>/dev/null; }

# name, the path made slow (below the home), and the files the home holds.
run_case() {
    local name=$1 slow=$2
    shift 2
    rm -rf "$home" "$dir/Brannox" && mkdir -p "$home" "$dir/Brannox"
    "$@"
    # LeakSanitizer cannot run its exit check in a process under ptrace (a sanitizer build only).
    start_launcher "$dir" HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" \
        ASAN_OPTIONS="${ASAN_OPTIONS:-}${ASAN_OPTIONS:+:}detect_leaks=0"
    local win
    win=$(wait_window "Ostrel Engine Launcher - Brannox")
    WIN=$win
    sleep 0.5

    # Attached once the window is up (its start-up is not slowed); -f takes every thread, the
    # search's too when it starts.
    slow_path "$home/$slow" "$delay_us"

    click "$win" "$FIND_X" "$FIND_Y"
    [ "$(waited_ms "$(now_ms)" 10 find_dialog_shown)" -lt 10000 ] || fail "$name: no Find Game Data dialog"
    local dialog
    dialog=$(find_dialog)
    # The search reaches the slow path within milliseconds; let it be held there.
    sleep 1

    local start took
    start=$(now_ms)
    xdotool mousemove --window "$dialog" "$CANCEL_X" "$CANCEL_Y" click 1
    took=$(waited_ms "$start" 10 find_dialog_gone)
    [ "$took" -lt 3000 ] || fail "$name: Cancel took ${took} ms"
    echo "$name: Cancel answered in ${took} ms"

    if [ -n "${REPEAT_FIND:-}" ]; then
        # Find and Cancel again and again while the first search is still held up: the new dialogs
        # wait for it instead of starting searches of their own, so no thread is left per press.
        local threads i
        threads=$(ls "/proc/$LAUNCHER_PID/task" | wc -l)
        for i in $(seq 1 "$REPEAT_FIND"); do
            click "$win" "$FIND_X" "$FIND_Y"
            [ "$(waited_ms "$(now_ms)" 10 find_dialog_shown)" -lt 10000 ] || fail "$name: no dialog at press $i"
            dialog=$(find_dialog)
            sleep 0.3
            start=$(now_ms)
            xdotool mousemove --window "$dialog" "$CANCEL_X" "$CANCEL_Y" click 1
            took=$(waited_ms "$start" 10 find_dialog_gone)
            [ "$took" -lt 3000 ] || fail "$name: Cancel at press $i took ${took} ms"
        done
        [ "$(ls "/proc/$LAUNCHER_PID/task" | wc -l)" -le "$threads" ] ||
            fail "$name: $(($(ls "/proc/$LAUNCHER_PID/task" | wc -l) - threads)) more threads after $REPEAT_FIND more Finds"
        echo "$name: $REPEAT_FIND more Finds and Cancels, threads stay at $threads"
    fi

    start=$(now_ms)
    xdotool mousemove --window "$win" "$GOD_MODE_X" "$GOD_MODE_Y" click 1
    took=$(waited_ms "$start" 10 settings_written)
    [ "$took" -lt 3000 ] || fail "$name: a click after Cancel took ${took} ms to save"

    start=$(now_ms)
    xdotool windowfocus --sync "$win"
    xdotool key --window "$win" alt+f
    sleep 0.3
    xdotool key x
    took=$(waited_ms "$start" 10 launcher_ended)
    [ "$took" -lt 5000 ] || fail "$name: File -> Exit took ${took} ms"
    # The ended launcher is reaped only once its tracer lets go.
    stop_strace
    wait_exit
    [ "$E2E_STATUS" -eq 0 ] || fail "$name: exit status $E2E_STATUS"
    echo "ok $name (exit took ${took} ms)"
}

steam_list() {
    mkdir -p "$home/.local/share/Steam/steamapps"
    printf '"libraryfolders"\n{\n\t"0"\n\t{\n\t\t"path"\t\t"%s"\n\t}\n}\n' "$home/.local/share/Steam" \
        >"$home/.local/share/Steam/steamapps/libraryfolders.vdf"
}
heroic_list() {
    mkdir -p "$home/.config/heroic/gog_store"
    printf '{"installed":[{"install_path":"%s"}]}' "$home/GOG/Daggerfall" \
        >"$home/.config/heroic/gog_store/installed.json"
}
heroic_games_config() {
    mkdir -p "$home/.config/heroic/GamesConfig"
    printf '{"1":{"winePrefix":"%s"}}' "$home/Prefixes/one" >"$home/.config/heroic/GamesConfig/1.json"
}
lutris_db() {
    mkdir -p "$home/.local/share/lutris"
    python3 - "$home/.local/share/lutris/pga.db" "$home/lutris/game" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("CREATE TABLE games (id INTEGER PRIMARY KEY, name TEXT, directory TEXT, installed INTEGER)")
db.execute("INSERT INTO games (name, directory, installed) VALUES ('g', ?, 1)", (sys.argv[2],))
db.commit()
PY
}
lutris_game_file() {
    mkdir -p "$home/.config/lutris/games"
    printf 'game:\n  prefix: %s\n' "$home/lutris/prefix" >"$home/.config/lutris/games/game.yml"
}
games_folder() { mkdir -p "$home/Games/a/b"; }

run_case "Steam's library list" .local/share/Steam/steamapps/libraryfolders.vdf steam_list
run_case "Heroic's GOG list" .config/heroic/gog_store/installed.json heroic_list
run_case "a Heroic game's settings" .config/heroic/GamesConfig/1.json heroic_games_config
run_case "Lutris's pga.db" .local/share/lutris/pga.db lutris_db
run_case "a Lutris game file" .config/lutris/games/game.yml lutris_game_file
run_case "~/Games" Games games_folder
REPEAT_FIND=9 run_case "~/Games, Find pressed again and again" Games games_folder
echo "PASS find_cancel_slow"
