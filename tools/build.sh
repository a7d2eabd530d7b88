#!/usr/bin/env bash
# Configures (once) and builds Vantrel in ./build: the programs, the test
# programs and the benchmarks. Names of targets build those only, e.g.
#   tools/build.sh program        the desktop program, the command line and
#                                 the reference database, no tests
set -euo pipefail
cd "$(dirname "$0")/.."
# Every clone on this machine shares one compiler cache: paths relative to the
# clone, and the build folder not hashed (cmake/build_speed.cmake passes the
# same to every compile; here for a ccache run by hand, e.g. ccache -s).
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
if [ ! -f build/build.ninja ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTREL_BUILD_BENCH=ON
fi
cmake --build build -j "$(nproc)" ${1:+--target "$@"}
