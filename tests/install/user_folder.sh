#!/usr/bin/env bash
# The start script's per-user launcher folder in the states a user's machine may hold: where it goes
# (XDG_DATA_HOME, its default, a relative value or HOME), what it keeps (the user's icons and settings, a
# working link) and what it repairs (a dangling Images link); and the desktop entry starting it all.
source "$(dirname "$0")/lib.bash"

prefix="$INSTALL_TMP/the prefix"
install_into "$prefix"
app="$prefix/lib/ostrel-engine"
title="Ostrel Engine Launcher - Brannox"

# wait_any_window: for a launcher that is not our child; sets LAUNCHER_PID from the window.
wait_any_window() {
    local id
    for _ in $(seq 1 150); do
        id=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -n1 || true)
        [ -n "$id" ] && { LAUNCHER_PID=$(xdotool getwindowpid "$id"); return 0; }
        sleep 0.1
    done
    fail "no window titled '$title'"
}

# Scenario, then what it does to the folder before the start.
scenarios=(
    "xdg-data-home      fresh folder below XDG_DATA_HOME"
    "default-location   XDG_DATA_HOME unset: ~/.local/share"
    "relative-xdg       a relative XDG_DATA_HOME is ignored"
    "relative-home      a relative HOME does not matter beside an absolute XDG_DATA_HOME"
    "umask-002          a umask that lets the group write still makes a folder only the user writes"
    "umask-077          a private umask makes a private folder"
    "kept-folder        the user's own Images/ and Brannox.set stay, a missing Corvane/ is made"
    "dangling-link      an Images link to a removed install is renewed"
    "other-link         an Images link to another existing folder stays"
    "desktop-entry      started through the installed desktop entry"
)
for entry in "${scenarios[@]}"; do
    read -r scenario _ <<<"$entry"
    base="$INSTALL_TMP/$scenario"
    home="$base/home"
    cwd="$base/cwd"
    mkdir -p "$home" "$cwd"
    env=(HOME="$home" XDG_DATA_HOME="$base/data")
    folder="$base/data/ostrel-engine"
    images_target="$app/Images"   # where Images must lead afterwards
    mask=022 mode=                # the umask of the start, the mode the folder must get
    case $scenario in
        default-location)
            env=(-u XDG_DATA_HOME HOME="$home")
            folder="$home/.local/share/ostrel-engine"
            ;;
        relative-xdg)
            env=(HOME="$home" XDG_DATA_HOME=relative)
            folder="$home/.local/share/ostrel-engine"
            ;;
        relative-home)
            env=(HOME=home XDG_DATA_HOME="$base/data")
            ;;
        umask-002) mask=002 mode=755 ;;
        umask-077) mask=077 mode=700 ;;
        kept-folder)
            mkdir -p "$folder/Brannox"
            cp -r "$app/Images" "$folder/Images"
            { printf 'kept'; head -c 524 /dev/zero; } >"$folder/Brannox/Brannox.set"
            cp "$folder/Brannox/Brannox.set" "$base/Brannox.set.before"
            images_target=
            ;;
        dangling-link)
            mkdir -p "$folder"
            ln -s "$base/removed install/Images" "$folder/Images"
            ;;
        other-link)
            mkdir -p "$folder" "$base/my icons"
            cp "$app"/Images/*.png "$base/my icons/"
            ln -s "$base/my icons" "$folder/Images"
            images_target="$base/my icons"
            ;;
    esac

    if [ "$scenario" = desktop-entry ]; then
        # gio runs Exec= as the desktop does, unquoting it by the desktop-entry rules.
        (cd "$cwd" && env "${env[@]}" gio launch "$prefix/share/applications/$APP_ID.desktop") ||
            fail "$scenario: gio launch failed"
        wait_any_window
    else
        start_in "$cwd" sh -c 'umask "$1" && shift && exec "$@"' sh "$mask" env "${env[@]}" "$prefix/bin/ostrel-launcher"
        wait_window "$title" >/dev/null
    fi
    sleep 1   # a wxLog box for a failure during start-up shows once the event loop runs

    [ "$(readlink "/proc/$LAUNCHER_PID/cwd")" = "$folder" ] || fail "$scenario: the launcher does not run in $folder"
    [ "$(visible_windows)" -eq 1 ] || fail "$scenario: an error box beside the main window"
    [ -d "$folder/Brannox" ] && [ -d "$folder/Corvane" ] || fail "$scenario: engine folders missing"
    if [ -n "$images_target" ]; then
        [ "$(readlink "$folder/Images")" = "$images_target" ] || fail "$scenario: Images leads to $(readlink "$folder/Images")"
    else
        [ -d "$folder/Images" ] && [ ! -L "$folder/Images" ] || fail "$scenario: the user's Images/ was replaced"
    fi
    case $scenario in
        umask-*)
            [ "$(stat -c %a "$folder")" = "$mode" ] || fail "$scenario: the folder has mode $(stat -c %a "$folder")"
            ;;
        relative-xdg | relative-home)
            [ -z "$(ls -A "$cwd")" ] || fail "$scenario: a folder was made in the working directory"
            ;;
        kept-folder)
            cmp -s "$base/Brannox.set.before" "$folder/Brannox/Brannox.set" || fail "$scenario: Brannox.set changed"
            ;;
    esac

    pid=$LAUNCHER_PID
    stop_launcher
    # A launcher gio started is not our child, so `wait` cannot collect it: see it gone before the next.
    for _ in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    echo "ok $scenario"
done
echo "PASS user_folder"
