#!/usr/bin/env bash
# Writes the demo's sample return files (host/demo/retorno) from the demo
# database and the importers' layouts, again: after a change to either, run
# this and commit what it writes.
#   scripts/demo_retornos.sh [BUILD_DIR]   (default build/release)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
KORVA_BUILD_TARGETS=korva_escreve_retornos scripts/build.sh "$build" >/dev/null
rm -rf host/demo/retorno
"$build/host/korva_escreve_retornos" host/demo/retorno
