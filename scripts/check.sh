#!/usr/bin/env bash
# Checks of the source tree that need no build: every include goes one way between
# the layers, every C++ source is in the project's format, and no text or file name
# refers to the document the suite was written from or to its numbered sections.
# check.sh [ROOT] prints each finding as "file:line: what" and exits 1 when there is
# any. ROOT defaults to this checkout.
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"

# The files of the tree: tracked and new ones in a git checkout, else everything but
# build folders.
list_files() {
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -z --cached --others --exclude-standard |
      while IFS= read -r -d '' f; do [ -f "$f" ] && printf '%s\0' "$f"; done
  else
    find . \( -name '.git' -o -name 'build*' \) -prune -o -type f -printf '%P\0'
  fi
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
files=$work/files sources=$work/sources findings=$work/findings
: >"$findings"
list_files >"$files"
tr '\0' '\n' <"$files" | { grep -E '\.(cpp|cc|h|hpp)$' || true; } | tr '\n' '\0' >"$sources"

# grep over the NUL-separated list in $1 with the other arguments; the matches go to
# stdout. No match is no finding; a file that cannot be read stops the check.
search() {
  local list=$1
  shift
  [ -s "$list" ] || return 0
  xargs -0 grep -n -H "$@" <"$list" 2>"$work/errors" || true
  if [ -s "$work/errors" ]; then
    cat "$work/errors" >&2
    echo "check.sh: grep failed" >&2
    exit 2
  fi
}

# ---- Includes ---------------------------------------------------------------
# Each folder of a layer may include the folders listed for it (by path prefix), so an
# include that climbs to a higher layer or crosses to a layer beside it is a finding;
# tests/, bench/ and fuzz/ may include anything. A folder with sources and no entry
# here is a finding, so a new folder gets its place in the layering. Inside a layer
# the folders may not include each other in a ring, so each folder still reads on its
# own.
search "$sources" -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' >"$work/includes"
awk '
    BEGIN {
      # What every layer may use: ASCII text and the one fault type of the host layers.
      base = "platform/text platform/DosFault.h"
      allowed["platform"] = base
      allowed["platform/text"] = "platform/text"
      allowed["platform/dosfs"] = "platform/dosfs"
      allowed["platform/terminal"] = "platform/terminal platform/dosfs"
      allowed["platform/shell"] = "platform/shell platform/dosfs"
      allowed["platform/printer"] = "platform/printer platform/dosfs platform/terminal/Cp437.h"
      allowed["common/files"] = "common/files platform/dosfs"
      allowed["common/datastore"] = "common/datastore platform/dosfs"
      allowed["common/console"] = "common/console common/datastore platform/terminal platform/dosfs"
      allowed["common/capture"] = "common/capture common/datastore platform/dosfs"
      allowed["common/dialogs"] = "common/dialogs common/console common/files common/datastore " \
                                  "platform/terminal platform/dosfs"
      allowed["capture"] = "capture common platform"
      allowed["savedlist"] = "savedlist common platform"
      allowed["qwk"] = "qwk common platform"
      allowed["checker"] = "checker common platform"
      allowed["finder"] = "finder common platform"
      # zekview in three layers: the screens and key loop, the output subsystem,
      # and the session model with the screen pieces both share.
      allowed["viewer"] = "viewer output session common platform"
      allowed["output"] = "output session common platform"
      allowed["session"] = "session common platform"
      allowed["tools/images"] = "tools/images platform/terminal"
      allowed["tools/setupzek"] = "tools/setupzek common/datastore platform/dosfs"
      allowed["tools/demomail"] = "tools/demomail common/datastore platform/terminal/Cp437.h"
      for (layer in allowed) if (layer != "platform" && layer != "platform/text")
        allowed[layer] = allowed[layer] " " base
      split("platform common capture qwk savedlist checker finder session output viewer tools tests bench fuzz", top, " ")
      for (i in top) known[top[i]] = 1
      # System headers of the terminal: only the terminal layer (and the shell, which
      # hands the tty to a child) may use them.
      terminalHeaders["curses.h"] = "platform/terminal"
      terminalHeaders["ncurses.h"] = "platform/terminal"
      terminalHeaders["term.h"] = "platform/terminal"
      terminalHeaders["termios.h"] = "platform/terminal platform/shell"
    }
    function unit(path,   parts, n) {
      n = split(path, parts, "/")
      if (parts[1] == "platform" || parts[1] == "common" || parts[1] == "tools")
        return n > 2 ? parts[1] "/" parts[2] : parts[1]
      return parts[1]
    }
    function under(path, prefixes,   list, i) {
      split(prefixes, list, " ")
      for (i in list) if (path == list[i] || index(path, list[i] "/") == 1) return 1
      return 0
    }
    {
      file = $0; sub(/:.*/, "", file)
      rest = substr($0, length(file) + 2)
      line = rest; sub(/:.*/, "", line)
      text = substr(rest, length(line) + 2)
      from = unit(file)
      split(from, fromParts, "/")
      if (fromParts[1] == "tests" || fromParts[1] == "bench" || fromParts[1] == "fuzz") next
      if (!(from in allowed)) {
        printf "%s:%s: folder %s has no place in the layering of scripts/check.sh\n", file, line, from
        next
      }
      if (match(text, /<[^>]+>/)) {
        header = substr(text, RSTART + 1, RLENGTH - 2)
        name = header; sub(/^ncursesw\//, "", name)
        if (header ~ /^ncursesw\//) name = "ncurses.h"
        if ((name in terminalHeaders) && !under(from "/", terminalHeaders[name]))
          printf "%s:%s: terminal header <%s> outside the terminal layer\n", file, line, header
        next
      }
      if (!match(text, /"[^"]+"/)) next
      included = substr(text, RSTART + 1, RLENGTH - 2)
      split(included, incParts, "/")
      if (!(incParts[1] in known)) {
        printf "%s:%s: \"%s\" is not named from the repository root, so its layer is unknown\n",
               file, line, included
        next
      }
      if (!under(included, allowed[from])) {
        printf "%s:%s: %s may not include \"%s\"\n", file, line, from, included
        next
      }
      fromDir = folder(file); toDir = folder(included)
      if (fromDir != toDir && !((fromDir, toDir) in site)) {
        site[fromDir, toDir] = file ":" line
        edges[fromDir] = edges[fromDir] " " toDir
      }
    }
    function folder(path) {
      sub(/\/[^\/]*$/, "", path)
      return path
    }
    # Depth first over the folders: an edge back to a folder on the path closes a ring.
    function visit(dir, depth,   next_dirs, n, i, to, j, ring) {
      state[dir] = 1
      path[depth] = dir
      n = split(edges[dir], next_dirs, " ")
      for (i = 1; i <= n; i++) {
        to = next_dirs[i]
        if (state[to] == 1) {
          ring = to
          for (j = depth; j >= 1 && path[j] != to; j--) ring = path[j] " -> " ring
          printf "%s: folders include each other in a ring: %s -> %s\n", site[dir, to], to, ring
        } else if (state[to] == 0) {
          visit(to, depth + 1)
        }
      }
      state[dir] = 2
    }
    END { for (dir in edges) if (state[dir] == 0) visit(dir, 1) }' "$work/includes" >>"$findings"

# ---- Format -----------------------------------------------------------------
if [ -s "$sources" ]; then
  command -v clang-format >/dev/null || { echo "check.sh: clang-format is not installed" >&2; exit 2; }
  status=0
  xargs -0 clang-format --dry-run -Werror <"$sources" >"$work/format" 2>&1 || status=$?
  sed -n -E 's/^([^:]+):([0-9]+):[0-9]+: error: code should be clang-formatted.*/\1:\2: not in the format of .clang-format/p' \
    "$work/format" | sort -t: -k1,1 -k2,2n -u >"$work/unformatted"
  if [ "$status" -ne 0 ] && [ ! -s "$work/unformatted" ]; then
    cat "$work/format" >&2
    echo "check.sh: clang-format failed" >&2
    exit 2
  fi
  cat "$work/unformatted" >>"$findings"
fi

# ---- Mentions of the source document ------------------------------------------
# The DOS terms for a file name pattern ("file specification", a bare "spec", "specs")
# stay. Caught are the phrases that point at the document itself, its file name, and
# its numbered sections, in any text and in file names.
ignoring_case='(^|[^A-Za-z])(the|this|our|see|per)[ _]?sp[e]c(ification|ifications)?([^a-z]|$)'
ignoring_case+='|(^|[^A-Za-z])sp[e]c'"'"'s([^a-z]|$)|sp[e]c\.md|(^|[^A-Za-z])as sp[e]cified([^a-z]|$)'
ignoring_case+='|(^|[^A-Za-z])(parts?|sections?|§) ?[0-9]+\.[0-9]+'
with_case='(^|[^A-Za-z])Parts? [0-9]+([^0-9.]|$)|(The|Per|As|See)Sp[e]c([A-Z0-9_]|$|[^A-Za-z])'
{
  search "$files" -I -i -E "$ignoring_case"
  search "$files" -I -E "$with_case"
} | sed -E 's/^([^:]+:[0-9]+):.*/\1: refers to the source document/' >>"$findings"
names_ignoring_case='(^|[^a-z])sp[e]c([^a-z]|$)|(^|[^e])sp[e]cification|(^|[^a-z])parts?[-_ ]?[0-9]'
names_with_case='(^|[^A-Za-z])Sp[e]c[A-Z0-9_]'
tr '\0' '\n' <"$files" |
  { grep -i -E "$names_ignoring_case" || true; } |
  sed -E 's/$/:1: file name refers to the source document/' >>"$findings"
tr '\0' '\n' <"$files" | { grep -E "$names_with_case" || true; } |
  sed -E 's/$/:1: file name refers to the source document/' >>"$findings"

if [ -s "$findings" ]; then
  sort -u "$findings"
  echo "check.sh: $(sort -u "$findings" | wc -l) finding(s)" >&2
  exit 1
fi
echo "check.sh: includes, format and names are clean"
