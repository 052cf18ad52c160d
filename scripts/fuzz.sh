#!/usr/bin/env bash
# fuzz.sh [--time <seconds>] [target...]: builds the fuzz targets with clang
# (build/fuzz) and runs each on its seed corpus fuzz/corpus/<target>.
# Without --time each runs a fixed number of inputs, as CI does; a crash, a
# leak, a hang (an input over 30 s: a busy machine stalls a unit for seconds)
# or a sanitizer report fails the run, and so does a file the run left in the
# temporary folder.
# New inputs go to build/fuzz/corpus/<target>, never to the seeds.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=""
if [ "${1:-}" = "--time" ]; then seconds=$2; shift 2; fi
targets=("$@")
if ((${#targets[@]} == 0)); then
  for d in "$root"/fuzz/corpus/*/; do targets+=("$(basename "$d")"); done
fi

"$root/scripts/build.sh" "$root/build/fuzz" -DKORVA_FUZZ=ON \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Inputs a target runs in CI: about half a minute each on a busy machine;
# retorno, one import an input (over a hundred a second), about a minute and
# a half.
declare -A runs=([retorno]=10000 [boavista]=4000 [table_file]=5000)
for t in "${targets[@]}"; do
  out="$root/build/fuzz/corpus/$t"
  mkdir -p "$out"
  if [ -n "$seconds" ]; then limit=(-max_total_time="$seconds"); else limit=(-runs="${runs[$t]:-20000}"); fi
  echo "fuzz: $t ${limit[*]}"
  (cd "$root/build/fuzz" && exec "./fuzz/fuzz_$t" "${limit[@]}" -timeout=30 -rss_limit_mb=4096 -max_len=65536 \
    -print_final_stats=1 "$out" "$root/fuzz/corpus/$t") &
  pid=$!
  wait "$pid"
  # A run leaves nothing of its own (named with its process id) behind.
  left=$(find "${TMPDIR:-/tmp}" -maxdepth 1 \( -name "*-$pid" -o -name "*-$pid-*" \) -print)
  if [ -n "$left" ]; then
    echo "fuzz: $t left in the temporary folder:" "$left" >&2
    exit 1
  fi
done
