#!/usr/bin/env bash
# Test set-up: makes the C library locale NAME (e.g. de_DE.UTF-8) when it is not there yet, as the
# language tests run the launcher under it (Debian's locales package; needs root to add one).
set -euo pipefail
name=$1
normalised=$(echo "$name" | tr 'A-Z' 'a-z' | sed 's/utf-8/utf8/')
if locale -a | tr 'A-Z' 'a-z' | grep -qx "$normalised"; then
    exit 0
fi
if [ "$(id -u)" -ne 0 ]; then
    echo "the locale $name is missing; make it as root: localedef -i ${name%%.*} -f UTF-8 $name" >&2
    exit 1
fi
localedef -i "${name%%.*}" -f UTF-8 "$name"
echo "made the locale $name"
