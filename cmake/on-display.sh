#!/usr/bin/env bash
# Runs a command on a virtual display of its own and ends with its status. Xvfb picks a display number nobody uses,
# so runs at once never meet, and the display ends once its last client has left. Unlike Debian's xvfb-run it takes
# a temporary folder whose path holds a space.
#
#   cmake/on-display.sh <command> [arguments...]
set -uo pipefail
folder=""
server=""
command=""
trap 'rm -rf "$folder"' EXIT
trap '[ -z "$server" ] || kill "$server" 2>/dev/null; [ -z "$command" ] || kill "$command" 2>/dev/null; exit 143' \
    TERM INT

# Xvfb writes the number once it accepts connections and ends by itself when its last client leaves (-terminate).
# Its folder goes as soon as the number is read, so no kill can leave it behind.
folder=$(mktemp -d "${TMPDIR:-/tmp}/voltura-display.XXXXXX") || exit 1
mkfifo "$folder/display"
Xvfb -displayfd 3 -terminate -screen 0 1024x768x24 -nolisten tcp 3>"$folder/display" </dev/null >/dev/null \
    2>"$folder/xvfb.log" &
server=$!
read -r -t 60 number <"$folder/display"
log=$(cat "$folder/xvfb.log")
rm -rf "$folder"
if [ -z "${number:-}" ]; then
    echo "on-display.sh: Xvfb did not start a display within 60 s, so this did not run: $*${log:+ (Xvfb: $log)}" >&2
    kill "$server" 2>/dev/null
    exit 1
fi

# In the background, so that a signal's trap can end it; its input stays the run's.
DISPLAY=":$number" "$@" <&0 &
command=$!
wait "$command"
status=$?
command=""

# The display stays while anything uses it: for a Wine program, Wine's process for its desktop, which leaves a
# second later, and, where the program was the first of the prefix's server, Wine's services, which leave with the
# server. Taken away under them they would print X errors into some test's output. A display nothing ever used
# ends here.
if ! grep -q " 03 .*/tmp/\.X11-unix/X$number\$" /proc/net/unix; then
    kill "$server" 2>/dev/null
fi
exit $status
