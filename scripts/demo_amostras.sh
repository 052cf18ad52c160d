#!/usr/bin/env bash
# Writes the demo's sample files again from the demo database: the return
# files (host/demo/retorno), from the importers' layouts, and the complete
# title file (host/demo/titulos_completos.csv), from the title query. After a
# change to the demo database, the title query or a layout, run this and
# commit what it writes.
#   scripts/demo_amostras.sh [BUILD_DIR]   (default build/release)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
KORVA_BUILD_TARGETS=korva_escreve_amostras scripts/build.sh "$build" >/dev/null
rm -rf host/demo/retorno
"$build/host/korva_escreve_amostras" host/demo
