#!/usr/bin/env bash
# Builds Drevik's test tree under AddressSanitizer and UndefinedBehaviorSanitizer, runs every
# test, runs each fuzz target for a short while on its seed corpus, then runs the tests that use
# several threads under ThreadSanitizer.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"

# One formatting standard for the whole tree (.clang-format).
if ! (cd "$root" && git ls-files -z '*.cpp' '*.hpp' | xargs -0 clang-format --dry-run --Werror); then
  echo "test: files above are not formatted; run clang-format -i on them"; exit 1
fi

build="$root/build/test"
jobs=${DREVIK_JOBS:-$(nproc)}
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
  # Every fuzz target at once, each for a few seconds on its seed corpus (new inputs go to a
  # scratch folder, never into the repository).
  seconds=${DREVIK_FUZZ_SECONDS:-5}
  names=() pids=() works=()
  for target in "$build"/fuzz/fuzz_*; do
    [ -x "$target" ] || continue
    name=$(basename "$target"); name=${name#fuzz_}
    corpora=()
    if [ -d "$root/fuzz/corpus/$name" ]; then corpora=("$root/fuzz/corpus/$name"); fi
    work=$(mktemp -d)
    echo "fuzz: $name for ${seconds}s"
    "$target" -max_total_time="$seconds" -max_len=65536 -print_final_stats=0 "$work" "${corpora[@]}" \
      >"$work.log" 2>&1 &
    names+=("$name") pids+=($!) works+=("$work")
  done
  failed=0
  for index in "${!pids[@]}"; do
    if ! wait "${pids[$index]}"; then
      tail -n 40 "${works[$index]}.log"; echo "fuzz: ${names[$index]} failed"; failed=1
    fi
    rm -rf "${works[$index]}" "${works[$index]}.log"
  done
  [ "$failed" = 0 ] || exit 1

  # ThreadSanitizer: the test executables whose tests use several threads, in a build of their
  # own (the render thread against main-thread and host-thread calls is the validation suite's
  # Threads check). Without address randomisation, which this sanitizer's shadow memory cannot
  # always live with.
  tsan="$root/build/tsan"
  # test_play runs drevik play, whose audio callback renders against the main thread's editor.
  tsan_tests=(test_platform test_engine test_dsp test_plugin test_play)
  cmake -S "$root" -B "$tsan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DDREVIK_THREAD_SANITIZE=ON \
    -DDREVIK_BENCHMARKS=OFF -DDREVIK_FUZZ=OFF "${compilers[@]}" >/dev/null
  cmake --build "$tsan" -j "$jobs" --target "${tsan_tests[@]}" test_validation test_screens
  norandom=()
  if setarch "$(uname -m)" -R true 2>/dev/null; then norandom=(setarch "$(uname -m)" -R); fi
  export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1
  for test in "${tsan_tests[@]}"; do
    echo "tsan: $test"
    "${norandom[@]}" "$tsan/tests/$test" --gtest_brief=1
  done
  echo "tsan: test_validation (Threads)"
  "${norandom[@]}" "$tsan/tests/test_validation" --gtest_filter='Threads*' --gtest_brief=1
  # The arpeggiator screen writing its settings while a render thread plays them.
  echo "tsan: test_screens (ArpeggiatorThreads)"
  "${norandom[@]}" "$tsan/tests/test_screens" --gtest_filter='ArpeggiatorThreads*' --gtest_brief=1
else
  echo "test: no clang, so no fuzzing and no ThreadSanitizer build"
fi
echo "test: all passed"
