# Shared by the bench scripts that measure the running program: the CPU of
# each of its threads, read from /proc. Source it, then:
#
#   before=$(thread_sample PID); sleep S; after=$(thread_sample PID)
#   thread_report SECONDS "$before" "$after"
#
# thread_report prints the share of a core of every thread that ran, the
# total, the simulated camera's own threads ("camsdk ...") and the total
# without them.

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
