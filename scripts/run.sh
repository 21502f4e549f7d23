#!/usr/bin/env bash
# Builds the programs (no tests, benchmarks or fuzzers) in build-run/, installs them
# into a demo folder, captures the demo mail as a mail reader would (two BBSes read
# message by message with zekrep, a third fetched as a QWK packet for zekqwk), and
# starts the viewer on the terminal.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
scripts/deps.sh

# One progress line in place of the compiler's; the whole log stays in build-run/
# and is shown when the build fails.
mkdir -p build-run
log=build-run/build.log
status=0
printf 'Building the programs (configuring)'
scripts/build.sh build-run -DZEK_TESTS=OFF -- \
  zekview zekrep zekqwk zekvsave zekcheck zekfind setupzek zek_shipped_images zek_demo_mail 2>&1 |
  tee "$log" | while IFS= read -r line; do
    case $line in \[*%\]*) printf '\rBuilding the programs %-14s' "${line%%]*}]" ;; esac
  done || status=$?
if [ "$status" -ne 0 ]; then
  printf '\n'
  tail -n 40 "$log"
  echo "The build failed; its whole log is in $log" >&2
  exit "$status"
fi
printf '\r%-40s\n' 'Building the programs: done.'

demo=${ZEK_DEMO_DIR:-$root/demo}
mkdir -p "$demo"
# setupzek names what it did not find beside itself: a demo short of a program is a
# fault of this script's target list.
installed=$(build-run/bin/setupzek "$demo")
echo "$installed"
if grep -q 'not found beside setupzek' <<<"$installed"; then exit 1; fi
# The demo mail is captured once; later runs keep what was done in the demo.
if [ ! -e "$demo/\$current.txt" ]; then
  scripts/demo-capture.sh "$demo" build-run/demo-mail/demo-mail.txt
  imported=$("$demo/zekqwk" build-run/demo-mail/DEMO.QWK | grep '^Captured')
  echo "From the QWK packet: $imported"
fi

cd "$demo"
if [ ! -t 0 ] || [ ! -t 1 ]; then
  echo "The demo is ready in $demo; zekview needs a terminal: run scripts/run.sh from one."
  exit 0
fi
# A demo has no printer: its print-outs are appended to a file of the demo folder.
export ZEK_PRINTER=${ZEK_PRINTER:-$demo/printout.txt}
exec ./zekview
