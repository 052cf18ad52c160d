#!/usr/bin/env bash
# Writes the demo's sample files again from the demo database: the return
# files (host/demo/retorno), from the importers' layouts, and the complete
# title file (host/demo/titulos_completos.csv), from the title query. After a
# change to the demo database, the title query or a layout, run this and
# commit what it writes.
#   scripts/demo_amostras.sh [BUILD_DIR]   (default build/release, as ./run.sh builds it)
set -euo pipefail
cd "$(dirname "$0")/.."
export KORVA_BUILD_TARGETS=korva_escreve_amostras
if [ $# -gt 0 ]; then
  build=$1
  scripts/build.sh "$build" >&2
else
  build=build/release
  scripts/build_release.sh >&2
fi
rm -rf host/demo/retorno
"$build/host/korva_escreve_amostras" host/demo
