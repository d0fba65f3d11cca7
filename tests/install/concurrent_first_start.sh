#!/usr/bin/env bash
# Two first starts at once through the installed start script, over and over on a fresh per-user
# folder: the installed tree is left exactly as installed, neither start prints anything, and the
# folder ends up as one start makes it.
source "$(dirname "$0")/lib.bash"

rounds=15
prefix="$INSTALL_TMP/prefix"
install_into "$prefix"
app="$prefix/lib/ostrel-engine"

# Everything of the installed tree that a stray write would change, folders' times included.
snapshot() {
    find "$prefix" -printf '%p %y %m %u %s %l %T@\n' | sort
}
snapshot >"$INSTALL_TMP/tree.before"

# wait_started PID LOG: until the launcher PID shows its window, or has ended with status 0 (a
# launcher that hands over to one already running in the folder does that).
wait_started() {
    local pid=$1 log=$2 status=0
    for _ in $(seq 1 150); do
        xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1 && return 0
        if ! kill -0 "$pid" 2>/dev/null || [ "$(ps -o stat= -p "$pid" | cut -c1)" = Z ]; then
            wait "$pid" || status=$?
            [ "$status" -eq 0 ] || { cat "$log" >&2; fail "a start ended with $status"; }
            return 0
        fi
        sleep 0.1
    done
    cat "$log" >&2
    fail "a start showed no window"
}

for round in $(seq 1 "$rounds"); do
    export XDG_DATA_HOME="$INSTALL_TMP/data-$round"
    folder="$XDG_DATA_HOME/ostrel-engine"
    # Both starts wait on a FIFO and go the moment it is opened for writing and closed.
    gate="$INSTALL_TMP/gate-$round"
    mkfifo "$gate"
    pids=()
    for i in 1 2; do
        (read -r _ <"$gate" || true; exec "$prefix/bin/ostrel-launcher") >"$INSTALL_TMP/start-$round-$i.log" 2>&1 &
        pids+=($!)
    done
    sleep 0.2
    : >"$gate"
    for i in 0 1; do
        wait_started "${pids[i]}" "$INSTALL_TMP/start-$round-$((i + 1)).log"
    done
    sleep 0.5   # a late complaint, or a wxLog box once the event loop runs
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done

    for i in 1 2; do
        [ ! -s "$INSTALL_TMP/start-$round-$i.log" ] || {
            cat "$INSTALL_TMP/start-$round-$i.log" >&2
            fail "round $round: start $i printed something"
        }
    done
    snapshot | cmp -s "$INSTALL_TMP/tree.before" - || {
        snapshot | diff "$INSTALL_TMP/tree.before" - >&2 || true
        fail "round $round: the installed tree changed"
    }
    [ "$(readlink "$folder/Images")" = "$app/Images" ] || fail "round $round: Images is not a link to $app/Images"
    [ "$(ls -A "$folder" | tr '\n' ' ')" = "Brannox Corvane Images " ] ||
        fail "round $round: the folder holds $(ls -A "$folder")"
    for engine in Brannox Corvane; do
        [ -d "$folder/$engine" ] && [ ! -L "$folder/$engine" ] && [ -z "$(ls -A "$folder/$engine")" ] ||
            fail "round $round: $engine/ is not an empty folder"
    done
done
echo "PASS concurrent_first_start ($rounds rounds)"
