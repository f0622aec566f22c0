# Shared by the bench scripts that run the real program under Xvfb and
# measure it; sourcing it checks that Xvfb, xdotool and import are there.
# Then:
#
#   start_xvfb :N               a server of 1920 x 1080 at 96 dpi; sets xvfb
#                               (its pid) and DISPLAY
#   start_program PATH HOME SIMCAM
#                               the program on the X11 platform with that home
#                               and CALIDRA_SIMCAM, its window moved to the
#                               top left; sets app (its pid) and window
#   connect_camera              the first camera of the connection dialog,
#                               clicked at 1080 x 720
#   stop_program                the program and the server, if started
#   before=$(thread_sample PID); sleep S; after=$(thread_sample PID)
#   thread_report SECONDS "$before" "$after"
#
# thread_report prints the share of a core of every thread that ran, the
# total, the simulated camera's own threads ("camsdk ...") and the total
# without them.

# What the scripts run beside the program.
for tool in Xvfb xdotool import; do
  command -v "$tool" >/dev/null || { echo "$(basename "$0") needs $tool (scripts/deps.sh installs it)" >&2; exit 2; }
done

xvfb= app=

stop_program() {
  [ -n "$app" ] && kill "$app" 2>/dev/null && wait "$app" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null || true
}

start_xvfb() {
  Xvfb "$1" -screen 0 1920x1080x24 -dpi 96 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 50); do xdpyinfo -display "$1" >/dev/null 2>&1 && break; sleep 0.1; done
  # Another server on that display: ours exits, and we would measure there.
  kill -0 "$xvfb" 2>/dev/null || { echo "Xvfb could not start on $1 (in use?)" >&2; xvfb=; exit 1; }
  export DISPLAY=$1
}

start_program() {
  QT_QPA_PLATFORM=xcb CALIDRA_HOME=$2 CALIDRA_SIMCAM=$3 "$1" >"$2/program.log" 2>&1 &
  app=$!
  window=
  for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --name '^Calidra' 2>/dev/null | head -1) && [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || { echo "the main window did not show" >&2; exit 1; }
  sleep 1
  xdotool windowmove "$window" 0 0
}

connect_camera() {
  # The link button of the tool column, then the dialog's connect button
  # with the first camera of the list selected.
  xdotool mousemove 790 57 click 1
  sleep 1.5
  xdotool mousemove 530 441 click 1
  sleep 4
}

# Jiffies (utime + stime) of every thread, one "tid jiffies name" a line.
thread_sample() {
  local t s rest
  for t in /proc/"$1"/task/*; do
    s=$(cat "$t/stat" 2>/dev/null) || continue
    rest=${s##*) }
    set -- $rest
    echo "${t##*/} $((${12} + ${13})) $(cat "$t/comm" 2>/dev/null)"
  done
}

# A thread that started during the period counts from zero; one that ended
# is missing.
thread_report() {
  awk -v hz="$(getconf CLK_TCK)" -v t="$1" '
    NR == FNR { split($0, f, " "); was[f[1]] = f[2]; next }
    {
      tid = $1; j = $2; name = $3; for (k = 4; k <= NF; ++k) name = name " " $k
      pct = (j - (tid in was ? was[tid] : 0)) * 100 / hz / t
      total += pct
      if (name ~ /^camsdk/) camera += pct
      if (pct > 0) printf "  %6.1f %%  %-16s %d\n", pct, name, tid | "sort -rn"
    }
    END {
      close("sort -rn")
      printf "  total                     %6.1f %%\n", total
      printf "  simulated camera (camsdk) %6.1f %%\n", camera
      printf "  without the camera        %6.1f %%\n", total - camera
    }' <(echo "$2") <(echo "$3")
}
