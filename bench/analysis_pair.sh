#!/usr/bin/env bash
# Two builds of the analysis bench side by side: three processes of each,
# alternated, with the machine's stalls probed beside them for the first
# 180 s, about the length of the run (build/bench/stall_probe). Each line of
# analysis_bench already pairs the window with its reference in one
# process; this pairs two builds.
#
#   bench/analysis_pair.sh OLD_BENCH NEW_BENCH [CPU]
#
# CPU pins both to that core (taskset), for the CPU-time rows.
set -euo pipefail
[ $# -ge 2 ] || { sed -n '2,/^set -e/p' "$0" | sed '$d' >&2; exit 2; }
old=$1 new=$2 pin=${3:-}
probe=$(dirname "$0")/../build/bench/stall_probe
pre=()
[ -n "$pin" ] && pre=(taskset -c "$pin")
stalls=
if [ -x "$probe" ]; then
  "$probe" --seconds 180 >"${TMPDIR:-/tmp}/analysis_pair_stalls.$$" &
  stalls=$!
fi
echo "load at start: $(cat /proc/loadavg)"
for round in 1 2 3; do
  for which in old new; do
    bench=$old
    [ "$which" = new ] && bench=$new
    echo "## $which, process $round, load $(cut -d' ' -f1 /proc/loadavg)"
    QT_QPA_PLATFORM=offscreen "${pre[@]}" "$bench" 2>/dev/null | grep -v '^QStandardPaths\|plugin does'
  done
done
echo "load at end: $(cat /proc/loadavg)"
if [ -n "$stalls" ]; then
  wait "$stalls" || true
  cat "${TMPDIR:-/tmp}/analysis_pair_stalls.$$"
  rm -f "${TMPDIR:-/tmp}/analysis_pair_stalls.$$"
else
  echo "stalls: not probed (build the stall_probe target)"
fi
