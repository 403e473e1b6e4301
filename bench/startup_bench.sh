#!/usr/bin/env bash
# The program's start-up against a bare Qt window showing a label: the time from the start of
# each program to the map of the window that ends it (the bare window; the program's company
# choice "Scelte iniziali"), with a data directory holding a company of 100,000 documents, and
# the number of shared libraries loaded at that moment, with the processor time of the main
# thread and of the whole process until then (build/bin/libstartup_probe.so, preloaded,
# measures both programs). The two programs start RUNS times each (default 15), alternately,
# after one start of each outside the count; the medians and their ratio are printed.
#
#   cmake --build build --target vemla bare_window startup_probe
#   bench/startup_bench.sh [data directory]
#
# PROGRAM names another build of the program to measure (default build/bin/vemla).
#
# As on a desktop: the X server runs on for the whole bench (an idle client, xprop, stays
# connected to it, so that it does not reset when a program leaves), and each start is stamped
# by the process that then execs the program. Without a display it runs itself under xvfb-run.
#
# The data directory defaults to the 100,000-document year that report_bench builds and keeps
# ($TMPDIR or /tmp)/vemla-report-bench/100000-v2. The program runs from a folder of its own: a
# copy of build/bin's program and settings, with an "rr" naming a copy of the data directory,
# so that nothing the start-up writes reaches the original.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s '-screen 0 1280x1024x24' bash "$0" "$@"
fi
runs="${RUNS:-15}"
data="${1:-${TMPDIR:-/tmp}/vemla-report-bench/100000-v2}"
probe="$PWD/build/bin/libstartup_probe.so"
program="${PROGRAM:-build/bin/vemla}"
for need in "$probe" "$program" build/bin/bare_window "$data"; do
  [ -e "$need" ] || { echo "missing: $need" >&2; exit 1; }
done
command -v xprop > /dev/null || { echo "missing: xprop (package x11-utils)" >&2; exit 1; }

scratch="$(mktemp -d)"
xprop -root -spy > /dev/null 2>&1 &
idle=$!
trap 'kill "$idle" 2> /dev/null; rm -rf "$scratch"' EXIT
mkdir -p "$scratch/program"
cp -r "$data" "$scratch/data"
cp "$program" "$(dirname "$program")/vemla.ini" "$scratch/program/"
echo "\"$scratch/data/\"" > "$scratch/program/rr"

# One start of a program until the window titled $1 is mapped: "milliseconds libraries
# main-thread-ms process-ms". The subshell stamps the time and becomes the program. A start
# that maps no such window within $limit seconds is killed and ends the bench.
limit=30
start() {
  local title="$1"
  shift
  (
    export VEMLA_PROBE_TITLE="$title" LD_PRELOAD="$probe" VEMLA_PROBE_START="$EPOCHREALTIME"
    exec "$@" 2> /dev/null
  ) &
  local started=$!
  (sleep "$limit" && kill -KILL "$started" 2> /dev/null) &
  local watch=$!
  local status=0
  wait "$started" || status=$?
  pkill -P "$watch" 2> /dev/null || true  # its sleep first: then the watch ends on its own
  wait "$watch" 2> /dev/null || true
  if [ "$status" -ne 0 ]; then
    echo "no \"$title\" window within $limit s (status $status): $*" >&2
    exit 1
  fi
}

start "Finestra vuota" build/bin/bare_window > /dev/null
start "Scelte iniziali" "$scratch/program/vemla" > /dev/null
for ((i = 0; i < runs; i++)); do
  start "Finestra vuota" build/bin/bare_window >> "$scratch/bare"
  start "Scelte iniziali" "$scratch/program/vemla" >> "$scratch/program.times"
done

python3 - "$scratch/bare" "$scratch/program.times" <<'PY'
import statistics, sys
def read(path):
    rows = [line.split() for line in open(path) if line.strip()]
    column = lambda i: statistics.median(float(r[i]) for r in rows)
    return column(0), len(rows), int(rows[0][1]), column(2), column(3)
b, starts, bare_libraries, b_main, b_all = read(sys.argv[1])
p, starts, program_libraries, p_main, p_all = read(sys.argv[2])
print(f"bare Qt window with a label: median {b:.0f} ms over {starts} starts, {bare_libraries} "
      f"shared libraries (processor: main thread {b_main:.0f} ms, all threads {b_all:.0f} ms)")
print(f"program to the company choice: median {p:.0f} ms over {starts} starts, "
      f"{program_libraries} shared libraries (processor: main thread {p_main:.0f} ms, all threads "
      f"{p_all:.0f} ms)")
print(f"ratio: {p / b:.2f}")
PY
