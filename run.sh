#!/usr/bin/env bash
# Runs the main job on the embedded default: builds the library and the host
# stand-in, then lets the host drive the library.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
cd "$root"
# Only the host and the library are built; the build folder's settings (the
# benchmarks, warnings as errors) stay as the test command left them.
KORVA_BUILD_TARGETS="korva_host cobranca" scripts/build.sh build/release >/dev/null
# --keep leaves the written remittance, the demo database and the log where
# the demo says they are.
exec build/release/host/korva_host demo --keep "$@"
