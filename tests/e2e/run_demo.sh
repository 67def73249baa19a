#!/usr/bin/env bash
# Runs a copy of the built bundle with the start page's demonstration link planted (a symbolic
# link to /etc/passwd, which the product does not carry), through run_app.sh.
#   run_demo.sh <Kestavo.app> <output directory> [application arguments...]
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/test_bundle.sh"
app=$1
out=$2
shift 2
resources=$(copy_bundle "$app" "$out-bundle")
plant_demonstration_link "$resources"
exec "$here/run_app.sh" "$out-bundle/Kestavo.app" "$out" "$@"
