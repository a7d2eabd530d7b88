#!/usr/bin/env bash
# Checks the folder map of docs/architecture.md (the block opened by
# "```folder-map") against the tree: every folder under src/, and the top
# level of tests/, bench/, fuzz/, tools/ and data/, must have its line, and
# every line must name a folder that exists, once, with a description.
# Prints each offence and fails when there is one.
#
#   tools/check-folder-map.sh [ROOT]    the tree at ROOT (default: this clone)
#   tools/check-folder-map.sh --self-test
#                                       runs the check on small trees of its
#                                       own (in a temporary folder) and fails
#                                       unless it finds exactly what it should
set -euo pipefail

# The folders the map must name, one a line, relative to the root, sorted.
tree_folders() {
  local root=$1
  (
    cd "$root"
    if [ -d src ]; then
      find src -type d -not -path '*/.*'
    fi
    for top in tests bench fuzz tools data; do
      if [ -d "$top" ]; then
        find "$top" -mindepth 0 -maxdepth 1 -type d -not -name '.*'
      fi
    done
  ) | LC_ALL=C sort
}

# The lines of the map: the fenced block after "```folder-map", without blank lines.
map_lines() {
  awk '
    /^```folder-map[[:space:]]*$/ { inside = 1; found = 1; next }
    inside && /^```/ { inside = 0; next }
    inside && NF { print }
    END { if (!found) exit 3 }
  ' "$1"
}

# Checks the map of ROOT/docs/architecture.md; prints the offences, returns 1 on any.
check_map() {
  local root=$1 map="$1/docs/architecture.md" bad=0 lines
  if [ ! -f "$map" ]; then
    echo "folder map: $map is missing"
    return 1
  fi
  if ! lines=$(map_lines "$map"); then
    echo "folder map: $map has no block opened by \`\`\`folder-map"
    return 1
  fi

  local mapped="" line folder description
  while IFS= read -r line; do
    folder=$(awk '{ print $1 }' <<<"$line")
    description=$(awk '{ $1 = ""; sub(/^[[:space:]]+/, ""); print }' <<<"$line")
    folder=${folder%/}
    if [ -z "$description" ]; then
      echo "folder map: the line of $folder/ says nothing about it"
      bad=1
    fi
    if [[ "$folder" == /* || "$folder" == *..* ]]; then
      echo "folder map: $folder/ is not a folder of the tree"
      bad=1
      continue
    fi
    if grep -qxF -- "$folder" <<<"$mapped"; then
      echo "folder map: $folder/ is named twice"
      bad=1
    fi
    mapped+="$folder"$'\n'
    if [ ! -d "$root/$folder" ]; then
      echo "folder map: names $folder/, which is not in the tree"
      bad=1
    fi
  done <<<"$lines"

  while IFS= read -r folder; do
    [ -n "$folder" ] || continue
    if ! grep -qxF -- "$folder" <<<"$mapped"; then
      echo "folder map: $folder/ is missing from the map in docs/architecture.md"
      bad=1
    fi
  done < <(tree_folders "$root")
  return "$bad"
}

# Small trees and maps, each with what the check must say about it.
self_test() {
  local work failures=0
  work=$(mktemp -d "${TMPDIR:-/tmp}/folder-map-test.XXXXXX")
  trap 'rm -rf -- "$work"' RETURN

  # name | folders of the tree | lines of the map | expected exit | expected text
  local cases=(
    "complete|src src/core tests tests/air fuzz fuzz/corpus|src/ a;src/core/ b;tests/ c;tests/air/ d;fuzz/ e;fuzz/corpus/ f|0|"
    "folder missing from the map|src src/core src/ui|src/ a;src/core/ b|1|src/ui/ is missing"
    "map names a folder not in the tree|src src/core|src/ a;src/core/ b;src/cli/ c|1|names src/cli/, which is not in the tree"
    "line without a description|src src/core|src/ a;src/core/|1|the line of src/core/ says nothing"
    "folder named twice|src src/core|src/ a;src/core/ b;src/core/ c|1|src/core/ is named twice"
    "deeper test folders need no line|src tests tests/labels tests/labels/ui|src/ a;tests/ b;tests/labels/ c|0|"
    "no map block|src|-|1|has no block"
    "a path outside the tree|src|src/ a;../src/ b|1|is not a folder of the tree"
  )
  local entry name folders entries expected_status expected_text root status output
  for entry in "${cases[@]}"; do
    IFS='|' read -r name folders entries expected_status expected_text <<<"$entry"
    root="$work/${name// /_}"
    mkdir -p "$root/docs"
    for folder in $folders; do mkdir -p "$root/$folder"; done
    {
      echo "# Architecture"
      if [ "$entries" != "-" ]; then
        echo '```folder-map'
        tr ';' '\n' <<<"$entries"
        echo '```'
      fi
    } >"$root/docs/architecture.md"
    status=0
    output=$(check_map "$root") || status=$?
    if [ "$status" -ne "$expected_status" ] || { [ -n "$expected_text" ] && [[ "$output" != *"$expected_text"* ]]; }; then
      echo "self-test \"$name\": exit $status, expected $expected_status${expected_text:+ with \"$expected_text\"}; it said:"
      echo "${output:-(nothing)}" | sed 's/^/    /'
      failures=$((failures + 1))
    fi
  done
  if [ "$failures" -ne 0 ]; then
    echo "folder map self-test: $failures of ${#cases[@]} cases failed" >&2
    return 1
  fi
  echo "folder map self-test: all ${#cases[@]} cases as expected"
}

if [ "${1:-}" = "--self-test" ]; then
  self_test
  exit
fi

root=${1:-"$(cd "$(dirname "$0")/.." && pwd)"}
if check_map "$root"; then
  echo "folder map: docs/architecture.md names every folder of the tree, and only those"
else
  echo "folder map: correct docs/architecture.md (or the tree) as the lines above say" >&2
  exit 1
fi
