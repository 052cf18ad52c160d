#!/usr/bin/env bash
# Runs the main job on the embedded default: builds the library and the host
# stand-in, then lets the host drive the library.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
cd "$root"
# Only the host and the library are built, with the settings ./test.sh uses,
# so that the tests after it build only what is left. The build's progress
# goes to standard error: a first build takes minutes, and standard output
# stays the demo's own.
KORVA_BUILD_TARGETS="korva_host cobranca" scripts/build_release.sh >&2
# --keep leaves the written remittance, the demo database and the log where
# the demo says they are.
exec build/release/host/korva_host demo --keep "$@"
