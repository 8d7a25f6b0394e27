#!/usr/bin/env bash
# Builds Drevik's test tree under AddressSanitizer and UndefinedBehaviorSanitizer, runs every
# test, then runs each fuzz target for a short while on its seed corpus.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"

build="$root/build/test"
jobs=$(nproc)
fuzz=OFF
compilers=()
if command -v clang++ >/dev/null && command -v clang >/dev/null; then
  fuzz=ON
  compilers=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++)
fi

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DDREVIK_SANITIZE=ON \
  -DDREVIK_BENCHMARKS=OFF -DDREVIK_FUZZ=$fuzz "${compilers[@]}" >/dev/null
cmake --build "$build" -j "$jobs"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$build" -j "$jobs" --output-on-failure --timeout 600

if [ "$fuzz" = ON ]; then
  seconds=${DREVIK_FUZZ_SECONDS:-10}
  for target in "$build"/fuzz/fuzz_*; do
    [ -x "$target" ] || continue
    name=$(basename "$target"); name=${name#fuzz_}
    corpus="$root/fuzz/corpus/$name"
    work=$(mktemp -d)
    echo "fuzz: $name for ${seconds}s"
    "$target" -max_total_time="$seconds" -max_len=65536 -print_final_stats=0 "$work" \
      ${corpus:+$( [ -d "$corpus" ] && echo "$corpus")} >"$work.log" 2>&1 || {
      tail -n 40 "$work.log"; echo "fuzz: $name failed"; exit 1; }
    rm -rf "$work" "$work.log"
  done
fi
echo "test: all passed"
