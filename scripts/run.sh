#!/usr/bin/env bash
# Builds the suite, installs it into a demo folder, captures sample mail as a mail
# reader would, and starts the viewer on the terminal.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
scripts/deps.sh
scripts/build.sh build

demo=${ZEK_DEMO_DIR:-$root/demo}
mkdir -p "$demo"
build/bin/setupzek "$demo"
# The sample mail is captured once; later runs keep what was done in the demo.
[ -e "$demo/\$current.txt" ] || scripts/demo-capture.sh "$demo"

cd "$demo"
# A demo has no printer: its print-outs are appended to a file of the demo folder.
export ZEK_PRINTER=${ZEK_PRINTER:-$demo/printout.txt}
exec ./zekview
