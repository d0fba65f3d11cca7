#!/usr/bin/env bash
# The install tree: what lands where, the validators' verdict, and installed paths that name the real
# prefix (a prefix with a space, and a DESTDIR staging that must leave no trace in the files).
source "$(dirname "$0")/lib.bash"

prefix="$INSTALL_TMP/the prefix"
install_into "$prefix"

# Executables, and icons byte for byte as in the source tree.
for exe in bin/ostrel-launcher lib/ostrel-engine/ostrel-launcher; do
    [ -f "$prefix/$exe" ] && [ -x "$prefix/$exe" ] || fail "$exe is not an executable file"
done
readers="$prefix/lib/ostrel-engine/modules/ostrel-launcher-readers.so"
[ -f "$readers" ] && ! ldd "$readers" | grep -q 'not found' ||
    fail "the readers module is missing beside the program or its libraries are"
[ "$(head -c 9 "$prefix/bin/ostrel-launcher")" = '#!/bin/sh' ] || fail "bin/ostrel-launcher is not a sh script"
sh -n "$prefix/bin/ostrel-launcher" || fail "bin/ostrel-launcher does not parse"
for png in "$INSTALL_SOURCE"/Images/*.png; do
    cmp -s "$png" "$prefix/lib/ostrel-engine/Images/$(basename "$png")" ||
        fail "Images/$(basename "$png") missing or different"
done
[ "$(find "$prefix/lib/ostrel-engine/Images" -type f | wc -l)" -eq 16 ] || fail "Images/ does not hold the 16 icons (32 and 64 pixels)"

# A catalog per shipped language, and the installed program finds them under its prefix (not in
# the build tree): --help in German, and as written in the C locale.
for language in $(grep -v '^#' "$INSTALL_SOURCE/po/LINGUAS"); do
    [ -s "$prefix/share/locale/$language/LC_MESSAGES/ostrel-launcher.mo" ] ||
        fail "share/locale/$language/LC_MESSAGES/ostrel-launcher.mo missing"
done
help_de=$(env -u DISPLAY -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=de_DE.UTF-8 "$prefix/bin/ostrel-launcher" --help)
grep -qF -- "-h, --help	diese Hilfe anzeigen und beenden" <<<"$help_de" || fail "German --help: $help_de"
help_c=$(env -u DISPLAY -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=C "$prefix/bin/ostrel-launcher" --help)
grep -qF -- "-h, --help	show this help and exit" <<<"$help_c" || fail "--help in the C locale: $help_c"

# The application icon at every size, with the size its folder says, and the scalable one.
for size in 48 64 128 256; do
    icon="$prefix/share/icons/hicolor/${size}x${size}/apps/$APP_ID.png"
    [ -f "$icon" ] || fail "no ${size}x${size} icon"
    [ "$(identify -format '%wx%h' "$icon")" = "${size}x${size}" ] || fail "$icon is not ${size}x${size}"
done
cmp -s "$INSTALL_SOURCE/art/ostrel-launcher.svg" "$prefix/share/icons/hicolor/scalable/apps/$APP_ID.svg" ||
    fail "no scalable icon"

desktop="$prefix/share/applications/$APP_ID.desktop"
metainfo="$prefix/share/metainfo/$APP_ID.metainfo.xml"
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $desktop"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli rejects $metainfo"
# The tree as a whole: the metainfo's launchable, the desktop entry and the icon it names belong together.
appstreamcli validate-tree --no-net "$prefix" || fail "appstreamcli rejects the installed tree"

# Exec= runs the installed script; the space makes it one quoted argument.
exec_value=$(desktop_value "$desktop" Exec)
[ "$exec_value" = "\"$prefix/bin/ostrel-launcher\"" ] || fail "Exec=$exec_value does not name $prefix/bin/ostrel-launcher"
icon_name=$(desktop_value "$desktop" Icon)
[ "$icon_name" = "$APP_ID" ] || fail "Icon=$icon_name"
grep -qF "app='$prefix/lib/ostrel-engine'" "$prefix/bin/ostrel-launcher" ||
    fail "the start script does not name $prefix/lib/ostrel-engine"

# A staged install (as packagers do) names the final prefix, never the staging folder; installing
# the same build tree again for another prefix must not keep the first prefix's paths.
stage="$INSTALL_TMP/stage"
install_into /opt/ostrel-test DESTDIR="$stage"
staged="$stage/opt/ostrel-test"
[ -x "$staged/bin/ostrel-launcher" ] && [ -x "$staged/lib/ostrel-engine/ostrel-launcher" ] ||
    fail "DESTDIR install did not land below $stage"
exec_value=$(desktop_value "$staged/share/applications/$APP_ID.desktop" Exec)
[ "$exec_value" = /opt/ostrel-test/bin/ostrel-launcher ] || fail "staged Exec=$exec_value"
grep -qF "app='/opt/ostrel-test/lib/ostrel-engine'" "$staged/bin/ostrel-launcher" ||
    fail "the staged start script does not name /opt/ostrel-test/lib/ostrel-engine"
if grep -rlF -e "$stage" -e "$prefix" "$staged/bin" "$staged/share"; then
    fail "the files above name the staging folder or the earlier prefix"
fi
desktop-file-validate "$staged/share/applications/$APP_ID.desktop" || fail "staged desktop entry rejected"

echo "PASS installed_files"
