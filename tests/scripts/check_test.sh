#!/usr/bin/env bash
# scripts/check.sh on small trees: a tree that keeps every rule passes, and each
# planted breach is reported by file and line with a failing exit status.
# check_test.sh SOURCE_ROOT
set -euo pipefail
source_root=$1
check=$source_root/scripts/check.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# The words of the rules are put together here, so this file does not break them.
doc=sp
doc+=ec
heading=Part

# A small tree in the project's layering, formatted, and mentioning only DOS specs.
make_clean_tree() {
  local tree=$1
  rm -rf "$tree"
  mkdir -p "$tree"/{platform/dosfs,platform/terminal,common/datastore,common/dialogs,capture}
  mkdir -p "$tree"/{output/marks,output/print,session,viewer,tests/capture}
  cp "$source_root/.clang-format" "$tree/"
  printf '// DOS paths.\n#pragma once\n' >"$tree/platform/dosfs/dosfs.h"
  printf '#include <ncurses.h>\n\n#include "platform/dosfs/dosfs.h"\n' \
    >"$tree/platform/terminal/Backend.cpp"
  printf '// Every file matching a file %sification, and the %ss of a command line.\n' \
    "$doc" "$doc" >"$tree/common/datastore/Formats.h"
  printf '#include "common/datastore/Formats.h"\n#include "platform/dosfs/dosfs.h"\n' \
    >>"$tree/common/datastore/Formats.h"
  printf '#include "common/datastore/Formats.h"\n\nint Find(const char* %s);\n' "$doc" \
    >"$tree/common/dialogs/Picker.h"
  printf '#include "common/dialogs/Picker.h"\n#include "platform/dosfs/dosfs.h"\n' \
    >"$tree/capture/Run.cpp"
  printf '#include "session/Session.h"\n' >"$tree/output/Print.cpp"
  printf '#include "output/marks/Marks.h"\n' >"$tree/output/print/Stream.cpp"
  printf '#include "output/Print.h"\n' >"$tree/viewer/Main.cpp"
  printf '#include "capture/Run.h"\n#include "checker/CheckMode.h"\n' \
    >"$tree/tests/capture/RunTest.cpp"
  printf '// One test.\n' >"$tree/tests/capture/File%s.cpp" "${doc^}"
}

clean=$work/clean
make_clean_tree "$clean"
if ! out=$(bash "$check" "$clean" 2>&1); then
  fail "a clean tree has findings: $out"
fi

# One breach planted alone in a clean tree: check.sh must print the finding's
# "file:line:" and exit 1. The verdict goes to $work/verdict.N, empty when it holds.
check_breach() {
  local n=$1 name=$2 file=$3 text=$4 expected=$5
  local tree=$work/breach.$n status=0 out
  make_clean_tree "$tree"
  mkdir -p "$(dirname "$tree/$file")"
  printf '%b' "$text" >"$tree/$file"
  out=$(bash "$check" "$tree" 2>&1) || status=$?
  {
    [ "$status" -eq 1 ] || echo "$name: exit status $status, expected 1"
    grep -q -F "$expected" <<<"$out" || echo "$name: no \"$expected\" in: $out"
  } >"$work/verdict.$n"
}

# Each breach: its name, the file, its text, and the finding expected. They run side
# by side.
n=0
while IFS='|' read -r name file text expected; do
  n=$((n + 1))
  check_breach "$n" "$name" "$file" "$text" "$expected" &
done <<EOF
datastore includes the console|common/datastore/Bad.cpp|// Bad.\n#include "common/console/console.h"\n|common/datastore/Bad.cpp:2: common/datastore may not include
dosfs includes common|platform/dosfs/Up.cpp|#include "common/files/files.h"\n|platform/dosfs/Up.cpp:1:
one program includes another|capture/Other.cpp|#include "checker/CheckMode.h"\n|capture/Other.cpp:1: capture may not include
output includes the viewer's screens|output/Screen.cpp|#include "viewer/Screen.h"\n|output/Screen.cpp:1:
the session includes output|session/Up.cpp|#include "output/Print.h"\n|session/Up.cpp:1: session may not include
two folders of a layer include each other|output/marks/Merge.cpp|#include "output/print/Stream.h"\n|folders include each other in a ring: output/
a tools folder without a layer|tools/maker/Make.cpp|#include "platform/dosfs/dosfs.h"\n|tools/maker/Make.cpp:1: folder tools/maker has no place
curses outside the terminal|common/datastore/Draw.cpp|#include <curses.h>\n|common/datastore/Draw.cpp:1: terminal header
a folder without a layer|journal/Log.cpp|#include "platform/dosfs/dosfs.h"\n|journal/Log.cpp:1: folder journal has no place
an include not from the root|capture/Near.cpp|#include "Run.h"\n|capture/Near.cpp:1:
unformatted code|capture/Ugly.cpp|int  f( ){return 1;}\n|capture/Ugly.cpp:1: not in the format
the document in a comment|capture/Say.cpp|// One line.\n// As the $doc says.\n|capture/Say.cpp:2: refers to the source document
a section number|capture/Sec.cpp|// See $heading 4.2.\n|capture/Sec.cpp:1: refers to the source document
a section number in docs|docs/NOTES.md|Notes\n\nFrom ${heading,,} 1.3 on.\n|docs/NOTES.md:3: refers to the source document
as prescribed|README.md|It works as ${doc}ified.\n|README.md:1: refers to the source document
a test name|tests/capture/T.cpp|TEST(Capture, FollowsThe${doc^}) {}\n|tests/capture/T.cpp:1: refers to the source document
a file name|tests/capture/${doc^}Test.cpp|// A test.\n|tests/capture/${doc^}Test.cpp:1: file name refers
EOF
wait
for ((i = 1; i <= n; i++)); do
  if [ -s "$work/verdict.$i" ]; then fail "$(cat "$work/verdict.$i")"; fi
done

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) of check.sh failed"
  exit 1
fi
echo "check.sh reports every planted breach and passes a clean tree"
