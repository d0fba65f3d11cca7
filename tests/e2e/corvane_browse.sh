#!/usr/bin/env bash
# Browse on the Corvane page through the real folder chooser writes the 260-byte Corvane.set.
set -euo pipefail
source "$(dirname "$0")/lib.bash"

dir="$E2E_TMP/launcher"
stage_launcher "$dir"
data="$E2E_TMP/games/dark forces"
mkdir -p "$data"
start_launcher "$dir"
win=$(wait_window "Ostrel Engine Launcher - Brannox")
sleep 0.5

select_engine "$win" corvane
wait_window "Ostrel Engine Launcher - Corvane" >/dev/null
click "$win" "$BROWSE_DATA_X" "$BROWSE_DATA_Y"
choose_folder "Select the Dark Forces path" "$data/"

set_file="$dir/Corvane/Corvane.set"
for _ in $(seq 1 50); do [ -s "$set_file" ] && break; sleep 0.1; done
[ -f "$set_file" ] || fail "Corvane.set was not written"
size=$(stat -c %s "$set_file")
[ "$size" -eq 260 ] || fail "Corvane.set is $size bytes"
expected=$(mktemp)
{ printf '%s' "$data"; head -c $((260 - ${#data})) /dev/zero; } >"$expected"
cmp "$expected" "$set_file" || fail "Corvane.set does not hold the folder: $(head -c 80 "$set_file" | od -c | head -3)"
rm -f "$expected"
echo "PASS corvane_browse"
