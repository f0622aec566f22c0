#!/usr/bin/env bash
# CPU of the program as a user runs it: the real main window on the X11
# platform (1080 x 720, under Xvfb at 96 dpi), the simulated camera at a chosen
# size and rate, connected and with 12 rules drawn by mouse clicks, live or
# recording. It samples /proc/<pid>/task/*/stat over a period and prints the
# share of a core of every thread, the total without the simulated camera's
# own threads ("camsdk ..."), the load of the machine and how often it held
# a process up over the period (build/bench/stall_probe, when built).
#
#   bench/program_cpu.sh [--mode live|record] [--size WxH] [--fps N]
#                        [--seconds S] [--rules N] [--display :N]
#                        [--program PATH] [--shots DIR] [--keep] [--visit]
#                        [--fullscreen] [--stretch]
#
# --mode      live (default) or record (a recording runs over the period)
# --size      camera size (default 1280x1024); --fps its rate (default 60)
# --seconds   length of the sample (default 30), after a settling of 3 s
# --rules     rules drawn, 0..12 (default 12)
# --display   the Xvfb display to start (default :85); with $DISPLAY set and
#             no --display, that server is used as it is (the window must be
#             1080 x 720 there: a 96 dpi screen of at least 1080 pixels)
# --program   the program (default build/shell/calidra beside this script)
# --shots     where the screenshots go (default a temporary folder, printed)
# --keep      keep the program's home (settings, recordings) and print it
# --visit     after the rules, open every page of the navigation column in
#             turn (2 s each, the warnings of the correction pages answered)
#             and come back to the live view before the sample
# --fullscreen  last, double-click the video into its full screen (the whole
#             1920 x 1080 screen) and sample there
# --stretch   last, stretch the main window over the whole screen (the video
#             about 1500 x 1000, the rules with it) and sample there
#
# Needs Xvfb, xdotool, imagemagick's import; ffprobe for the recording's
# frame count. The clicks follow the window's layout at 1080 x 720; look at
# the screenshots to check that the camera is connected, the rules are drawn
# and the recording runs.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
. "$here/program_run.sh"
mode=live size=1280x1024 fps=60 seconds=30 rules=12 display= program="$here/../build/shell/calidra" shots= keep=0 visit=0 fullscreen=0 stretch=0
while [ $# -gt 0 ]; do
  case $1 in
    --mode) mode=$2; shift 2 ;;
    --size) size=$2; shift 2 ;;
    --fps) fps=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    --rules) rules=$2; shift 2 ;;
    --display) display=$2; shift 2 ;;
    --program) program=$2; shift 2 ;;
    --shots) shots=$2; shift 2 ;;
    --keep) keep=1; shift ;;
    --visit) visit=1; shift ;;
    --fullscreen) fullscreen=1; shift ;;
    --stretch) stretch=1; shift ;;
    *) sed -n '2,/^set -e/p' "$0" | sed '$d' >&2; exit 2 ;;
  esac
done
case $mode in live | record) ;; *) echo "--mode live or record" >&2; exit 2 ;; esac
[ -x "$program" ] || { echo "no program at $program (build the calidra target)" >&2; exit 2; }
[ "$rules" -ge 0 ] && [ "$rules" -le 12 ] || { echo "--rules 0..12" >&2; exit 2; }

home=$(mktemp -d)
shots=${shots:-$(mktemp -d)}
mkdir -p "$shots"
finish() {
  stop_program
  [ "$keep" = 1 ] || rm -rf "$home"
}
trap finish EXIT

if [ -n "$display" ] || [ -z "${DISPLAY:-}" ]; then
  start_xvfb "${display:-:85}"
fi

shot() { import -window root -crop 1080x720+0+0 +repage "$shots/$1.png"; echo "screenshot: $shots/$1.png"; }
click() { xdotool mousemove "$1" "$2" click "${3:-1}"; sleep 0.2; }
drag() {
  xdotool mousemove "$1" "$2" mousedown 1
  sleep 0.1
  xdotool mousemove $(( ($1 + $3) / 2 )) $(( ($2 + $4) / 2 ))
  sleep 0.1
  xdotool mousemove "$3" "$4"
  sleep 0.1
  xdotool mouseup 1
  sleep 0.2
}

start_program "$program" "$home" "size=$size;fps=$fps"
geometry=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p')
[ "$geometry" = 1080x720 ] || echo "warning: the window is $geometry, not 1080x720 (a 96 dpi screen gives 1080x720)" >&2

