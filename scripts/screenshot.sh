#!/usr/bin/env bash
# Starts the real window under Xvfb with a battle file, plays the battle with F9 as a player
# would, and saves a picture of the window (default: docs/main-window.png).
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-docs/main-window.png}"
battle="${2:-examples/knight-storms-elf-fortress.json}"
scripts/install-deps.sh xvfb xauth xdotool imagemagick

cmake --preset release >/dev/null
cmake --build build/release -j2 --target torvik-calc

display=":$((90 + RANDOM % 9))"
Xvfb "$display" -screen 0 1024x600x24 -nolisten tcp &
xvfb=$!
trap 'kill "$app" "$xvfb" 2>/dev/null || true' EXIT
export DISPLAY="$display"
sleep 1

workdir=$(mktemp -d)
(cd "$workdir" && exec "$OLDPWD/build/release/src/app/torvik-calc" "$OLDPWD/$battle") &
app=$!
window=$(xdotool search --sync --onlyvisible --name "Калькулятор боя" | head -n 1)
sleep 1
xdotool windowfocus --sync "$window" || true
# Open both sides' cost and optimiser panels by their strips, then play the battle with F9.
for point in "8 350" "306 350" "230 288" "528 288"; do
  read -r x y <<<"$point"
  xdotool mousemove --window "$window" "$x" "$y" click 1
  sleep 0.2
done
xdotool key --window "$window" F9
sleep 1
mkdir -p "$(dirname "$out")"
import -window "$window" "$out"
echo "saved $out"
