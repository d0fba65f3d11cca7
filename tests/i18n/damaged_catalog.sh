#!/usr/bin/env bash
# A damaged catalog beside the launcher: one whose header claims a million texts, one whose tables
# point past its end, one cut short. The launcher (a copy in a temporary folder, whose locale/ holds
# the catalog) must start under German and speak English, not crash in the toolkit's reader; the
# sound catalog in the same place gives German. Arguments: the launcher, the build tree.
set -euo pipefail
launcher=$1
build_dir=$2
good=$build_dir/locale/de/LC_MESSAGES/ostrel-launcher.mo
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cp "$launcher" "$tmp/ostrel-launcher"
mkdir -p "$tmp/locale/de/LC_MESSAGES"
catalog=$tmp/locale/de/LC_MESSAGES/ostrel-launcher.mo
failures=0

# Writes the little-endian word VALUE at byte OFFSET of the catalog.
put_word() {
    python3 -c 'import struct, sys; f = open(sys.argv[1], "r+b"); f.seek(int(sys.argv[2])); f.write(struct.pack("<I", int(sys.argv[3])))' \
        "$catalog" "$1" "$2"
}

check() {
    local what=$1 expected=$2 out status=0
    out=$(env -i "PATH=$PATH" LANG=de_DE.UTF-8 "$tmp/ostrel-launcher" --help 2>&1) || status=$?
    if [ "$status" -eq 0 ] && grep -qF -- "$expected" <<<"$out"; then
        echo "ok   $what"
    else
        echo "FAIL $what: status $status, not '$expected':"
        echo "$out" | head -5
        failures=$((failures + 1))
    fi
}

cp "$good" "$catalog"
check "the sound catalog" "diese Hilfe anzeigen und beenden"
cp "$good" "$catalog" && put_word 8 1000000
check "a million texts" "show this help and exit"
cp "$good" "$catalog" && put_word 12 4000000000
check "the originals past the end" "show this help and exit"
cp "$good" "$catalog" && put_word 28 4000000000
check "a text longer than the file" "show this help and exit"
head -c 200 "$good" >"$catalog"
check "cut short" "show this help and exit"
[ "$failures" -eq 0 ]
