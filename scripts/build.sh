#!/usr/bin/env bash
# build.sh <build dir> [cmake options...]: configures and builds everything, or
# only the targets named in KORVA_BUILD_TARGETS. KORVA_JOBS caps the parallel
# jobs (default: every core). The caller names the build type
# (-DCMAKE_BUILD_TYPE=...); a folder configured before keeps its own, so that
# building it again compiles only what changed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$1; shift
"$root/scripts/deps.sh"
cmake -S "$root" -B "$dir" "$@" >/dev/null
targets=()
for t in ${KORVA_BUILD_TARGETS:-}; do targets+=(--target "$t"); done
cmake --build "$dir" -j"${KORVA_JOBS:-$(nproc)}" "${targets[@]}"
