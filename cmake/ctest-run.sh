#!/usr/bin/env bash
# ctest's way of running a test program: on a virtual display of its own and, through the launcher given first, on
# a Wine desktop of its own, in the project's prefix (cmake/wine-run.sh). Programs that ctest runs at once then
# share no pointer, keyboard focus, foreground window or screen: Wine keeps the foreground, the focus and the
# pointer's position per desktop, and the X server's pointer and focus are the display's.
#
#   cmake/ctest-run.sh <own_desktop.exe> <test program> [arguments...]
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
launcher=$1
program=$2
shift 2

folder=$(mktemp -d "${TMPDIR:-/tmp}/voltura-display.XXXXXX") || exit 1
server=""
trap 'rm -rf "$folder"' EXIT
trap '[ -z "$server" ] || kill "$server" 2>/dev/null; exit 143' TERM INT

# Xvfb picks a display number nobody uses and writes it once it accepts connections; it ends by itself when its
# last client leaves (-terminate).
mkfifo "$folder/display"
Xvfb -displayfd 3 -terminate -screen 0 1024x768x24 -nolisten tcp 3>"$folder/display" </dev/null >/dev/null \
    2>"$folder/xvfb.log" &
server=$!
if ! read -r -t 60 number <"$folder/display"; then
    echo "ctest-run.sh: $program not run: Xvfb did not start a display: $(cat "$folder/xvfb.log")" >&2
    kill "$server" 2>/dev/null
    exit 1
fi

# Wine sees the Unix root as drive Z:.
windowsPath() {
    case "$1" in
    /*) local path="Z:$1"; echo "${path//\//\\}" ;;
    *) echo "$1" ;;
    esac
}
DISPLAY=":$number" "$here/wine-run.sh" "$launcher" "$(windowsPath "$program")" "$@"
status=$?

# The display stays while anything uses it: Wine's process for the program's desktop, which leaves a second later,
# and, where this program was the first of the prefix's server, Wine's services, which leave with the server. Taken
# away under them they would print X errors into some test's output. A display nothing ever used ends here.
if ! grep -q " 03 .*/tmp/\.X11-unix/X$number\$" /proc/net/unix; then
    kill "$server" 2>/dev/null
fi
exit $status
