# Sourced by tools/bench: the machine's load beside the CPUs a measurement runs on.
# report_load <CPUs> <when> [loadavg file]: prints the 1/5/15-minute load average on standard
# error; returns 1, after a warning, when the last minute's is above the CPUs, whose time the
# measured programs then share with other work.
report_load() {
  local cpus=$1 when=$2 file=${3:-/proc/loadavg} load
  load=$(cut -d' ' -f1-3 "$file")
  echo "load average $load $when; the benchmarks run on $cpus CPU(s)" >&2
  if awk -v load="${load%% *}" -v cpus="$cpus" 'BEGIN { exit !(load > cpus) }'; then
    echo "warning: the load average ${load%% *} is above the $cpus CPU(s) the benchmarks run on:" \
         "other work shares them and the figures swell with it; make figures to keep on a quiet machine" >&2
    return 1
  fi
}
