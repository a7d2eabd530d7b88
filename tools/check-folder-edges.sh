#!/usr/bin/env bash
# Checks that every include of src/ goes along an edge of tools/folder-edges.txt,
# and that the windows (src/ui) and the command line (src/cli) hold no SQL:
# their statements live in the core. Prints each offence and fails when there is one.
set -euo pipefail
cd "$(dirname "$0")/.."

declare -A allowed
while IFS= read -r line; do
  line="${line%%#*}"
  [[ "$line" == *:* ]] || continue
  from="${line%%:*}"
  from="${from// /}"
  allowed["$from"]=" ${line#*:} "
done < tools/folder-edges.txt

bad=0
while IFS= read -r file; do
  dir="$(dirname "${file#src/}")"
  # src/output and src/app are folders of their own, like a subsystem.
  if [[ -z "${allowed[$dir]+x}" ]]; then
    echo "$file: the folder $dir is not listed in tools/folder-edges.txt"
    bad=1
    continue
  fi
  while IFS= read -r include; do
    [[ "$include" == */* ]] || { echo "$file: include \"$include\" does not name its folder"; bad=1; continue; }
    target="$(dirname "$include")"
    [[ "$target" == "$dir" ]] && continue
    if [[ "${allowed[$dir]}" != *" $target "* ]]; then
      echo "$file: $dir may not include $include"
      bad=1
    fi
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file" | grep -v '^ui_\|\.moc$\|^moc_' || true)
done < <(find src -name '*.h' -o -name '*.cpp' | sort)

# A statement's opening words in a string of src/ui or src/cli.
if sql=$(grep -rnE '"[[:space:]]*(SELECT|INSERT INTO|DELETE FROM|UPDATE [A-Za-z_]+ SET|CREATE TABLE|ALTER TABLE)[[:space:]]' \
           src/ui src/cli --include='*.cpp' --include='*.h'); then
  echo "$sql" | sed 's/$/   <- SQL belongs in the core/'
  bad=1
fi

if [ "$bad" -ne 0 ]; then
  echo "folder edges: the offences above break the one-way folders" >&2
  exit 1
fi
echo "folder edges: every include follows tools/folder-edges.txt; no SQL in src/ui or src/cli"
