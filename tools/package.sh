#!/usr/bin/env bash
# Builds the Debian package: a Release build without the tests in
# ./build-deb, then CPack. Prints the package's path
# (build-deb/vantrel_<version>_<architecture>.deb).
set -euo pipefail
cd "$(dirname "$0")/.."
export CCACHE_BASEDIR="$PWD"
if [ ! -f build-deb/build.ninja ]; then
  cmake -S . -B build-deb -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTREL_BUILD_TESTS=OFF >/dev/null
fi
cmake --build build-deb -j "$(nproc)"
(cd build-deb && cpack -G DEB >/dev/null)
ls "$PWD"/build-deb/vantrel_*.deb
