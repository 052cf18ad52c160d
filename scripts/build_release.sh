#!/usr/bin/env bash
# build_release.sh [cmake options...]: build/release as ./test.sh configures it
# (warnings as errors, the benchmarks), so that ./run.sh and ./test.sh share
# one configuration and neither compiles what the other already has.
# KORVA_BUILD_TARGETS and KORVA_JOBS work as in build.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
exec "$root/scripts/build.sh" "$root/build/release" -DKORVA_WERROR=ON -DKORVA_BENCH=ON "$@"
