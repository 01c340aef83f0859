#!/usr/bin/env bash
# No library of ours uses a symbol that another of ours defines unless it links that library,
# directly or through what it links. Reads the table CMake writes (one line per library:
# name|archive|directly linked targets separated by ';', no archive for a library that only
# aggregates others) and compares the archives' symbols.
set -euo pipefail

table=${1:?usage: check-library-links.sh LIBRARY_TABLE}
declare -A archive links
while IFS='|' read -r name file linked; do
  [[ -n $name ]] || continue
  [[ -z $file ]] || archive[$name]=$file
  links[$name]=${linked//;/ }
done < "$table"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for name in "${!archive[@]}"; do
  if [[ ! -f ${archive[$name]} ]]; then
    echo "${archive[$name]}: not built; build the libraries before this check"
    exit 1
  fi
  # Strong definitions only: inline and template code is emitted weakly by every user.
  nm -P -g --defined-only "${archive[$name]}" 2>/dev/null | awk 'NF >= 2 && $2 ~ /^[TDBR]$/ { print $1 }' |
    sort -u > "$work/$name.defined"
  nm -P -g --defined-only "${archive[$name]}" 2>/dev/null | awk 'NF >= 2 { print $1 }' | sort -u > "$work/$name.all"
  nm -P -u "${archive[$name]}" 2>/dev/null | awk '{ print $1 }' | sort -u | comm -23 - "$work/$name.all" \
    > "$work/$name.undefined"
done

# Everything `name` links, following the links of the libraries it links.
closure_of() {
  local -a queue=("$1")
  local -A seen=([$1]=1)
  while ((${#queue[@]} > 0)); do
    local current=${queue[0]}
    queue=("${queue[@]:1}")
    for next in ${links[$current]-}; do
      if [[ -n ${links[$next]+ours} && -z ${seen[$next]+yes} ]]; then
        seen[$next]=1
        queue+=("$next")
      fi
    done
  done
  echo "${!seen[@]}"
}

failures=0
for name in $(printf '%s\n' "${!archive[@]}" | sort); do
  reachable=" $(closure_of "$name") "
  for other in $(printf '%s\n' "${!archive[@]}" | sort); do
    [[ $reachable == *" $other "* ]] && continue
    used=$(comm -12 "$work/$name.undefined" "$work/$other.defined")
    if [[ -n $used ]]; then
      count=$(wc -l <<< "$used")
      echo "$name uses $count symbol(s) of $other without linking it, for example:"
      head -3 <<< "$used" | c++filt | sed 's/^/  /'
      failures=$((failures + 1))
    fi
  done
done

if ((failures > 0)); then
  exit 1
fi
echo "every library links the libraries whose symbols it uses"
