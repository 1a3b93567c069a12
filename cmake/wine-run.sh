#!/usr/bin/env bash
# Runs a Windows program in the project's own Wine prefix, quietly and without Mono/Gecko prompts; a 32-bit
# program goes to the 32-bit loader (VOLTURA_WINE32 names another), anything else to the 64-bit one.
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# The project's prefix whatever the shell exports: only there is Wine's debugger off, so that a crash ends its
# program instead of waiting on a dialog; a prefix's width is its own, not WINEARCH's. Overrides the shell adds
# come first, so the project's own hold.
export WINEPREFIX="$(cd "$here/.." && pwd)/build/wineprefix"
unset WINEARCH
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:+$WINEDLLOVERRIDES;}mscoree,mshtml="
loader=/usr/lib/wine/wine64
if [ -f "$1" ]; then
    # The PE header's offset sits at 0x3c; the machine field follows the 4-byte signature (0x14c: i386).
    offset=$(od -An -tu4 -j60 -N4 "$1" 2>/dev/null | tr -d ' ')
    machine=$(od -An -tx2 -j$((${offset:-0} + 4)) -N2 "$1" 2>/dev/null | tr -d ' ')
    [ "$machine" = "014c" ] && loader="${VOLTURA_WINE32:-/usr/lib/wine/wine}"
fi
# Debian's Wine keeps the folder through which a prefix's programs find their server in TMPDIR, so runs under
# another TMPDIR would start a second server on the same prefix: every run takes the default.
unset TMPDIR
# Where 32-bit programs cannot run (or the machine is played as one), refuse plainly with the check's reason rather
# than leave a missing loader to say so.
if [ "$loader" != /usr/lib/wine/wine64 ] && ! state=$("$here/check-32bit.sh"); then
    echo "wine-run.sh: $1 not run: ${state#*: }" >&2
    exit 126
fi
exec "$loader" "$@"
