#!/usr/bin/env bash
# The manual page and the AppStream file as installed: groff and man without warnings, the page
# naming this version, and the metadata valid to the strictest level the validator has.
source "$(dirname "$0")/../install/lib.bash"

prefix="$INSTALL_TMP/prefix"
install_into "$prefix"
version=$(sed -n '1s/^ostrel-launcher (\([^)]*\)).*/\1/p' "$INSTALL_SOURCE/packaging/changelog")

page="$prefix/share/man/man6/ostrel-launcher.6.gz"
[ -f "$page" ] || fail "no manual page in share/man/man6"
gzip -dc "$page" >"$INSTALL_TMP/page.6"
warnings=$(groff -man -ww -z "$INSTALL_TMP/page.6" 2>&1)
[ -z "$warnings" ] || fail "groff: $warnings"
warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >"$INSTALL_TMP/page.txt")
[ -z "$warnings" ] || fail "man: $warnings"
grep -q "^ostrel-launcher $version " "$INSTALL_TMP/page.txt" || fail "the page does not name version $version"
for section in NAME SYNOPSIS DESCRIPTION OPTIONS FILES ENGINES ENVIRONMENT "EXIT STATUS"; do
    grep -q "^$section" "$INSTALL_TMP/page.txt" || fail "the page has no $section section"
done

metainfo="$prefix/share/metainfo/$APP_ID.metainfo.xml"
appstreamcli validate --pedantic --no-net "$metainfo" || fail "appstreamcli --pedantic rejects $metainfo"
grep -qF "<release version=\"$version\"" "$metainfo" || fail "the metadata has no release $version"
# Each screenshot the metadata lists is committed under docs/screenshots/.
grep -o '/screenshots/[^<]*\.png' "$metainfo" >"$INSTALL_TMP/shots"
[ -s "$INSTALL_TMP/shots" ] || fail "the metadata lists no screenshot"
while read -r shot; do
    [ -f "$INSTALL_SOURCE/docs$shot" ] || fail "docs$shot is listed in the metadata but not committed"
done <"$INSTALL_TMP/shots"

for doc in copyright changelog.gz; do
    [ -f "$prefix/share/doc/ostrel-launcher/$doc" ] || fail "no share/doc/ostrel-launcher/$doc"
done

echo "PASS documents"
