#!/usr/bin/env bash
# Checks under Xvfb that the real window stays alive during a long optimisation: a search of
# about 13 million battles is started with the mouse as a player would (step 1 by the wheel,
# "мин $ потерь" unticked, "оптимизировать"), two pictures taken a second apart must show
# different progress, and Escape must give back the army it started from. The pictures are
# left in the folder given (default: a new temporary folder).
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-$(mktemp -d)}"
source scripts/lib/window-under-xvfb.sh benchmarks/data/long-attacker-optimisation.json
mkdir -p "$out"
at() { xdotool mousemove --window "$window" "$1" "$2"; sleep 0.2; }

at 230 288 && xdotool click 1          # the attacker's optimiser strip opens its panel
at 236 366 && xdotool click 5 click 5  # wheel towards the player over "шаг:": 100, 10, 1
at 182 328 && xdotool click 1          # "мин $ потерь" off
sleep 0.3
armyBefore="$out/army-before.png"
import -window "$window" -crop 294x156+2+36 +repage "$armyBefore"
at 217 308 && xdotool click 1          # "оптимизировать"
sleep 1.5
import -window "$window" "$out/running-1.png"
sleep 1.0
import -window "$window" "$out/running-2.png"
xdotool key Escape
sleep 1
import -window "$window" "$out/cancelled.png"
import -window "$window" -crop 294x156+2+36 +repage "$out/army-after.png"

progressChanged=$(compare -metric AE "$out/running-1.png" "$out/running-2.png" null: 2>&1 || true)
armyDiffers=$(compare -metric AE "$armyBefore" "$out/army-after.png" null: 2>&1 || true)
echo "pixels changed between the two pictures of the run: $progressChanged"
echo "pixels of the attacker's panel changed by the cancelled run: $armyDiffers"
echo "pictures in $out"
if [ "$progressChanged" = "0" ] || [ "$armyDiffers" != "0" ]; then
  echo "the window did not repaint during the run, or cancelling did not restore the army" >&2
  exit 1
fi
