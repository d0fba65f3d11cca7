#!/usr/bin/env bash
# The launcher's language against the gettext program's on the same catalogs: for each setting of
# LANGUAGE, LC_ALL, LC_MESSAGES and LANG, `ostrel-launcher --help` must say "show this help and
# exit" as `gettext` says it there (German, another language, or English). Needs the locale
# de_DE.UTF-8 (i18n.make_locale) and C.UTF-8; xx_YY.UTF-8 and de_AT.UTF-8 stand for locales that
# are not installed. Arguments: the launcher, the build tree (its locale/ holds the catalogs).
set -euo pipefail
launcher=$1
build_dir=$2
text="show this help and exit"
failures=0

# Each row: LANGUAGE LC_ALL LC_MESSAGES LANG LC_TIME ("-" for unset).
rows=(
    "- - - de_DE.UTF-8 -"
    "- - - C -"
    "- - - C.UTF-8 -"
    "de - - C -"
    "de - - C.UTF-8 -"
    "en:de - - de_DE.UTF-8 -"
    "de - - xx_YY.UTF-8 -"
    "- - - de_AT.UTF-8 -"
    "fr:de - - de_DE.UTF-8 -"
    "ja:pt:pt_BR - - de_DE.UTF-8 -"
    "pt_PT:de - - de_DE.UTF-8 -"
    "de_AT.UTF-8@euro - - C.UTF-8 -"
    "C:de - - de_DE.UTF-8 -"
    "en_GB:C:fr - - de_DE.UTF-8 -"
    "::ru: - - de_DE.UTF-8 -"
    "german - - de_DE.UTF-8 -"
    "- C - de_DE.UTF-8 -"
    "- - de_DE.UTF-8 C -"
    "- de_DE.UTF-8 C C -"
    "- - xx_YY.UTF-8 de_DE.UTF-8 -"
    "- - - de_DE.UTF-8 xx_YY.UTF-8"
    "fr - - de_DE.UTF-8 xx_YY.UTF-8"
    "- - - POSIX -"
    "xx:yy - - de_DE.UTF-8 -"
)
for row in "${rows[@]}"; do
    read -r language lc_all lc_messages lang lc_time <<<"$row"
    settings=()
    for pair in "LANGUAGE=$language" "LC_ALL=$lc_all" "LC_MESSAGES=$lc_messages" "LANG=$lang" "LC_TIME=$lc_time"; do
        [ "${pair#*=}" = "-" ] || settings+=("$pair")
    done
    # The same environment for both but for what gettext needs to find the catalogs.
    base=(env -i "PATH=$PATH" "${settings[@]}")
    expected=$("${base[@]}" TEXTDOMAINDIR="$build_dir/locale" gettext -d ostrel-launcher "$text")
    got=$("${base[@]}" "$launcher" --help 2>&1)
    if grep -qF -- "$expected" <<<"$got"; then
        echo "ok   ${settings[*]}: $expected"
    else
        echo "FAIL ${settings[*]}: gettext says '$expected'; the launcher:"
        echo "$got" | grep -- "--help" || echo "$got"
        failures=$((failures + 1))
    fi
done
[ "$failures" -eq 0 ]
