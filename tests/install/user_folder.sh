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
    "umask-002          a umask that lets the group write still makes folders only the user reaches"
    "umask-077          a private umask makes private folders"
    "umask-000          an open umask in a fresh home still makes ~/.local and every folder below 0700"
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
        umask-002) mask=002 mode=700 ;;
        umask-077) mask=077 mode=700 ;;
        umask-000)
            mask=000 mode=700
            env=(-u XDG_DATA_HOME HOME="$home")
            folder="$home/.local/share/ostrel-engine"
            ;;
        kept-folder)
            mkdir -p "$folder/Brannox"
            chmod 755 "$folder" "$folder/Brannox"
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

    home_mode=$(stat -c %a "$home")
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
            made=("$folder" "$folder/Brannox" "$folder/Corvane")
            [ "$scenario" != umask-000 ] || made+=("$home/.local" "$home/.local/share")
            for made_folder in "${made[@]}"; do
                [ "$(stat -c %a "$made_folder")" = "$mode" ] ||
                    fail "$scenario: $made_folder has mode $(stat -c %a "$made_folder")"
            done
            # The home was there before: not the start script's to change.
            [ "$(stat -c %a "$home")" = "$home_mode" ] || fail "$scenario: the home's mode was changed"
            ;;
        relative-xdg | relative-home)
            [ -z "$(ls -A "$cwd")" ] || fail "$scenario: a folder was made in the working directory"
            ;;
        kept-folder)
            cmp -s "$base/Brannox.set.before" "$folder/Brannox/Brannox.set" || fail "$scenario: Brannox.set changed"
            # Folders the user made keep their modes; only the missing Corvane/ is made, private.
            [ "$(stat -c %a "$folder") $(stat -c %a "$folder/Brannox")" = "755 755" ] ||
                fail "$scenario: the user's folders were changed"
            [ "$(stat -c %a "$folder/Corvane")" = 700 ] || fail "$scenario: Corvane/ has mode $(stat -c %a "$folder/Corvane")"
            ;;
    esac

    pid=$LAUNCHER_PID
    stop_launcher
    # A launcher gio started is not our child, so `wait` cannot collect it: see it gone before the next.
    for _ in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    echo "ok $scenario"
done
echo "PASS user_folder"
