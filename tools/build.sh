#!/usr/bin/env bash
# Configures (once) and builds Vantrel in ./build.
set -euo pipefail
cd "$(dirname "$0")/.."
# Clones in other folders share the compiler cache.
export CCACHE_BASEDIR="$PWD"
if [ ! -f build/build.ninja ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTREL_BUILD_BENCH=ON
fi
cmake --build build -j "$(nproc)"
