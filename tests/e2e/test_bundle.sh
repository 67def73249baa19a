# Sourced by the end-to-end scripts: copies of the built bundle that tests may change, with the
# files they plant. The product bundle itself carries nothing that leads outside it.

# copy_bundle <Kestavo.app> <directory>: a copy at <directory>/Kestavo.app; prints its Resources.
copy_bundle() {
  mkdir -p "$2"
  rm -rf "$2/Kestavo.app"
  cp -a "$1" "$2/Kestavo.app"
  (cd "$2/Kestavo.app/Contents/Resources" && pwd -P)
}

# work_copy_beside_outside <Kestavo.app> <work directory>: an emptied work directory holding a
# copy of the bundle, and beside it the directory "outside" with a file z and a directory "z;w"
# (a path through "z;w" reads one way to GNUstep's NSURL, which ends it at the ';', and another
# to a reader of the whole path). Sets work, R (the copy's Resources) and outside.
work_copy_beside_outside() {
  rm -rf "$2"
  mkdir -p "$2"
  work=$(cd "$2" && pwd -P)
  R=$(copy_bundle "$1" "$work")
  outside=$work/outside
  mkdir -p "$outside/z;w" "$R/sub"
  echo "OUTSIDE z" >"$outside/z"
}

# plant_demonstration_link <Resources>: the start page's demonstration of a symbolic link that
# leads to a system file, which the local-only policy must ignore.
plant_demonstration_link() {
  ln -s /etc/passwd "$1/passwd-link.txt"
  sed -i 's|</ul>|<li><a href="passwd-link.txt">A symbolic link in the resources that leads to a system file</a> (ignored)</li>\n</ul>|' \
    "$1/index.html"
}

# wait_for_line <file> <regex> <seconds> <pid>: 0 once a line of the file matches, 1 when the
# time runs out or the process ends first.
wait_for_line() {
  local tries=$(($3 * 10))
  for _ in $(seq 1 "$tries"); do
    grep -q -E -- "$2" "$1" 2>/dev/null && return 0
    kill -0 "$4" 2>/dev/null || { grep -q -E -- "$2" "$1" 2>/dev/null; return; }
    sleep 0.1
  done
  return 1
}

# wait_for_exit <pid> <seconds>: the process's status once it ends; 124 after stopping one that
# did not end in time.
wait_for_exit() {
  local status=0
  for _ in $(seq 1 $(($2 * 10))); do
    kill -0 "$1" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$1" 2>/dev/null; then
    kill "$1" 2>/dev/null
    wait "$1" 2>/dev/null
    return 124
  fi
  wait "$1" || status=$?
  return "$status"
}
