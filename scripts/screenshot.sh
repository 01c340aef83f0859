#!/usr/bin/env bash
# Starts the real window under Xvfb with a battle file, plays the battle with F9 as a player
# would and saves a picture of the window, then opens each dialog the way a player does (hero
# picture, "точн.", the building button, the "Бой" menu) and saves a picture of each, and last
# the battle's chart ("Бой" → "График"), all in the folder given (default: docs).
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-docs}"
battle="${2:-examples/knight-storms-elf-fortress.json}"
source scripts/lib/window-under-xvfb.sh "$battle"
mkdir -p "$out"

click() {
  xdotool mousemove --window "$window" "$1" "$2" click 1
  sleep 0.3
}

# Opens a dialog with `opening` (a command), saves it as $out/NAME.png and closes it with Escape.
capture_dialog() {
  local title=$1 name=$2
  shift 2
  "$@"
  local dialog
  dialog=$(timeout 10 xdotool search --sync --onlyvisible --name "$title" | head -n 1)
  sleep 0.5
  import -window "$dialog" "$out/$name.png"
  echo "saved $out/$name.png"
  xdotool windowfocus --sync "$dialog" || true
  xdotool key Escape
  sleep 0.3
  xdotool windowfocus --sync "$window" || true
}

# Both sides' cost and optimiser panels open by their strips; F9 plays the battle.
for point in "8 350" "306 350" "230 288" "528 288"; do
  read -r x y <<<"$point"
  click "$x" "$y"
done
xdotool key --window "$window" F9
sleep 1
import -window "$window" "$out/main-window.png"
echo "saved $out/main-window.png"

open_chart() {
  click 802 12 # the "Бой" button; "График" is the menu's third item
  xdotool key Down Down Down Return
}
open_parameters() {
  click 802 12 # the "Бой" button; "параметры…" is the menu's last item
  xdotool key Up Return
}
capture_dialog "График боя" battle-chart open_chart
capture_dialog "Добавить магию" magic-dialog click 552 82
capture_dialog "Точные значения" exact-attack-dialog click 444 178
capture_dialog "Добавить защитн" building-dialog click 122 238
capture_dialog "Параметры" parameters-dialog open_parameters

