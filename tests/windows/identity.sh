#!/usr/bin/env bash
# The program's identity as Explorer reads it from the files, with the cross tools (no Wine): the
# first icon group of the built and the shipped executable is the launcher's own (all its sizes),
# the version resource carries the project's version and name, and the shipped executable has no
# debug sections: they are in the file its .gnu_debuglink names.
#   identity.sh <built exe> <shipped exe> <debug file> <version> <windres> <objdump> <icon>
set -euo pipefail
built=$1 shipped=$2 debug=$3 version=$4 windres=$5 objdump=$6 icon=$7

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

sizes=$(identify -format '%w\n' "$icon" | wc -l)
for exe in "$built" "$shipped"; do
    resources=$("$windres" -i "$exe" -O rc 2>/dev/null | grep -v '^ *0x\|^ *"\|^ *'"'")
    # Explorer, the taskbar and links show the first group; windres lists them in the file's order.
    first=$(awk '/Type: group icon/ { group = 1 } group && /Name:/ { print; exit }' <<<"$resources")
    [[ $first == *'"APP_ICON"'* ]] || fail "$exe: the first icon group is $first"
    count=$(awk '/Type: group icon/ { group = 1 } group && match($0, /Has [0-9]+ elements/) { print substr($0, RSTART + 4, RLENGTH - 13); exit }' <<<"$resources")
    [ "$count" = "$sizes" ] || fail "$exe: the first icon group has $count images, the icon $sizes"
    numbers="${version//./, }, 0"
    grep -q "^ FILEVERSION $numbers\$" <<<"$resources" || fail "$exe: no FILEVERSION $numbers"
    grep -q "^ PRODUCTVERSION $numbers\$" <<<"$resources" || fail "$exe: no PRODUCTVERSION $numbers"
    for value in "\"FileVersion\", \"$version\"" "\"ProductVersion\", \"$version\"" \
        '"ProductName", "Ostrel Engine Launcher"' '"OriginalFilename", "ostrel-launcher.exe"' '"LegalCopyright", "Copyright'; do
        grep -qF "VALUE $value" <<<"$resources" || fail "$exe: the version resource has no $value"
    done
done

sections() {
    "$objdump" -h "$1" | awk '$2 ~ /^\./ { print $2 }'
}
grep -q '^\.debug_info$' <<<"$(sections "$built")" || fail "the built executable has no debug sections to keep"
grep -q '^\.debug' <<<"$(sections "$shipped")" && fail "the shipped executable has debug sections: $(sections "$shipped" | tr '\n' ' ')"
grep -q '^\.gnu_debuglink$' <<<"$(sections "$shipped")" || fail "the shipped executable names no debug file"
grep -q '^\.debug_info$' <<<"$(sections "$debug")" || fail "$debug holds no debug sections"
"$objdump" -s -j .gnu_debuglink "$shipped" | grep -q "$(basename "$debug" | cut -c1-12)" ||
    fail "the shipped executable's .gnu_debuglink does not name $(basename "$debug")"
shipped_size=$(stat -c %s "$shipped")
built_size=$(stat -c %s "$built")
echo "built $built_size bytes, shipped $shipped_size bytes, debug file $(stat -c %s "$debug") bytes"
echo "PASS identity"
