#!/usr/bin/env bash
# A settings file that is there but cannot be read when the launcher starts is never replaced: run
# as nobody on root's private Brannox.set in a folder nobody may write, a change leaves the file byte
# for byte as it was (the status text is checked by CorvaneBrowse.AFileUnreadableAtStartIsNeverSavedOver).
# The same click on a file nobody can read is saved, so the click is known to reach the page.
set -euo pipefail
source "$(dirname "$0")/lib.bash"
: "${E2E_TMP:?lib.bash did not set up a temp folder}"
[ "$(id -u)" -eq 0 ] || { echo "SKIP: needs root to act as nobody"; exit 0; }

chmod 711 "$E2E_TMP"
mkdir -m 777 "$E2E_TMP/nobody-home"
for mode in 600 644; do
    dir="$E2E_TMP/launcher-$mode"
    stage_launcher "$dir"
    chmod -R a+rX "$dir"
    chown nobody "$dir/Brannox"
    head -c 528 /dev/urandom >"$dir/Brannox/Brannox.set"
    chmod "$mode" "$dir/Brannox/Brannox.set"
    cp -p "$dir/Brannox/Brannox.set" "$E2E_TMP/before"

    (cd "$dir" && exec setpriv --reuid=nobody --regid=nogroup --clear-groups \
        env HOME="$E2E_TMP/nobody-home" XDG_DATA_HOME="$E2E_TMP/nobody-home" ./ostrel-launcher) &
    LAUNCHER_PID=$!
    win=$(wait_window "Ostrel Engine Launcher - Brannox")
    sleep 0.5
    click "$win" "$GOD_MODE_X" "$GOD_MODE_Y"
    sleep 1
    if [ "$mode" = 600 ]; then
        cmp -s "$dir/Brannox/Brannox.set" "$E2E_TMP/before" || fail "the unreadable file was replaced"
        [ "$(stat -c '%U %a' "$dir/Brannox/Brannox.set")" = "root 600" ] || fail "the unreadable file changed hands"
        [ "$(find "$dir/Brannox" -mindepth 1 | wc -l)" -eq 1 ] || fail "a save left something beside the file"
    else
        ! cmp -s "$dir/Brannox/Brannox.set" "$E2E_TMP/before" || fail "the click did not reach God Mode"
    fi
    stop_launcher
    echo "ok mode $mode"
done
echo "PASS unreadable_settings"
