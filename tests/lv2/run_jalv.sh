#!/usr/bin/env bash
# jalv runs the plug-in headless under a dummy JACK server of its own for a few seconds: a MIDI
# loop plays into it, a control change comes through jalv's console, and its output is recorded. Fails when jalv or the plug-in reports an error or jalv does not run to the end.
# Usage: run_jalv.sh LV2_BUNDLES_FOLDER OUTPUT.wav [LIBRARY_TO_PRELOAD]
set -euo pipefail
exec 1>&2  # everything it says goes with the test's own report
bundles=$(cd "$1" && pwd) recording=$2 preload=${3:-}
plugin=https://drevik.example.org/plugins/drevik
work=$(mktemp -d)
pids=()
cleanup() {
  # Clients first, the server last, each waited for, so the server can let its clients go and
  # leave no registration behind; then whatever semaphores of this server's clients remain.
  local index
  for ((index = ${#pids[@]} - 1; index >= 0; index--)); do
    kill "${pids[$index]}" 2>/dev/null || true
    wait "${pids[$index]}" 2>/dev/null || true
  done
  rm -f /dev/shm/jack_sem.*_"${JACK_DEFAULT_SERVER:-none}"_* 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

export JACK_DEFAULT_SERVER="drevik-test-$$" JACK_NO_START_SERVER=1 JACK_NO_AUDIO_RESERVATION=1
jackd --no-realtime -n "$JACK_DEFAULT_SERVER" -d dummy -r 48000 -p 256 >"$work/jackd.log" 2>&1 &
pids+=($!)
jack_wait -s "$JACK_DEFAULT_SERVER" -w -t 10 >"$work/jack_wait.log" 2>&1

# The plug-in, under the sanitizer runtime its test build needs in a program built without it.
{
  sleep 2.5
  echo "set FLT_1_FREQ 0.4"
  sleep 2
} | env LV2_PATH="$bundles:/usr/lib/lv2" LD_PRELOAD="$preload" ASAN_OPTIONS=detect_leaks=0 \
  jalv -n drevik -x "$plugin" >"$work/jalv.log" 2>&1 &
jalv=$!
pids+=($jalv)
for _ in $(seq 50); do
  jack_lsp 2>>"$work/jack_lsp.log" | grep -q "^drevik:out_right$" && break
  sleep 0.1
done
jack_midiseq notes 24000 0 60 12000 12000 64 8000 >/dev/null 2>&1 &
pids+=($!)
sleep 0.3
jack_connect notes:out drevik:events >"$work/jack_connect.log" 2>&1
jack_rec -f "$recording" -d 3 -b 32 drevik:out_left drevik:out_right >"$work/jack_rec.log" 2>&1
status=0
wait "$jalv" || status=$?
# jalv prints every control's value when it starts and after each command; the rest is news.
grep -v " = " "$work/jalv.log" || true
if [ "$status" != 0 ]; then echo "run_jalv: jalv ended with status $status"; tail -n 40 "$work"/*.log; exit 1; fi
if grep -iE "error|failed|cannot|sanitizer" "$work/jalv.log"; then echo "run_jalv: jalv reported the lines above"; exit 1; fi
echo "run_jalv: jalv ran the plug-in for 4.5 s, 3 s recorded in $recording"
