#!/usr/bin/env bash
# Runs the main job on the embedded default: builds the library and the host
# stand-in, then lets the host drive the library.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
cd "$root"
scripts/build.sh build/release -DKORVA_BENCH=OFF >/dev/null
# --keep leaves the written remittance, the demo database and the log where
# the demo says they are.
exec build/release/host/korva_host demo --keep "$@"
