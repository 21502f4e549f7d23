#!/usr/bin/env bash
# Captures the messages of a message file into an install with its zekrep, one at a
# time, the way a mail reader does: write CURRENT.MSG in its own folder, start zekrep
# there. demo-capture.sh INSTALL_DIR MESSAGE_FILE
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: demo-capture.sh INSTALL_DIR MESSAGE_FILE" >&2; exit 2; }
install=$(cd "$1" && pwd)
mail=$2
[ -f "$mail" ] || { echo "demo-capture.sh: no message file $mail" >&2; exit 1; }

reader=$(mktemp -d)
trap 'rm -rf "$reader"' EXIT

# Cut the file at its separator lines (75 "=") into msg.0001, msg.0002, ...
separator=$(printf '=%.0s' $(seq 75))
LC_ALL=C awk -v dir="$reader" -v sep="$separator" '
  { line = $0; sub(/\r$/, "", line) }
  line == sep { if (file) close(file); n++; file = sprintf("%s/msg.%04d", dir, n) }
  file { print > file }
' "$mail"

# zekrep ends with status 0 whether it saved the message or not (the mail reader could
# do nothing with another); its last screen gives the message's line count only when
# the message was saved.
count=0
for message in "$reader"/msg.*; do
  [ -e "$message" ] || continue
  cp "$message" "$reader/CURRENT.MSG"
  screen=$(cd "$reader" && "$install/zekrep")
  if ! grep -q ' lines in message\.$' <<<"$screen"; then
    echo "demo-capture.sh: message $((count + 1)) was not saved; zekrep said:" >&2
    echo "$screen" >&2
    exit 1
  fi
  count=$((count + 1))
done
echo "Captured $count messages into $install"
