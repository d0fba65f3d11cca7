#!/usr/bin/env bash
# Nothing on the UI thread touches a slow folder: the real launcher runs under strace, which delays
# every system call on one path (the Brannox data folder, the engine's file in a PATH entry) by
# seconds. With each, real clicks (engine switches, the Game tab, File > Copy Launch Details) must be
# answered at once, the Game tab shown again and again must not pile up checks of the hung folder,
# the report must be copied within its bound, and File > Exit must end the launcher at once.
set -euo pipefail
source "$(dirname "$0")/lib.bash"

delay_us=4000000 # each system call on the path; one on the UI thread would stall a click this long
answer_s=2       # what "at once" allows under strace, which stops the launcher at every system call

dir="$E2E_TMP/launcher"
stage_launcher "$dir"
data="$E2E_TMP/slow data"
mkdir -p "$data" "$E2E_TMP/slow bin" "$E2E_TMP/other data"
# The Brannox data path sits after a 4-byte header; the Corvane one starts the file.
python3 - "$dir/Brannox/Brannox.set" "$data" "$dir/Corvane/Corvane.set" "$E2E_TMP/other data" <<'PY'
import sys
for path, folder, size, offset in ((sys.argv[1], sys.argv[2], 528, 4), (sys.argv[3], sys.argv[4], 260, 0)):
    record = bytearray(size)
    record[offset:offset + len(folder)] = folder.encode()
    open(path, 'wb').write(record)
PY

launcher=
stop_traced() {
    [ -z "$launcher" ] || kill -KILL "$launcher" 2>/dev/null || true
    launcher=
    stop_launcher
}
trap 'stop_traced; e2e_cleanup' EXIT

# title_within TITLE SECONDS: the main window's title is TITLE within SECONDS.
title_within() {
    local deadline=$((SECONDS + $2))
    while [ "$SECONDS" -le "$deadline" ]; do
        xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 && return 0
        sleep 0.05
    done
    return 1
}
# answered WHAT TITLE: a real click on WHAT's engine tool shows TITLE within answer_s.
switch_to() {
    local start=$EPOCHREALTIME
    select_engine "$win" "$1"
    title_within "Ostrel Engine Launcher - $2" "$answer_s" ||
        fail "$case: a click on the $2 tool was not answered within $answer_s s"
    echo "  $2 shown after $(awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.2f", b - a }') s"
}

cases=(
    "path-entry   $E2E_TMP/slow bin/brannox"
    "data-folder  $data"
)
for entry in "${cases[@]}"; do
    read -r case path <<<"$entry"
    # strace execs the launcher; the window names the launcher's own pid.
    (cd "$dir" && exec env PATH="$E2E_TMP/slow bin:/usr/bin:/bin" ALSOFT_DRIVERS=null \
        strace -f -qq -o /dev/null -P "$path" -e trace=all -e "inject=all:delay_enter=$delay_us" \
        ./ostrel-launcher) &
    LAUNCHER_PID=$!
    win=
    for _ in $(seq 1 300); do
        win=$(xdotool search --onlyvisible --name '^Ostrel Engine Launcher - Brannox$' 2>/dev/null | head -n1 || true)
        [ -n "$win" ] && break
        sleep 0.1
    done
    [ -n "$win" ] || fail "$case: no window"
    launcher=$(xdotool getwindowpid "$win")
    # Start-up under strace is slow: the clicks below begin once the window is idle.
    xdotool mousemove 1000 1000
    sleep 3

    # The data-folder checks of start-up are hung now; the window answers all the same, and the
    # Game tab shown again (by the switch back, or its tab) asks again without waiting.
    threads=$(ls "/proc/$launcher/task" | wc -l)
    switch_to corvane Corvane
    switch_to brannox Brannox
    click "$win" "$((PAGE_X + 125))" "$((PAGE_Y + 16))" # Graphics
    click "$win" "$((PAGE_X + 40))" "$((PAGE_Y + 16))"  # Game
    for _ in $(seq 1 10); do
        select_engine "$win" corvane
        select_engine "$win" brannox
    done
    switch_to corvane Corvane
    switch_to brannox Brannox
    # One check of the hung folder at a time, whatever the number of shows (one more thread may be
    # the toolkit's own).
    [ "$(ls "/proc/$launcher/task" | wc -l)" -le $((threads + 1)) ] ||
        fail "$case: $(($(ls "/proc/$launcher/task" | wc -l) - threads)) more threads after 12 shows of the Game tab"

    # Copy Launch Details: the engine lookup walks PATH, the data folders are checked; the window
    # answers while they run, and the report is copied within its 3 s bound.
    xdotool windowfocus --sync "$win" 2>/dev/null || true
    xdotool key --window "$win" --clearmodifiers alt+f
    sleep 0.5
    xdotool key --clearmodifiers c
    switch_to corvane Corvane
    report=
    for _ in $(seq 1 60); do
        report=$(timeout 5 xclip -selection clipboard -o 2>/dev/null || true)
        case $report in *"Launcher folder:"*) break ;; esac
        sleep 0.1
    done
    case $report in *"Launcher folder:"*) ;; *) fail "$case: no report copied within 6 s" ;; esac
    echo "  report copied"

    if [ "$case" = data-folder ]; then
        # Play: its checks hang on the data folder off the UI thread; the window answers clicks
        # meanwhile, a second press starts no second check, and no box comes while they hang.
        switch_to brannox Brannox
        threads=$(ls "/proc/$launcher/task" | wc -l)
        click "$win" "$PLAY_X" "$PLAY_Y"
        switch_to corvane Corvane
        switch_to brannox Brannox
        click "$win" "$PLAY_X" "$PLAY_Y"
        switch_to corvane Corvane
        switch_to brannox Brannox
        [ "$(ls "/proc/$launcher/task" | wc -l)" -le $((threads + 2)) ] ||
            fail "$case: $(($(ls "/proc/$launcher/task" | wc -l) - threads)) more threads after two Play presses"
        ! xdotool search --onlyvisible --name '^ERROR$' >/dev/null 2>&1 || fail "$case: a box came while Play's checks hang"
        echo "  Play's checks hang; the window answers"
    fi

    # File > Exit ends the launcher at once, whatever its checks are waiting for (Play's too).
    xdotool windowfocus --sync "$win" 2>/dev/null || true
    xdotool key --window "$win" --clearmodifiers alt+f
    sleep 0.5
    xdotool key --clearmodifiers x
    # Ended: gone, or a zombie its parent (strace) has yet to collect.
    ended() { [ "$(ps -o stat= -p "$launcher" 2>/dev/null | cut -c1)" = Z ] || ! kill -0 "$launcher" 2>/dev/null; }
    for _ in $(seq 1 $((answer_s * 20))); do
        ended && break
        sleep 0.05
    done
    ended || { ps -L -o pid,tid,stat,wchan:30,comm -p "$launcher" >&2; fail "$case: the launcher did not end within $answer_s s of File > Exit"; }
    launcher=
    wait "$LAUNCHER_PID" 2>/dev/null || true
    LAUNCHER_PID=
    # The clipboard went with its owner: the next case reads its own report.
    echo "ok $case"
done
echo "PASS slow_folders"
