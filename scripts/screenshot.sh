#!/usr/bin/env bash
# Starts the real window under Xvfb with a battle file, plays the battle with F9 as a player
# would and saves a picture of the window, then opens each dialog the way a player does (hero
# picture, "точн.", the building button, the "Бой" menu) and saves a picture of each; before the
# parameters it plays the battle again with the attacker's attack at "мин" and saves the history
# window ("История") with the two battles compared; then the battle's chart ("Бой" → "График")
# and a map of "Что если…".
# All go into the folder given (default: docs).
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

# The X id of the shown window whose title begins with `title`, once it is there.
find_dialog() {
  timeout 10 xdotool search --sync --onlyvisible --name "$1" | head -n 1
  sleep 0.5
}

# Saves the dialog with X id `dialog` as $out/NAME.png and closes it with Escape.
save_and_close() {
  local dialog=$1 name=$2
  import -window "$dialog" "$out/$name.png"
  echo "saved $out/$name.png"
  xdotool windowfocus --sync "$dialog" || true
  xdotool key Escape
  sleep 0.3
  xdotool windowfocus --sync "$window" || true
}

# Opens a dialog with `opening` (a command), saves it as $out/NAME.png and closes it with Escape.
capture_dialog() {
  local title=$1 name=$2
  shift 2
  "$@"
  save_and_close "$(find_dialog "$title")" "$name"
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
  # The "Бой" button; counted from the menu's end, as the undo entries above come and go.
  click 802 12
  xdotool key Up Up Up Up Up Return
}
open_what_if() {
  click 802 12 # "Что если…" comes right after "График"
  xdotool key Up Up Up Up Return
}
# Moves the focused list to its item number `item` (from 0) and fills the three fields after it
# with `from`, `to`, `step`.
choose_axis() {
  xdotool key Home
  for ((down = 0; down < $1; down++)); do xdotool key Down; done
  for value in "$2" "$3" "$4"; do
    xdotool key Tab ctrl+a
    xdotool type --delay 20 "$value"
  done
  xdotool key Tab
}
open_parameters() {
  click 802 12 # the "Бой" button; "параметры…" is the menu's last item
  xdotool key Up Return
}
capture_dialog "График боя" battle-chart open_chart
# "Что если…": the attacker's slot 4 against his slot 1 (the vertical list begins with "нет
# (линия)"), computed, the pointer over a cell near the frontier.
open_what_if
what_if=$(find_dialog "Что если")
xdotool windowfocus --sync "$what_if" || true
choose_axis 3 0 4000 100
choose_axis 1 0 4000 100
xdotool key Tab Tab space # past the colour and side lists to "рассчитать"
sleep 3
xdotool mousemove --window "$what_if" 480 380
sleep 0.5
save_and_close "$what_if" what-if-dialog
capture_dialog "Добавить магию" magic-dialog click 552 82
capture_dialog "Точные значения" exact-attack-dialog click 444 178
capture_dialog "Добавить защитн" building-dialog click 122 238
# A second battle with the attacker's attack at "мин"; F11 opens the history, a click chooses
# the first battle and Ctrl+click adds the second.
click 23 178
xdotool key --window "$window" F9
sleep 1
xdotool key --window "$window" F11
history=$(find_dialog "История")
xdotool mousemove --window "$history" 300 33 click 1
sleep 0.3
xdotool mousemove --window "$history" 300 48 keydown ctrl click 1 keyup ctrl
sleep 0.5
save_and_close "$history" history-window

# Last: the parameters dialog takes no Escape, so it stays open.
capture_dialog "Параметры" parameters-dialog open_parameters

