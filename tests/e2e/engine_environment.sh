#!/usr/bin/env bash
# Play starts the engine with the environment the launcher was started with: nothing the launcher
# or its toolkit set for themselves (GDK_BACKEND, G_FILENAME_ENCODING, ...) reaches it, and a
# DESKTOP_STARTUP_ID, which the launcher's own window used up, is not handed on.
set -euo pipefail
source "$(dirname "$0")/lib.bash"
: "${E2E_TMP:?lib.bash did not set up a temp folder}"

dir="$E2E_TMP/launcher"
games="$E2E_TMP/games"
record="$E2E_TMP/record"
stage_launcher "$dir"
mkdir -p "$record"

# The engine writes the environment it was started with (NUL-separated, as the kernel holds it).
cat >"$dir/brannox" <<EOF2
#!/bin/sh
cat /proc/\$\$/environ >"$record/environ.tmp" && mv "$record/environ.tmp" "$record/environ"
EOF2
chmod 755 "$dir/brannox"

# Complete Daggerfall data and a Brannox.set pointing at it (see play.sh for the layout).
mkdir -p "$games/DAGGER/ARENA2"
for name in MAPS.BSA BLOCKS.BSA ARCH3D.BSA MIDI.BSA DAGGER.SND; do
    echo data >"$games/DAGGER/ARENA2/$name"
done
truncate -s 1796142 "$games/DAGGER/Fall.exe"
printf 'Ruby' | dd of="$games/DAGGER/Fall.exe" bs=1 seek=1796138 conv=notrunc status=none
{ printf '\001\000\000\000%s' "$games/DAGGER/ARENA2"; } >"$dir/Brannox/Brannox.set"
truncate -s 528 "$dir/Brannox/Brannox.set"

# What every start needs, then what each case adds. The launcher sets GDK_BACKEND itself only when
# it is unset, and the toolkit G_FILENAME_ENCODING when it is unset or "@locale".
base=(DISPLAY="$DISPLAY" HOME="$E2E_TMP/home" PATH=/usr/bin:/bin XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR"
    XDG_DATA_HOME="$E2E_TMP/xdg-data" NO_AT_BRIDGE=1 GSETTINGS_BACKEND=memory ALSOFT_DRIVERS=null
    "ODD=two
lines = and an equals sign" EMPTY=)
# A sanitized build's settings (scripts/test-sanitize) go along: its suppressions are in them.
for name in ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS; do
    [ -z "${!name+set}" ] || base+=("$name=${!name}")
done
cases=(
    "nothing-set"
    "utf8-locale          LANG=C.UTF-8"
    "latin1-locale        LANG=C LC_ALL=C"
    "user-choices         GDK_BACKEND=x11 G_FILENAME_ENCODING=@locale LANG=C.UTF-8"
    "other-choices        GDK_BACKEND=x11,wayland G_FILENAME_ENCODING=ISO-8859-15"
    "desktop-start        DESKTOP_STARTUP_ID=desktop-1234_TIME42"
)
for entry in "${cases[@]}"; do
    read -r name extra <<<"$entry"
    read -r -a added <<<"${extra:-}"
    started=("${base[@]}" "${added[@]}")
    rm -f "$record/environ"

    (cd "$dir" && exec env -i "${started[@]}" ./ostrel-launcher) &
    LAUNCHER_PID=$!
    win=$(wait_window "Ostrel Engine Launcher - Brannox")
    sleep 0.5
    click "$win" "$PLAY_X" "$PLAY_Y"
    wait_exit
    [ "$E2E_STATUS" -eq 0 ] || fail "$name: the launcher ended with $E2E_STATUS"
    for _ in $(seq 1 100); do
        [ -e "$record/environ" ] && break
        sleep 0.1
    done
    [ -e "$record/environ" ] || fail "$name: the engine did not run"

    printf '%s\0' "${started[@]}" | grep -zv '^DESKTOP_STARTUP_ID=' | sort -z >"$E2E_TMP/expected"
    sort -z "$record/environ" >"$E2E_TMP/got"
    if ! cmp -s "$E2E_TMP/expected" "$E2E_TMP/got"; then
        diff <(tr '\0\n' '\n|' <"$E2E_TMP/expected") <(tr '\0\n' '\n|' <"$E2E_TMP/got") >&2 || true
        fail "$name: the engine's environment is not the one the launcher was started with"
    fi
    echo "ok $name"
done
echo "PASS engine_environment"