connect_camera
shot connected

# Twelve rules over a 4 x 3 grid of the picture (74..708 x 83..590 at
# 1280x1024), clear of the rule tool bar at the bottom left; each kind in
# turn: point, line, rectangle, ellipse, polygon.
tools=(138 166 194 222 250)
for ((i = 0; i < rules; i++)); do
  x0=$((90 + (i % 4) * 152 + 20)) y0=$((100 + (i / 4) * 147 + 20))
  x1=$((x0 + 100)) y1=$((y0 + 90))
  kind=$((i % 5))
  click "${tools[$kind]}" 564
  case $kind in
    0) click $(((x0 + x1) / 2)) $(((y0 + y1) / 2)) ;;
    1) drag "$x0" $(((y0 + y1) / 2)) "$x1" $(((y0 + y1) / 2)) ;;
    2 | 3) drag "$x0" "$y0" "$x1" "$y1" ;;
    4) click "$x0" "$y0"; click "$x1" "$y0"; click "$x1" "$y1"; click "$x0" "$y1" 3 ;;
  esac
done
xdotool mousemove 1000 700
sleep 1
shot rules

if [ "$visit" = 1 ]; then
  # Settings, image parameters, image correction, temperature calibration,
  # device information, picture analysis, then the live view again.
  for i in 1 2 3 4 5 6 0; do
    click 37 $((70 + 72 * i))
    case $i in 3 | 4) sleep 0.5; click 530 404 ;; esac
    xdotool mousemove 540 15
    sleep 2
    shot "page-$i"
  done
fi

if [ "$mode" = record ]; then
  click 282 662
  sleep 1
  shot recording-started
fi
if [ "$stretch" = 1 ]; then
  xdotool windowsize "$window" 1920 1080
  sleep 1
  xdotool mousemove 1900 1060
  import -window root "$shots/stretched.png"
  echo "screenshot: $shots/stretched.png"
fi
if [ "$fullscreen" = 1 ]; then
  # The middle of the picture, clear of the rules drawn above.
  xdotool mousemove 395 560 click --repeat 2 --delay 80 1
  sleep 1
  xdotool mousemove 1900 1060
  import -window root "$shots/fullscreen.png"
  echo "screenshot: $shots/fullscreen.png"
fi
sleep 3

load_start=$(cat /proc/loadavg)
# The machine's stalls over the same period, from a process of their own.
probe=$(dirname "$0")/../build/bench/stall_probe
stalls=
if [ -x "$probe" ]; then
  "$probe" --seconds "$seconds" >"$home/stalls.txt" &
  stalls=$!
fi
before=$(thread_sample "$app")
t0=$(date +%s.%N)
sleep "$seconds"
after=$(thread_sample "$app")
t1=$(date +%s.%N)
# The simulated camera's frame thread runs only while it streams.
grep -q ' camsdk frames$' <<<"$after" || echo "warning: no camera frame thread: is the camera connected?" >&2
load_end=$(cat /proc/loadavg)
[ "$mode" = record ] && shot recording

echo
echo "program $program, camera $size at $fps fps, $rules rules, $mode, window $geometry"
echo "load at start: $load_start"
echo "load at end:   $load_end"
if [ -n "$stalls" ] && wait "$stalls"; then
  cat "$home/stalls.txt"
else
  echo "stalls: not probed (build the stall_probe target)"
fi
period=$(awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.2f", b - a }')
echo "per thread over $period s, in % of a core:"
thread_report "$period" "$before" "$after"

if [ "$mode" = record ]; then
  click 282 662
  sleep 2
  shot recording-stopped
  file=$(find "$home/UserData" -name '*.mp4' 2>/dev/null | head -1)
  if [ -n "$file" ] && command -v ffprobe >/dev/null; then
    ffprobe -v error -select_streams v:0 -count_frames -show_entries stream=nb_read_frames:format=duration \
      -of default=noprint_wrappers=1 "$file" |
      awk -F= -v f="$file" '{ v[$1] = $2 } END {
        printf "recording %s: %d frames in %.2f s (%.2f/s)\n", f, v["nb_read_frames"], v["duration"],
          (v["duration"] > 0 ? v["nb_read_frames"] / v["duration"] : 0) }'
  else
    echo "recording: no file found under $home/UserData"
  fi
fi
[ "$keep" = 1 ] && echo "home kept: $home"
exit 0
