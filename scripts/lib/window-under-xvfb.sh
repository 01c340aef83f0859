# Sourced by the scripts that look at the real window: installs what they need, builds the
# window, starts a private Xvfb display and the window on it with the battle file "$1", and
# leaves the window's X id in $window. Both are stopped when the calling script ends.
scripts/install-deps.sh xvfb xauth xdotool imagemagick
# TORVIK_PRESET picks another build (a developer's "ci" build, say); release by default.
preset="${TORVIK_PRESET:-release}"
cmake --preset "$preset" >/dev/null
cmake --build "build/$preset" -j"$(nproc)" --target torvik-calc

display=":$((80 + RANDOM % 19))"
Xvfb "$display" -screen 0 1024x600x24 -nolisten tcp &
xvfb=$!
trap 'kill ${app:-} "$xvfb" 2>/dev/null || true' EXIT
export DISPLAY="$display"
sleep 1

workdir=$(mktemp -d)
(cd "$workdir" && exec "$OLDPWD/build/$preset/src/app/torvik-calc" "$OLDPWD/$1") &
app=$!
window=$(xdotool search --sync --onlyvisible --name "Калькулятор боя" | head -n 1)
sleep 1
xdotool windowfocus --sync "$window" || true
