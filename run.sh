#!/usr/bin/env bash
# Runs the main job on the embedded default: builds the library and the host
# stand-in, then lets the host drive the library.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
cd "$root"
scripts/build.sh build/release -DKORVA_BENCH=OFF >/dev/null
exec build/release/host/korva_host demo "$@"
