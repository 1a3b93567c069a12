#!/usr/bin/env bash
# ctest's way of running a test program: on a virtual display of its own (cmake/on-display.sh) and, through the
# launcher given first, on a Wine desktop of its own, in the project's prefix (cmake/wine-run.sh). Programs that
# ctest runs at once then share no pointer, keyboard focus, foreground window or screen: Wine keeps the foreground,
# the focus and the pointer's position per desktop, and the X server's pointer and focus are the display's.
#
#   cmake/ctest-run.sh [--limit SECONDS] <own_desktop.exe> <test program> [arguments...]
#
# --limit is ctest's time limit for the test. ctest kills what it started at its limit, but Wine starts the test
# program apart from them, so it would run on: the launcher ends it at four fifths of the limit instead, leaving
# the rest for Xvfb and Wine to start and end. A launcher killed anyway (Ctrl-C, ctest) takes its program with it.
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
deadline=()
if [ "${1:-}" = --limit ]; then
    if ! [[ "${2:-}" =~ ^[0-9]+$ ]] || (($2 < 5)); then
        echo "ctest-run.sh: --limit takes whole seconds, 5 or more, not '${2:-}'" >&2
        exit 2
    fi
    deadline=(--deadline $(($2 * 4 / 5)))
    shift 2
fi
launcher=$1
program=$2
shift 2

# Wine sees the Unix root as drive Z:.
windowsPath() {
    case "$1" in
    /*) local path="Z:$1"; echo "${path//\//\\}" ;;
    *) echo "$1" ;;
    esac
}
exec "$here/on-display.sh" "$here/wine-run.sh" "$launcher" "${deadline[@]}" "$(windowsPath "$program")" "$@"
