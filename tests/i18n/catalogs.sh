#!/usr/bin/env bash
# The catalogs against the sources: every text marked in the sources is in po/ostrel-launcher.pot;
# each language of po/LINGUAS translates every one of them (nothing untranslated or fuzzy), keeps
# the English text's %s and %llu (msgfmt --check-format), and picks its plural forms as a speaker
# counts. Arguments: the source tree, the build tree (for the compiled catalogs).
set -euo pipefail
source_dir=$1
build_dir=$2
cd "$source_dir"
source scripts/xgettext-sources
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

xgettext_sources "$tmp/sources.pot"
msgcmp --use-untranslated po/ostrel-launcher.pot "$tmp/sources.pot" 2>"$tmp/pot.err" ||
    fail "po/ostrel-launcher.pot lacks texts of the sources (run make pot):$(printf '\n'; cat "$tmp/pot.err")"

mapfile -t languages < <(grep -v '^#' po/LINGUAS)
expected=(cs de es fr hu it ja ko nl pl pt_BR ru sv tr uk zh_CN)
[ "${languages[*]}" = "${expected[*]}" ] || fail "po/LINGUAS lists '${languages[*]}', not '${expected[*]}'"
for po in po/*.po; do
    language=$(basename "$po" .po)
    printf '%s\n' "${languages[@]}" | grep -qx "$language" || fail "$po is not in po/LINGUAS"
done

for language in "${languages[@]}"; do
    po=po/$language.po
    [ -f "$po" ] || { fail "$po missing"; continue; }
    msgcmp "$po" "$tmp/sources.pot" 2>"$tmp/cmp.err" ||
        fail "$po does not translate every text of the sources:$(printf '\n'; head -20 "$tmp/cmp.err")"
    if ! msgfmt --check-format --check-header --statistics -o "$tmp/$language.mo" "$po" 2>"$tmp/fmt.err"; then
        fail "$po: msgfmt --check-format:$(printf '\n'; cat "$tmp/fmt.err")"
    elif grep -q 'fuzzy\|untranslated' "$tmp/fmt.err"; then
        fail "$po: $(cat "$tmp/fmt.err")"
    fi
    [ -s "$build_dir/locale/$language/LC_MESSAGES/ostrel-launcher.mo" ] ||
        fail "the build made no $build_dir/locale/$language/LC_MESSAGES/ostrel-launcher.mo"
done

# Plural forms: the form each language's catalog gives for a count, as its speakers say it.
python3 - "$tmp" <<'PY' || failures=$((failures + 1))
import gettext, sys
tmp = sys.argv[1]
cases = {
    # language: {count: the form of "%s problems:"}
    "cs": {1: "%s problém:", 2: "%s problémy:", 4: "%s problémy:", 5: "%s problémů:", 22: "%s problémů:"},
    "de": {1: "%s Problem:", 2: "%s Probleme:", 0: "%s Probleme:"},
    "es": {1: "%s problema:", 2: "%s problemas:", 0: "%s problemas:"},
    "fr": {0: "%s problème\u00a0:", 1: "%s problème\u00a0:", 2: "%s problèmes\u00a0:"},
    "it": {1: "%s problema:", 2: "%s problemi:"},
    "pl": {1: "%s problem:", 2: "%s problemy:", 5: "%s problemów:", 12: "%s problemów:", 22: "%s problemy:",
           25: "%s problemów:", 101: "%s problemów:"},
    "pt_BR": {1: "%s problema:", 2: "%s problemas:"},
    "ru": {1: "%s проблема:", 2: "%s проблемы:", 5: "%s проблем:", 11: "%s проблем:", 21: "%s проблема:",
           22: "%s проблемы:", 111: "%s проблем:"},
    "uk": {1: "%s проблема:", 2: "%s проблеми:", 5: "%s проблем:", 11: "%s проблем:", 21: "%s проблема:",
           22: "%s проблеми:", 112: "%s проблем:"},
    "nl": {1: "%s probleem:", 2: "%s problemen:", 0: "%s problemen:"},
    "sv": {1: "%s problem:", 2: "%s problem:"},
    # A number is followed by the singular in Hungarian and Turkish; one form in the CJK languages.
    "hu": {1: "%s probléma:", 2: "%s probléma:"},
    "tr": {1: "%s sorun:", 2: "%s sorun:"},
    "ja": {1: "%s 件の問題:", 2: "%s 件の問題:"},
    "ko": {1: "문제 %s개:", 2: "문제 %s개:"},
    "zh_CN": {1: "%s 个问题：", 2: "%s 个问题："},
}
bad = 0
for language, forms in cases.items():
    with open("%s/%s.mo" % (tmp, language), "rb") as mo:
        catalog = gettext.GNUTranslations(mo)
    for count, expected in forms.items():
        got = catalog.ngettext("%s problem:", "%s problems:", count)
        if got != expected:
            print("FAIL: %s, %d problems: %r, not %r" % (language, count, got, expected))
            bad += 1
sys.exit(1 if bad else 0)
PY

if [ "$failures" -ne 0 ]; then
    echo "$failures failed"
    exit 1
fi
echo "PASS catalogs (${#languages[@]} languages)"
