#!/usr/bin/env bash
# The status bar's text as a screen reader or another program reads it (SB_GETTEXTW, from another
# process): the shown engine's text at start and after each switch, a failed save's report, and the
# text kept through the About box.
set -euo pipefail
source "$(dirname "$0")/lib.bash"

dir="$WIN_TMP/launcher"
stage_launcher "$dir"
brannox="Ostrel Engine Launcher - Brannox"
corvane="Ostrel Engine Launcher - Corvane"

# status TITLE: the text of the status bar's first part in the window titled TITLE.
status() {
    inspect "$1" | awk -F'\t' '$1 == "status" && $2 == 0 { print $3 }'
}

# expect_status TITLE TEXT WHEN: the status reads TEXT (given a moment to arrive).
expect_status() {
    local now
    for _ in $(seq 1 20); do
        now=$(status "$1")
        [ "$now" = "$2" ] && return 0
        sleep 0.2
    done
    fail "$3: the status bar reads '$now', not '$2'"
}

start_launcher "$dir"
point_into "$brannox"
sleep 1
expect_status "$brannox" "Setup Brannox" "at start"

xdotool key ctrl+2
wait_window "$corvane" >/dev/null
expect_status "$corvane" "Setup Corvane" "after the switch to Corvane"
xdotool key ctrl+1
wait_window "$brannox" >/dev/null
expect_status "$brannox" "Setup Brannox" "after the switch back"

# A save that fails: the settings file made read-only after the first save.
click_control "$brannox" Button "God Mode"
for _ in $(seq 1 50); do
    [ -e "$dir/Brannox/Brannox.set" ] && break
    sleep 0.1
done
[ -e "$dir/Brannox/Brannox.set" ] || fail "the first save wrote no Brannox.set"
chmod a-w "$dir/Brannox/Brannox.set"
click_control "$brannox" Button "God Mode"
failed=
for _ in $(seq 1 20); do
    failed=$(status "$brannox")
    [[ $failed == "Could not save "* ]] && break
    sleep 0.2
done
[[ $failed == "Could not save Brannox/Brannox.set: "* ]] || fail "after a failed save the status bar reads '$failed'"

# About's box comes and goes; the status is what it was.
xdotool key alt+f
sleep 0.6
xdotool key a
wait_window "About Ostrel Engine Launcher Launcher" >/dev/null
click_control "About Ostrel Engine Launcher Launcher" Button OK
for _ in $(seq 1 50); do
    shown "About Ostrel Engine Launcher Launcher" || break
    sleep 0.1
done
expect_status "$brannox" "$failed" "after About"
echo "PASS status"
