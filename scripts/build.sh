#!/usr/bin/env bash
# build.sh <build dir> [cmake options...]: configures and builds everything, or
# only the targets named in KORVA_BUILD_TARGETS. KORVA_JOBS caps the parallel
# jobs (default: every core).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$1; shift
"$root/scripts/deps.sh"
cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
targets=()
for t in ${KORVA_BUILD_TARGETS:-}; do targets+=(--target "$t"); done
cmake --build "$dir" -j"${KORVA_JOBS:-$(nproc)}" "${targets[@]}"
