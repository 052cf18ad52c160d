#!/usr/bin/env bash
# Runs the whole test suite twice: the Release build (build/release, shared
# with ./run.sh), then a Debug one under AddressSanitizer and
# UndefinedBehaviorSanitizer (build/sanitize), both with warnings as errors,
# followed by the fuzz targets of the file readers (scripts/fuzz.sh, build/fuzz).
# "./test.sh --quick" runs the Release build only.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
cd "$root"
jobs=${KORVA_JOBS:-$(nproc)}

scripts/build_release.sh
ctest --test-dir build/release --output-on-failure -j"$jobs"

if [ "${1:-}" != "--quick" ]; then
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  scripts/build.sh build/sanitize -DKORVA_WERROR=ON -DKORVA_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
  ctest --test-dir build/sanitize --output-on-failure -j"$jobs"
  # Every reader of outside files under libFuzzer, a fixed number of inputs each.
  scripts/fuzz.sh
fi
