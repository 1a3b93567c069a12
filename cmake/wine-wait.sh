#!/usr/bin/env bash
# Waits until the Wine server of the project's prefix has ended, as it does a few seconds after the prefix's last
# program; it keeps the display it started with, so a run that starts Wine on another display waits for it first.
# A program left running would keep it for ever: where one that is not Wine's own still runs after 10 s, or the
# server after 60 s, the wait names them with the command that ends them and fails.
#
#   cmake/wine-wait.sh <name of the waiting script, for its messages>
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
export WINEPREFIX="$(cd "$here/.." && pwd)/build/wineprefix"
# The server of the prefix is found as cmake/wine-run.sh's programs find it.
unset TMPDIR
who=${1:-wine-wait.sh}
[ -d "$WINEPREFIX" ] || exit 0
prefix=$(realpath -- "$WINEPREFIX")

# The prefix's Wine processes, "pid command line" a line; with "others", only those that are not Wine's own.
programs() {
    local process line
    for process in /proc/[0-9]*; do
        [[ "$(readlink "$process/exe" 2>/dev/null)" == /usr/lib/wine/* ]] || continue
        line=$(tr '\0' '\n' 2>/dev/null <"$process/environ" | grep -m1 '^WINEPREFIX=') || continue
        [ "$(realpath -m -- "${line#WINEPREFIX=}")" = "$prefix" ] || continue
        line=$(tr '\0' ' ' 2>/dev/null <"$process/cmdline" | sed 's/ *$//')
        [ "$1" = others ] && [[ "${line,,}" == c:\\windows\\* || "$line" == */wineserver* ]] && continue
        echo "${process#/proc/} $line"
    done
}

started=$SECONDS
until timeout 1 /usr/lib/wine/wineserver -w; do
    # A wait that ends at once unanswered (no server to ask yet) is asked again a second later.
    (($? == 124)) || sleep 1
    waited=$((SECONDS - started))
    left=$(programs others)
    if [ -n "$left" ] && ((waited >= 10)) || ((waited >= 60)); then
        [ -n "$left" ] || left=$(programs all)
        echo "$who: Wine's server of $prefix still runs after ${waited} s, kept by:" >&2
        sed 's/^/    /' <<<"$left" >&2
        echo "$who: end them with: kill $(cut -d' ' -f1 <<<"$left" | paste -sd' ')" \
            "(or every program of the prefix: WINEPREFIX=\"$prefix\" /usr/lib/wine/wineserver -k)" >&2
        exit 1
    fi
done
