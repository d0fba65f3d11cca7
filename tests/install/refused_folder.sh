#!/usr/bin/env bash
# Per-user folders the installed start script must not use, and homes it must not make one in: it
# says why on stderr, ends with a non-zero status without starting the launcher, and leaves the
# folder and the current directory as they were.
source "$(dirname "$0")/lib.bash"

prefix="$INSTALL_TMP/prefix"
install_into "$prefix"

# Scenario, then the words its message must hold.
scenarios=(
    "other-owner       belongs to another user"
    "group-writable    other users may write"
    "other-writable    other users may write"
    "sticky-shared     other users may write"
    "brannox-group     other users may write"
    "corvane-other     other users may write"
    "brannox-owner     belongs to another user"
    "relative-home     neither XDG_DATA_HOME nor HOME"
    "dash-home         neither XDG_DATA_HOME nor HOME"
    "empty-home        neither XDG_DATA_HOME nor HOME"
)
for entry in "${scenarios[@]}"; do
    read -r scenario message <<<"$entry"
    base="$INSTALL_TMP/$scenario"
    cwd="$base/cwd"
    folder="$base/data/ostrel-engine"
    mkdir -p "$cwd" "$folder"
    env=(HOME="$base/home" XDG_DATA_HOME="$base/data")
    case $scenario in
        other-owner) chown nobody:nogroup "$folder" ;;
        group-writable) chmod 775 "$folder" ;;
        other-writable) chmod 757 "$folder" ;;
        sticky-shared) chmod 1777 "$folder" ;;
        brannox-group) chmod 700 "$folder" && mkdir -m 775 "$folder/Brannox" ;;
        corvane-other) chmod 700 "$folder" && mkdir -m 757 "$folder/Corvane" ;;
        brannox-owner) chmod 700 "$folder" && mkdir "$folder/Brannox" && chown nobody:nogroup "$folder/Brannox" ;;
        relative-home) env=(-u XDG_DATA_HOME HOME=home) ;;
        dash-home) env=(HOME=-rf XDG_DATA_HOME=data) ;;
        empty-home) env=(HOME= XDG_DATA_HOME=) ;;
    esac
    before=$(ls -la "$folder")

    status=0
    # A launcher that does start would run on: the timeout ends it.
    (cd "$cwd" && exec timeout 20 env "${env[@]}" "$prefix/bin/ostrel-launcher") >"$base/out" 2>"$base/err" || status=$?
    [ "$status" -ne 0 ] || fail "$scenario: the start script ended with 0"
    grep -qF "$message" "$base/err" || fail "$scenario: the message does not say '$message': $(cat "$base/err")"
    [ "$(wc -l <"$base/err")" -le 2 ] && [ ! -s "$base/out" ] || fail "$scenario: more output than the reason"
    [ "$(ls -la "$folder")" = "$before" ] || fail "$scenario: the folder was changed"
    [ -z "$(ls -A "$cwd")" ] || fail "$scenario: something was made in the current directory"
    echo "ok $scenario: $(cat "$base/err")"
done
echo "PASS refused_folder"
