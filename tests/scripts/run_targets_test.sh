#!/usr/bin/env bash
# scripts/run.sh builds only the targets it names: each program setupzek installs must
# be among them, or the demo lacks it.
# run_targets_test.sh SOURCE_ROOT
set -euo pipefail
source_root=$1
targets=$(sed -n '/scripts\/build.sh build-run/,/2>&1/p' "$source_root/scripts/run.sh")
programs=$(sed -n '/kSuitePrograms\[\] = {/,/^};/s/^ *{"\([a-z]*\)".*/\1/p' \
  "$source_root/tools/setupzek/Install.h")
[ -n "$programs" ] || { echo "FAIL: no programs read from tools/setupzek/Install.h"; exit 1; }
failures=0
for program in $programs setupzek zek_shipped_images zek_demo_mail; do
  if ! grep -qw -- "$program" <<<"$targets"; then
    echo "FAIL: scripts/run.sh does not build $program"
    failures=$((failures + 1))
  fi
done
[ "$failures" -eq 0 ] || exit 1
echo "run.sh builds the $(wc -w <<<"$programs") programs setupzek installs"
