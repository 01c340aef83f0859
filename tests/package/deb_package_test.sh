#!/usr/bin/env bash
# deb_package_test.sh BUILD_DIR ARTWORK_DIR
# Builds the .deb, unpacks it into a temporary root and checks: the layout (nothing but
# executables in bin/), the package's control fields, the desktop entry and the metainfo by
# their validators; then runs the unpacked torvik-battle and torvik-calc as an unprivileged user
# with a fresh home: Config.ini appears in the user's config folder with its 73 lines, the
# pictures are found, and nothing is written beside the executables or into the working folder.
set -euo pipefail
build_dir=$1
artwork_dir=$2
app_id=io.github.torvik_calc.TorvikCalc

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
chmod 755 "$scratch"
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
expect_file() { [ -f "$root/$1" ] || fail "missing $1"; }

# The package.
cpack -G DEB --config "$build_dir/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log" >&2; exit 1; }
deb=$(ls "$scratch"/out/*.deb)
root=$scratch/root
dpkg-deb -x "$deb" "$root"
control=$(dpkg-deb -f "$deb")
for field in Package Version Section Maintainer Description Depends Recommends; do
  grep -q "^$field: ." <<<"$control" || fail "control field $field missing or empty"
done
grep -q '^Depends:.*libqt6widgets6' <<<"$control" || fail "Depends lacks the Qt libraries: $(grep ^Depends <<<"$control")"
grep -q '^Depends:.*libc6' <<<"$control" || fail "Depends lacks libc6"
for library in libqt6charts6 libqt6svg6; do
  grep -q "^Depends:.*$library" <<<"$control" || fail "Depends lacks $library (the battle chart)"
done
grep -q '^Recommends:.*qt6-translations-l10n' <<<"$control" || fail "Recommends lacks Qt's translations"

# The layout.
for entry in "$root"/usr/bin/*; do
  { [ -f "$entry" ] && [ -x "$entry" ] && head -c 4 "$entry" | grep -q ELF; } || fail "not an executable in bin/: ${entry#"$root"}"
done
[ -x "$root/usr/bin/torvik-calc" ] || fail "missing usr/bin/torvik-calc"
[ -x "$root/usr/bin/torvik-battle" ] || fail "missing usr/bin/torvik-battle"
diff <(cd "$artwork_dir/img" && ls) <(cd "$root/usr/share/torvik-calc/img" && ls) >/dev/null ||
  fail "usr/share/torvik-calc/img does not hold every picture"
expect_file "usr/share/applications/$app_id.desktop"
expect_file "usr/share/metainfo/$app_id.metainfo.xml"
for size in 48 128 256; do
  expect_file "usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png"
done
expect_file "usr/share/icons/hicolor/scalable/apps/$app_id.svg"
for doc in README.md docs/file-formats.md docs/battle-file.md examples/minimal.json; do
  expect_file "usr/share/doc/torvik-calc/$doc"
done
expect_file usr/share/man/man1/torvik-battle.1.gz
zcat "$root/usr/share/man/man1/torvik-battle.1.gz" >"$scratch/torvik-battle.1" && grep -q "^\.TH TORVIK-BATTLE" "$scratch/torvik-battle.1" ||
  fail "the manual page does not unpack"
# The about box's chime module, loaded only when the chime plays, is no executable: not in bin/.
[ -n "$(find "$root/usr/lib" -path '*/torvik-calc/libtorvik-chime.so' 2>/dev/null)" ] || fail "missing the chime module"
desktop-file-validate "$root/usr/share/applications/$app_id.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$root/usr/share/metainfo/$app_id.metainfo.xml" >"$scratch/appstream.log" 2>&1 ||
  { cat "$scratch/appstream.log" >&2; fail "appstreamcli validate"; }

# Running it as an ordinary user would: nobody, with a home of its own and an empty working folder.
home=$scratch/home
work=$scratch/work
mkdir -p "$home" "$work"
as_user=()
if [ "$(id -u)" -eq 0 ]; then
  chown "$(id -u nobody):$(id -g nobody)" "$home" "$work"
  as_user=(setpriv --reuid="$(id -u nobody)" --regid="$(id -g nobody)" --clear-groups)
fi
bin_before=$(ls -la "$root/usr/bin")
run() { (cd "$work" && "${as_user[@]}" env -i HOME="$home" PATH=/usr/bin:/bin QT_QPA_PLATFORM=offscreen "$@"); }

battle_out=$(run "$root/usr/bin/torvik-battle" battle "$root/usr/share/doc/torvik-calc/examples/minimal.json") ||
  fail "torvik-battle battle failed"
[ -n "$battle_out" ] || fail "torvik-battle printed no report"
run "$root/usr/bin/torvik-battle" --version | grep -q '^torvik-battle [0-9]' || fail "torvik-battle --version"
run "$root/usr/bin/torvik-battle" --help | grep -q '^usage: torvik-battle' || fail "torvik-battle --help"

# The window, once with the desktop's folders given and once with their defaults. The probe
# makes it report and quit after its first paint; the timeout only guards against a hang.
check_window() {
  local config_home=$1
  shift
  local out
  out=$(run "$@" TORVIK_FIRST_PAINT_PROBE=1 timeout 20 "$root/usr/bin/torvik-calc" 2>"$scratch/window.err") ||
    { cat "$scratch/window.err" >&2; fail "torvik-calc did not start and paint"; return; }
  local config=$config_home/torvik-calc/Config.ini
  grep -qx "config=$config" <<<"$out" || fail "Config.ini in use is not $config: $out"
  [ -f "$config" ] || { fail "no $config"; return; }
  [ "$(wc -l <"$config")" -eq 73 ] || fail "$config has $(wc -l <"$config") lines, not 73"
  local pictures
  pictures=$(sed -n 's/^pictures=//p' <<<"$out")
  [ -n "$pictures" ] && [ "${pictures%/*}" = "${pictures#*/}" ] || fail "pictures not found: $pictures"
}
check_window "$home/desktop-config" env XDG_CONFIG_HOME="$home/desktop-config" XDG_CACHE_HOME="$home/desktop-cache"
check_window "$home/.config" env
# And left running for a few seconds, as a player would, until the session ends it.
status=0
run env XDG_CONFIG_HOME="$home/desktop-config" timeout -s TERM 3 "$root/usr/bin/torvik-calc" 2>/dev/null || status=$?
[ "$status" -eq 124 ] || fail "torvik-calc ended by itself with status $status instead of running"

[ "$(ls -la "$root/usr/bin")" = "$bin_before" ] || fail "something was written beside the executables"
[ -z "$(ls -A "$work")" ] || fail "something was written into the working folder: $(ls -A "$work")"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "package $(basename "$deb"): layout, validators and an unprivileged run are right"
