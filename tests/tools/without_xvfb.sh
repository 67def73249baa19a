#!/usr/bin/env bash
# Runs a command on a PATH that has every tool but Xvfb.
#   without_xvfb.sh <command...>
set -euo pipefail
bin=$(mktemp -d)
trap 'rm -rf "$bin"' EXIT
for tool in bash dirname basename mktemp rm cat grep sed tr sleep seq setsid; do
  ln -s "$(command -v "$tool")" "$bin/$tool"
done
PATH=$bin "$@"
