#!/usr/bin/env bash
# Installs what is missing, builds Drevik (Release) and renders the demo song to demo.wav in the
# current folder (or to the file named as the first argument).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-demo.wav}
bash "$root/scripts/setup.sh"

build="$root/build/release"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DDREVIK_TESTS=OFF -DDREVIK_BENCHMARKS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target drevik drevik-make-demo drevik_resources

"$build/host/drevik-make-demo" "$build/demo.mid"
"$build/host/drevik" render "$build/demo.mid" -o "$out" \
  --preset "Soft Saw Keys"
