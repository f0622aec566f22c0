#!/usr/bin/env bash
# CPU of each page of the navigation column, shown and left alone: the real
# main window on the X11 platform (1080 x 720, under Xvfb at 96 dpi), every
# entry of the column clicked in turn, the pointer moved off the page, a
# settling of 2 s, then the program's threads read from /proc over a period.
# A page that waits should cost nothing.
#
#   bench/page_cpu.sh [--seconds S] [--connect] [--size WxH] [--fps N]
#                     [--display :N] [--program PATH] [--shots DIR]
#
# --seconds   length of each page's sample (default 5)
# --connect   connect the simulated camera first (its frames then cost what
#             they cost on every page; without it the pages wait)
# --size      camera size (default 640x512); --fps its rate (default 25)
# --display   the Xvfb display to start (default :86)
# --program   the program (default build/shell/calidra beside this script)
# --shots     where each page's screenshot goes (default a temporary folder)
#
# Needs Xvfb, xdotool and imagemagick's import.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
. "$here/program_run.sh"
seconds=5 connect=0 size=640x512 fps=25 display=:86 program="$here/../build/shell/calidra" shots=
while [ $# -gt 0 ]; do
  case $1 in
    --seconds) seconds=$2; shift 2 ;;
    --connect) connect=1; shift ;;
    --size) size=$2; shift 2 ;;
    --fps) fps=$2; shift 2 ;;
    --display) display=$2; shift 2 ;;
    --program) program=$2; shift 2 ;;
    --shots) shots=$2; shift 2 ;;
    *) sed -n '2,/^set -e/p' "$0" | sed '$d' >&2; exit 2 ;;
  esac
done
[ -x "$program" ] || { echo "no program at $program (build the calidra target)" >&2; exit 2; }

home=$(mktemp -d)
shots=${shots:-$(mktemp -d)}
mkdir -p "$shots"
finish() {
  stop_program
  rm -rf "$home"
}
trap finish EXIT

start_xvfb "$display"
start_program "$program" "$home" "size=$size;fps=$fps"
[ "$connect" = 1 ] && connect_camera

echo "program $program, $([ "$connect" = 1 ] && echo "camera $size at $fps fps connected" || echo "no camera"), $seconds s a page"
echo "load at start: $(cat /proc/loadavg)"
# The column's entries from the top, at 1080 x 720; a connected camera adds
# the temperature calibration. The correction pages open with a warning to
# be confirmed.
if [ "$connect" = 1 ]; then
  pages=("live view" settings "image parameters" "image correction" "temperature calibration"
    "device information" "picture analysis")
else
  pages=("live view" settings "image parameters" "image correction" "device information" "picture analysis")
fi
for i in "${!pages[@]}"; do
  xdotool mousemove 37 $((70 + 72 * i)) click 1
  sleep 0.3
  case ${pages[$i]} in
    "image correction" | "temperature calibration")
      sleep 0.5
      xdotool mousemove 530 404 click 1
      ;;
  esac
  # Off the page, over the title bar's empty middle.
  xdotool mousemove 540 15
  sleep 2
  import -window root -crop 1080x720+0+0 +repage "$shots/page-$i.png"
  before=$(thread_sample "$app")
  t0=$(date +%s.%N)
  sleep "$seconds"
  after=$(thread_sample "$app")
  t1=$(date +%s.%N)
  period=$(awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.2f", b - a }')
  echo
  echo "${pages[$i]} ($shots/page-$i.png), over $period s, in % of a core:"
  thread_report "$period" "$before" "$after"
done
echo
echo "load at end: $(cat /proc/loadavg)"
