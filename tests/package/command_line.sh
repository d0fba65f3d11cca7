#!/usr/bin/env bash
# --help, --version and a bad option, answered without a display, by the built launcher and through
# the installed start script, which passes options on.
source "$(dirname "$0")/../install/lib.bash"

prefix="$INSTALL_TMP/prefix"
install_into "$prefix"
export XDG_DATA_HOME="$INSTALL_TMP/data"
version=$(sed -n '1s/^ostrel-launcher (\([^)]*\)).*/\1/p' "$INSTALL_SOURCE/packaging/changelog")

# command, expected status, pattern for standard output, pattern for standard error ('' = empty)
cases=(
    "--version|0|^ostrel-launcher $version\$|"
    "--help|0|^Usage: ostrel-launcher \\[-h\\] \\[--version\\]|"
    "-h|0|--version[[:space:]]+show the version and exit|"
    "--no-such-option|2||^Unknown long option 'no-such-option'"
    "-x|2||^Usage: ostrel-launcher"
    "a-folder|2||^Unexpected parameter 'a-folder'"
)
for launcher in "$INSTALL_BUILD/ostrel-launcher" "$prefix/bin/ostrel-launcher"; do
    for row in "${cases[@]}"; do
        IFS='|' read -r arg want_status want_out want_err <<<"$row"
        status=0
        env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_DATA_HOME HOME="$INSTALL_TMP/home" "$launcher" "$arg" \
            >"$INSTALL_TMP/out" 2>"$INSTALL_TMP/err" || status=$?
        what="$(basename "$(dirname "$launcher")")/$(basename "$launcher") $arg"
        [ "$status" -eq "$want_status" ] || { cat "$INSTALL_TMP/err" >&2; fail "$what: status $status"; }
        # What only prints makes no per-user folder.
        [ "$status" -ne 0 ] || [ ! -e "$INSTALL_TMP/home" ] || fail "$what: made the per-user folder"
        rm -rf "$INSTALL_TMP/home"
        for stream in out err; do
            want=want_$stream
            if [ -z "${!want}" ]; then
                [ ! -s "$INSTALL_TMP/$stream" ] || fail "$what: unexpected std$stream: $(cat "$INSTALL_TMP/$stream")"
            else
                grep -qE -- "${!want}" "$INSTALL_TMP/$stream" || fail "$what: std$stream does not match ${!want}"
            fi
        done
    done
done

# The usage sent with an error is the one --help prints.
"$INSTALL_BUILD/ostrel-launcher" --help >"$INSTALL_TMP/help"
"$INSTALL_BUILD/ostrel-launcher" --bad 2>"$INSTALL_TMP/err" && fail "--bad was accepted"
tail -n +2 "$INSTALL_TMP/err" | cmp -s - "$INSTALL_TMP/help" || fail "the usage after an error differs from --help"

echo "PASS command_line"
