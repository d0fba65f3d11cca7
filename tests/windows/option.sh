#!/usr/bin/env bash
# An option click under Wine rewrites Brannox.set byte for byte as on Linux: the default record
# with the God Mode flag (0x0080) set, and nothing else.
set -euo pipefail
source "$(dirname "$0")/lib.bash"

dir="$WIN_TMP/launcher"
stage_launcher "$dir"
start_launcher "$dir"
wait_window "Ostrel Engine Launcher - Brannox" >/dev/null
sleep 1
[ ! -e "$dir/Brannox/Brannox.set" ] || fail "Brannox.set was written before any change"

click_control "Ostrel Engine Launcher - Brannox" Button "God Mode"
for _ in $(seq 1 50); do
    [ -e "$dir/Brannox/Brannox.set" ] && break
    sleep 0.1
done

# The defaults: header 1, "C:\Dagger\Arena2" at 4, then filter 3, 10, flags, 800 x 600 at 60 Hz.
{
    printf '\001\000\000\000C:\\Dagger\\Arena2'
    head -c 496 /dev/zero
    printf '\003\012\240\000\040\003\130\002\074'
    head -c 3 /dev/zero
} >"$WIN_TMP/expected"
cmp "$dir/Brannox/Brannox.set" "$WIN_TMP/expected" || fail "Brannox.set: $(od -An -tx1 "$dir/Brannox/Brannox.set" | head)"
[ "$(ls "$dir/Brannox")" = Brannox.set ] || fail "left beside the file: $(ls "$dir/Brannox")"
echo "PASS option"
