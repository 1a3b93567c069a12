#!/usr/bin/env bash
# Tells whether this machine can run the 32-bit build: prints one line, "<state>: <reason>", and exits 0 only for
# the first state.
#   runs       the kernel runs 32-bit programs and the 32-bit Wine loader starts
#   no-kernel  the kernel runs no 32-bit programs (its IA-32 emulation is off): only the 64-bit build can run
#   no-wine    the kernel runs them, but the 32-bit Wine loader is missing or does not start: a set-up fault
#   unknown    no folder let a tiny 32-bit program be written and started, so the kernel's answer is not known
# With --kernel it asks only the kernel (runs, no-kernel or unknown), as set-up must before the 32-bit Wine is
# installed.
# VOLTURA_32BIT=no or yes forces the kernel's answer, to play the other sort of machine; VOLTURA_WINE32 names
# the loader (default /usr/lib/wine/wine). Any other VOLTURA_32BIT is the unknown state, naming it.
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
loader="${VOLTURA_WINE32:-/usr/lib/wine/wine}"

# The smallest i386 program that proves the kernel runs 32-bit code: one loaded segment whose three instructions
# are exit(42) through int 0x80. The ELF header and its program header take 84 bytes, the code 12.
write_probe() {
    printf '\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00'     # 32-bit, little-endian, version 1
    printf '\x02\x00\x03\x00\x01\x00\x00\x00\x54\x80\x04\x08'             # executable, i386, entry 0x08048054
    printf '\x34\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00'             # program headers at 52, no sections
    printf '\x34\x00\x20\x00\x01\x00\x00\x00\x00\x00\x00\x00'             # header sizes, one program header
    printf '\x01\x00\x00\x00\x00\x00\x00\x00\x00\x80\x04\x08\x00\x80\x04\x08' # load file offset 0 at 0x08048000
    printf '\x60\x00\x00\x00\x60\x00\x00\x00\x05\x00\x00\x00\x00\x10\x00\x00' # 96 bytes, read and execute
    printf '\xb8\x01\x00\x00\x00\xbb\x2a\x00\x00\x00\xcd\x80'             # mov eax, 1; mov ebx, 42; int 0x80
}

# Writes the probe into a folder and runs it there: answers 0 if it ran, 1 if the kernel refused it, 2 if it could
# not be written or started there (a full or read-only disk, a mount without execution), saying why in probe_reason.
run_probe() {
    local probe output status
    probe=$(mkdir -p "$1" 2>/dev/null && mktemp "$1/.probe-i386.XXXXXX" 2>/dev/null) || {
        probe_reason="cannot write a 32-bit test program in $1"
        return 2
    }
    # A probe cut short would be refused as the kernel refuses 32-bit code, so only a whole one is run.
    if ! write_probe >"$probe" 2>/dev/null || [ "$(wc -c <"$probe")" -ne 96 ] || ! chmod +x "$probe"; then
        rm -f "$probe"
        probe_reason="no room to write a 32-bit test program in $1"
        return 2
    fi
    output=$("$probe" 2>&1)
    status=$?
    rm -f "$probe"
    [ "$status" -eq 42 ] && return 0
    [[ "$output" == *"Exec format error"* ]] && return 1
    probe_reason="a 32-bit test program did not start in $1 (exit $status${output:+: ${output##*: }})"
    return 2
}

# Sets kernel_reason and answers whether the kernel runs 32-bit programs: 0 yes, 1 no, 2 when no place let the
# probe be written and started, which says nothing about the kernel.
kernel_runs_32bit() {
    case "${VOLTURA_32BIT:-}" in
    no)
        kernel_reason="this machine runs no 32-bit programs (VOLTURA_32BIT=no)"
        return 1
        ;;
    yes) return 0 ;;
    "") ;;
    *)
        kernel_reason="VOLTURA_32BIT is '$VOLTURA_32BIT': no plays a machine without 32-bit programs, yes one with them"
        return 2
        ;;
    esac
    # The project's own build folder first, as a temporary folder may be mounted without execution.
    local folder reasons=""
    for folder in "$(cd "$here/.." && pwd)/build" "${TMPDIR:-/tmp}" "${XDG_CACHE_HOME:-$HOME/.cache}"; do
        run_probe "$folder"
        case $? in
        0) return 0 ;;
        1) kernel_reason="this machine's kernel runs no 32-bit programs"; return 1 ;;
        esac
        reasons+="${reasons:+; }$probe_reason"
    done
    kernel_reason="could not tell whether this machine runs 32-bit programs: $reasons"
    return 2
}

kernel_runs_32bit
case $? in
1) echo "no-kernel: $kernel_reason"; exit 1 ;;
2) echo "unknown: $kernel_reason"; exit 3 ;;
esac
if [ "${1:-}" = "--kernel" ]; then
    echo "runs: this machine's kernel runs 32-bit programs"
    exit 0
fi
install_hint="install it with: dpkg --add-architecture i386 && apt-get update && apt-get install wine32:i386"
if [ ! -x "$loader" ]; then
    echo "no-wine: this machine runs 32-bit programs, but the 32-bit Wine loader $loader is missing; $install_hint"
    exit 2
fi
version=$("$loader" --version 2>&1)
status=$?
version=${version%%$'\n'*}
if [ "$status" -ne 0 ]; then
    echo "no-wine: this machine runs 32-bit programs, but the 32-bit Wine loader $loader does not start" \
        "(exit $status${version:+: $version}); $install_hint"
    exit 2
fi
echo "runs: this machine runs 32-bit programs and the 32-bit Wine loader starts ($version)"
