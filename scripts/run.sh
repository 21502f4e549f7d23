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
scripts/demo-capture.sh "$demo"

cd "$demo"
if [ -x ./zekview ]; then
  exec ./zekview
fi
exec ./zekvsave
