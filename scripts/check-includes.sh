#!/usr/bin/env bash
# Checks the include seams of src/ (or of the tree given): a third-party header only in its
# backend's folder (SQLite's and curl's sit in /usr/include, where no build setting can hide
# them), the backends and Bullet's wrappers only where they are composed, no game header in the
# engine, and no cycle among folders (each folder's includes point one way: down its layers).
# Prints each offending line as FILE:LINE, each cycle's folders, and exits 1 when there is one.
set -euo pipefail
src="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/src}"
if [ ! -d "$src" ]; then
  echo "check-includes: '$src' is not a folder" >&2
  exit 2
fi
src="${src%/}"

headers=() scopes=() exempts=() whys=()
# rule HEADER SCOPE EXEMPT WHY: a header matching HEADER (as written between the brackets) may
# not be included by a file matching SCOPE unless it matches EXEMPT (extended regexes over the
# path inside src/). The renderer's gl backend has its rule already; the browser's web backend
# adds one the same way.
rule() { headers+=("$1") scopes+=("$2") exempts+=("$3") whys+=("$4"); }
rule '^(SDL[^/]*\.h|SDL2/.*)$' '' '^engine/platform/sdl/' 'only engine/platform/sdl may include SDL'
rule '^sqlite3(ext)?\.h$' '' '^engine/platform/sqlite/' 'only engine/platform/sqlite may include SQLite'
rule '^curl/' '' '^engine/platform/curl/' 'only engine/platform/curl may include curl'
rule '^(epoxy|GL|GLES[0-9]*|EGL|KHR)/' '' '^engine/platform/(gl|web)/' 'only engine/platform/gl (and web, standing in for epoxy) may include GL or epoxy'
rule '^(png|pngconf|pnglibconf)\.h$|^libpng[0-9]*/' '' '^engine/platform/png/' 'only engine/platform/png may include libpng'
rule '^gif_lib\.h$' '' '^engine/platform/gif/' 'only engine/platform/gif may include giflib'
rule '^(bt[A-Za-z0-9]*\.h|bullet/|LinearMath/|BulletCollision/|BulletDynamics/|BulletSoftBody/|Bullet3[A-Za-z]*/)' \
  '' '^engine/physics/bullet/' 'only engine/physics/bullet may include Bullet'
rule '^engine/physics/bullet/' '' '^engine/physics/' 'only engine/physics may include its Bullet backend'
rule '^engine/platform/' '' '^(engine/platform|app)/' 'only the backends and src/app may include a backend'
rule '^engine/physics/' '^engine/' '^engine/physics/' 'the engine below physics may not include physics'
rule '^(core|stages|diver|input|camera|ui|services|app)/' '^engine/' '^$' 'the engine never includes a game header'

failed=0
edges=()  # "FOLDER INCLUDED_FOLDER" for each include of another folder of the tree
include='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]([^>"]+)[>"]'
while IFS= read -r hit; do
  file="${hit%%:*}"
  rest="${hit#*:}"
  line="${rest%%:*}"
  [[ "${rest#*:}" =~ $include ]] || continue
  header="${BASH_REMATCH[1]}"
  path="${file#"$src"/}"
  if [[ "$path" == */* && "$header" == */* ]]; then
    from="${path%/*}" to="${header%/*}"
    if [ "$from" != "$to" ] && [ -f "$src/$header" ]; then edges+=("$from $to"); fi
  fi
  for i in "${!headers[@]}"; do
    [[ "$header" =~ ${headers[i]} ]] || continue
    [[ "$path" =~ ${scopes[i]} ]] || continue
    [[ "$path" =~ ${exempts[i]} ]] && continue
    # Only printable text: a file may hold anything.
    printf '%s:%s: includes %s: %s\n' "$file" "$line" "$(printf '%s' "$header" | tr -cd '[:print:]')" "${whys[i]}" >&2
    failed=1
  done
done < <(grep -rnE --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.inl' "$include" "$src" || true)
# tsort names the folders of every loop it meets; each has to be broken by an interface below.
if [ ${#edges[@]} -gt 0 ]; then
  loops="$(printf '%s\n' "${edges[@]}" | sort -u | tsort 2>&1 >/dev/null | grep -v 'input contains a loop' | sed 's/^tsort: //' | sort -u | xargs || true)"
  if [ -n "$loops" ]; then
    echo "folders that include each other in a cycle (a lower folder reaches up through an interface, not an include):" $loops >&2
    failed=1
  fi
fi
exit "$failed"
