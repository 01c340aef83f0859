#!/usr/bin/env bash
# The folders of src/ form layers, each allowed to include only the folders below it:
#   text -> data -> magic, fortifications -> army -> engine -> battle_file -> calculator, optimiser
#   -> results -> the front ends (cli, web, the Qt layer ui, every widgets/ and dialogs/ subfolder, app).
# The toolkit-free core never includes Qt. Prints every include against that order and fails.
set -euo pipefail

src=${1:-$(dirname "$0")/../src}

core="text data magic fortifications army engine battle_file calculator optimiser results"
declare -A may_include=(
  [text]=""
  [data]="text"
  [magic]="data text"
  [fortifications]="data text"
  [army]="magic fortifications data text"
  [engine]="army magic fortifications data text"
  [calculator]="battle_file engine army magic fortifications data text"
  [optimiser]="battle_file engine army magic fortifications data text"
  [battle_file]="engine army magic fortifications data text"
  [results]="calculator optimiser battle_file engine army magic fortifications data text"
  [cli]="$core"
  [web]="$core"
  [ui]=""
  [widgets]="$core ui widgets"
  [app]="$core ui widgets"
)

# The layer of a path inside src/: its first folder, or "widgets" for any widgets/ or dialogs/
# subfolder (the Qt views of a subsystem).
layer_of() {
  local path=$1
  case $path in
    */widgets/* | */dialogs/*) echo widgets ;;
    */*) echo "${path%%/*}" ;;
    *) echo "" ;;
  esac
}

is_core() { [[ " $core " == *" $1 "* ]]; }

failures=0
while IFS= read -r file; do
  relative=${file#"$src"/}
  layer=$(layer_of "$relative")
  if [[ -z ${may_include[$layer]+known} ]]; then
    echo "$relative: the folder '$layer' has no place in the layers; add it to $(basename "$0")"
    failures=$((failures + 1))
    continue
  fi
  while IFS=: read -r line included; do
    target=$(layer_of "$included")
    if [[ -z $target || $target == "$layer" ]]; then
      continue
    fi
    if [[ " ${may_include[$layer]} " != *" $target "* ]]; then
      echo "$relative:$line: includes \"$included\": '$layer' may not include '$target'"
      failures=$((failures + 1))
    fi
  done < <(grep -n '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" |
           sed 's/^\([0-9]*\):[^"]*"\([^"]*\)".*/\1:\2/' || true)
  if is_core "$layer"; then
    while IFS=: read -r line included; do
      echo "$relative:$line: includes <$included>: the core never includes Qt"
      failures=$((failures + 1))
    done < <(grep -n '^[[:space:]]*#[[:space:]]*include[[:space:]]*<Q' "$file" |
             sed 's/^\([0-9]*\):.*<\([^>]*\)>.*/\1:\2/' || true)
  fi
done < <(find "$src" -path "$src/web/page" -prune -o -type f \( -name '*.h' -o -name '*.cpp' \) -print | sort)

if ((failures > 0)); then
  echo "$failures include(s) against the layers"
  exit 1
fi
echo "every include follows the layers"
