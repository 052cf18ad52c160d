#!/usr/bin/env bash
# build_release.sh [cmake options...]: build/release, the Release build as
# ./test.sh configures it (warnings as errors, the benchmarks), so that
# ./run.sh, ./test.sh and the benchmarks share one configuration and none
# compiles what another already has.
# KORVA_BUILD_TARGETS and KORVA_JOBS work as in build.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
exec "$root/scripts/build.sh" "$root/build/release" -DCMAKE_BUILD_TYPE=Release -DKORVA_WERROR=ON -DKORVA_BENCH=ON "$@"
