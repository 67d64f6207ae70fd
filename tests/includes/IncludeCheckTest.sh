#!/usr/bin/env bash
# The include check: each case is a one-file tree; a forbidden include must fail naming its file
# and line, an allowed one must pass; the real src/ must pass.
# Usage: IncludeCheckTest.sh CHECK_SCRIPT SRC_DIR
set -uo pipefail
check="$1"
real_src="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# FILE (inside src/) | INCLUDE LINE | fail or pass
cases=(
  'stages/Stage.cpp|#include <SDL.h>|fail'
  'diver/Player.h|#include <SDL2/SDL_timer.h>|fail'
  'services/Store.cpp|#include <sqlite3.h>|fail'
  'engine/prefs/Prefs.cpp|#include <sqlite3.h>|fail'
  'core/Fetch.cpp|#include <curl/curl.h>|fail'
  'ui/Draw.cpp|#include <epoxy/gl.h>|fail'
  'camera/Cam.cpp|  #  include <GL/gl.h>|fail'
  'app/Preview.cpp|#include <png.h>|fail'
  'engine/render/Picture.cpp|#include <libpng16/png.h>|fail'
  'diver/Body.cpp|#include <btBulletDynamicsCommon.h>|fail'
  'engine/physics/Rigidbody.h|#include <LinearMath/btVector3.h>|fail'
  'diver/Body.cpp|#include "engine/physics/bullet/BulletScene.h"|fail'
  'core/Prefs.cpp|#include "engine/platform/sqlite/StoredPrefs.h"|fail'
  'engine/scene/Scene.cpp|#include "engine/physics/Rigidbody.h"|fail'
  'engine/scene/Scene.cpp|#include "core/GameManager.h"|fail'
  'engine/ui/Text.h|#include "ui/ingame/InGameUI.h"|fail'
  'engine/platform/sdl/SdlRumble.cpp|#include <SDL.h>|pass'
  'engine/platform/sqlite/SqliteDatabase.cpp|#include <sqlite3.h>|pass'
  'engine/platform/curl/CurlTransport.cpp|#include <curl/curl.h>|pass'
  'engine/platform/gl/Renderer.cpp|#include <epoxy/gl.h>|pass'
  'engine/platform/png/PngImage.cpp|#include <png.h>|pass'
  'engine/physics/bullet/BulletScene.h|#include <btBulletDynamicsCommon.h>|pass'
  'engine/physics/PhysicsWorld.cpp|#include "engine/physics/bullet/BulletScene.h"|pass'
  'app/GameBackends.h|#include "engine/platform/sqlite/EventStore.h"|pass'
  'diver/Body.cpp|#include "engine/physics/Rigidbody.h"|pass'
  'engine/ui/Text.h|#include "engine/ui/Graphic.h"|pass'
  'stages/Stage.cpp|#include <glm/glm.hpp>|pass'
)

failures=0
n=0
for entry in "${cases[@]}"; do
  IFS='|' read -r file line expect <<<"$entry"
  n=$((n + 1))
  tree="$work/$n/src"
  mkdir -p "$(dirname "$tree/$file")"
  printf '#pragma once\n%s\n' "$line" >"$tree/$file"
  output="$("$check" "$tree" 2>&1)"
  status=$?
  if [ "$expect" = fail ]; then
    if [ "$status" -ne 1 ] || [[ "$output" != *"$tree/$file:2:"* ]]; then
      echo "FAIL: '$line' in $file: expected a failure naming $file:2, got status $status: $output"
      failures=$((failures + 1))
    fi
  elif [ "$status" -ne 0 ]; then
    echo "FAIL: '$line' in $file: expected a pass, got status $status: $output"
    failures=$((failures + 1))
  fi
done

# Two folders that include each other: the check names both.
tree="$work/cycle/src"
mkdir -p "$tree/core" "$tree/diver"
printf '#pragma once\n#include "diver/Player.h"\n' >"$tree/core/GameManager.h"
printf '#pragma once\n#include "core/GameManager.h"\n' >"$tree/diver/Player.h"
output="$("$check" "$tree" 2>&1)"
if [ $? -ne 1 ] || [[ "$output" != *cycle*core* ]] || [[ "$output" != *cycle*diver* ]]; then
  echo "FAIL: core and diver including each other: expected a cycle naming both, got: $output"
  failures=$((failures + 1))
fi
printf '#pragma once\n' >"$tree/diver/Player.h"
if ! output="$("$check" "$tree" 2>&1)"; then
  echo "FAIL: core including diver one way is not a cycle: $output"
  failures=$((failures + 1))
fi

if ! output="$("$check" "$real_src" 2>&1)"; then
  echo "FAIL: the real tree breaks a seam:"
  echo "$output"
  failures=$((failures + 1))
fi
"$check" "$work/missing" >/dev/null 2>&1
if [ $? -ne 2 ]; then
  echo "FAIL: a missing folder is not a usage error"
  failures=$((failures + 1))
fi

echo "$n cases, a folder cycle and the real tree, $failures failed"
[ "$failures" -eq 0 ]
