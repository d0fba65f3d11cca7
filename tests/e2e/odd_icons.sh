#!/usr/bin/env bash
# Icons are read only from regular files and never block: a FIFO, a folder, a dangling link and a
# link to /dev/zero in Images/ still let the window appear (the drawn icons are checked by
# Frame.OddThingsInImagesGetBlankIconsAndTheOtherIconsAreDrawn).
set -euo pipefail
source "$(dirname "$0")/lib.bash"
: "${E2E_TMP:?lib.bash did not set up a temp folder}"

dir="$E2E_TMP/launcher"
stage_launcher "$dir"
rm -f "$dir"/Images/{daggerfallTiny,Dark_Forces_Tiny,bloodTiny,outlawsTiny}{,_2x}.png
mkfifo "$dir/Images/daggerfallTiny.png"
mkdir "$dir/Images/Dark_Forces_Tiny.png"
ln -s nowhere.png "$dir/Images/bloodTiny.png"
ln -s /dev/zero "$dir/Images/outlawsTiny.png"

start_launcher "$dir"
wait_window "Ostrel Engine Launcher - Brannox" >/dev/null
echo "PASS odd_icons"
