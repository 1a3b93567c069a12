#!/usr/bin/env bash
# Tests the scripts: the 32-bit check's states, played through its overrides and probed in every sort of folder;
# wine-run.sh's choice of loader, its plain refusal and its own prefix; set-up's changes to the system; run.sh's input;
# build.sh's configuration without the shell's compiler flags; and that a test program that crashes fails its ctest
# run at once.
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
check="$root/cmake/check-32bit.sh"

# stand_in <file> <shell commands>: writes a small program.
stand_in() {
    printf '#!/bin/sh\n%s\n' "$2" >"$1" && chmod +x "$1"
}

# The scratch folder holds programs the checks run, so it goes where a program can run: the build folder if there
# is one, else the temporary folder or the user's cache. Nothing is written outside it.
for place in "$root/build" "${TMPDIR:-/tmp}" "${XDG_CACHE_HOME:-$HOME/.cache}" ""; do
    [ -n "$place" ] || { echo "scripts-test: found no folder to work in where a program can run"; exit 1; }
    scratch=$(mktemp -d "$place/.scripts-test.XXXXXX" 2>/dev/null) || continue
    stand_in "$scratch/good-wine" 'echo "wine-8.0 (stand-in)"' && "$scratch/good-wine" >/dev/null && break
    rm -rf "$scratch"
done
trap 'rm -rf "$scratch"' EXIT
stand_in "$scratch/broken-wine" 'echo "wine: could not load kernel32.dll" >&2; exit 1'
passed=0
failed=0

# expect <name> <status> <pattern the output must match somewhere> -- <environment and arguments>
expect() {
    local name=$1 status=$2 pattern=$3 output actual
    shift 4
    output=$(env "$@" 2>&1)
    actual=$?
    if [ "$actual" -eq "$status" ] && [[ "$output" == *$pattern* ]]; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        echo "FAILED $name: exit $actual (wanted $status), printed: $output (wanted it to match: $pattern)"
    fi
}

expect "forced no" 1 "no-kernel: this machine runs no 32-bit programs (VOLTURA_32BIT=no)" -- \
    VOLTURA_32BIT=no VOLTURA_WINE32="$scratch/good-wine" "$check"
expect "forced no, kernel only" 1 "no-kernel: this machine runs no 32-bit programs" -- \
    VOLTURA_32BIT=no "$check" --kernel
expect "forced neither" 3 "unknown: VOLTURA_32BIT is 'No': no plays a machine without 32-bit programs, yes one" -- \
    VOLTURA_32BIT=No "$check" --kernel
expect "loader starts" 0 "runs: this machine runs 32-bit programs and the 32-bit Wine loader starts (wine-8.0" -- \
    VOLTURA_32BIT=yes VOLTURA_WINE32="$scratch/good-wine" "$check"
expect "loader missing" 2 "no-wine: this machine runs 32-bit programs, but the 32-bit Wine loader $scratch/none is \
missing; install it with: dpkg --add-architecture i386 && apt-get update && apt-get install wine32:i386" -- \
    VOLTURA_32BIT=yes VOLTURA_WINE32="$scratch/none" "$check"
expect "loader broken" 2 "does not start (exit 1: wine: could not load kernel32.dll); install it with" -- \
    VOLTURA_32BIT=yes VOLTURA_WINE32="$scratch/broken-wine" "$check"
expect "loader missing, kernel only" 0 "runs: this machine's kernel runs 32-bit programs" -- \
    VOLTURA_32BIT=yes VOLTURA_WINE32="$scratch/none" "$check" --kernel

# The probe runs from a copy of the check, whose build folder, temporary folder and cache are the scratch's own,
# each usable ("ok"), a file where the folder would be ("file") or mounted without execution ("noexec").
mkdir -p "$scratch/copy/cmake"
cp "$check" "$scratch/copy/cmake/"
places() {
    local name mounts=""
    for name in build tmp cache; do
        rm -rf "${scratch:?}/copy/$name"
        if [ "$1" = file ]; then : >"$scratch/copy/$name"; else mkdir "$scratch/copy/$name"; fi
        [ "$1" = noexec ] && mounts+="mount -t tmpfs -o noexec none $(printf %q "$scratch/copy/$name") && "
        shift
    done
    probe=(bash -c "${mounts}exec env \"\$@\"" bash -u VOLTURA_32BIT TMPDIR="$scratch/copy/tmp"
        XDG_CACHE_HOME="$scratch/copy/cache" "$scratch/copy/cmake/check-32bit.sh" --kernel)
    [ -z "$mounts" ] || probe=(unshare -rm "${probe[@]}")
}
places ok ok ok
kernel=$(env "${probe[@]}")
kernel_status=$?
# Where all is well it agrees with the kernel: Debian's own 32-bit loader runs exactly where 32-bit code does.
if [ -e /lib/ld-linux.so.2 ]; then
    if /lib/ld-linux.so.2 --version >/dev/null 2>&1; then
        expect "probe on a kernel that runs 32-bit programs" 0 "runs: this machine's kernel runs 32-bit programs" -- \
            "${probe[@]}"
    else
        expect "probe on a kernel that runs none" 1 "no-kernel: this machine's kernel runs no 32-bit programs" -- \
            "${probe[@]}"
    fi
fi
# Where one place serves, the answer is the kernel's; where none does, the check fails naming why, never no-kernel.
unshare -rm true 2>/dev/null || echo "scripts-test: no mount namespace here: folders without execution not played"
while read -r build tmp cache status pattern; do
    places "$build" "$tmp" "$cache"
    [ "${probe[0]}" = unshare ] && ! unshare -rm true 2>/dev/null && continue
    [ "$status" = kernel ] && status=$kernel_status pattern=$kernel
    expect "probe with build $build, temporary folder $tmp, cache $cache" "$status" "$pattern" -- "${probe[@]}"
done <<EOF
file ok ok kernel
noexec noexec ok kernel
noexec file noexec 3 unknown: could not tell whether this machine runs 32-bit programs: *start in $scratch/copy/build \
(exit 126: Permission denied); cannot write * in $scratch/copy/tmp; *cache (exit 126: Permission denied)
EOF

# A file with a PE header whose machine is i386 is all wine-run.sh reads before choosing the loader. It refuses
# where the check says no 32-bit program runs, played or the kernel's answer (a copy beside a stand-in check).
{
    printf 'MZ'
    head -c 58 /dev/zero
    printf '\x40\x00\x00\x00PE\x00\x00\x4c\x01'
} >"$scratch/program32.exe"
mkdir -p "$scratch/refusing/cmake"
cp "$root/cmake/wine-run.sh" "$scratch/refusing/cmake/"
stand_in "$scratch/refusing/cmake/check-32bit.sh" "echo \"no-kernel: this machine's kernel runs none\"; exit 1"
expect "wine-run.sh, 32-bit program, none run" 126 \
    "wine-run.sh: $scratch/program32.exe not run: this machine runs no 32-bit programs (VOLTURA_32BIT=no)" -- \
    VOLTURA_32BIT=no VOLTURA_WINE32="$scratch/good-wine" "$root/cmake/wine-run.sh" "$scratch/program32.exe"
expect "wine-run.sh, 32-bit program, the kernel runs none" 126 \
    "wine-run.sh: $scratch/program32.exe not run: this machine's kernel runs none" -- \
    -u VOLTURA_32BIT VOLTURA_WINE32="$scratch/none" "$scratch/refusing/cmake/wine-run.sh" "$scratch/program32.exe"
expect "wine-run.sh, 32-bit program" 0 "wine-8.0 (stand-in)" -- \
    VOLTURA_32BIT=yes VOLTURA_WINE32="$scratch/good-wine" "$root/cmake/wine-run.sh" "$scratch/program32.exe"
# The project's prefix, whose debugger is off, whatever the shell exports; the shell's overrides go before its own.
stand_in "$scratch/telling-wine" 'echo "prefix $WINEPREFIX, width ${WINEARCH:-its own}, overrides $WINEDLLOVERRIDES"'
expect "wine-run.sh under a shell's own Wine settings" 0 \
    "prefix $root/build/wineprefix, width its own, overrides winemenubuilder.exe=d;mscoree,mshtml=" -- \
    VOLTURA_32BIT=yes VOLTURA_WINE32="$scratch/telling-wine" WINEPREFIX="$scratch/own-prefix" WINEARCH=win32 \
    WINEDLLOVERRIDES=winemenubuilder.exe=d "$root/cmake/wine-run.sh" "$scratch/program32.exe"

# Set-up as a user who is not root, on a mirror whose security index is half-synced (apt stood in, failing every
# install): it holds that suite below the main one and tries again, its preference written and removed by sudo,
# which stands in logging what it is given.
mkdir "$scratch/apt"
stand_in "$scratch/apt/id" 'echo 1000'
stand_in "$scratch/apt/dpkg-query" 'exit 1'
stand_in "$scratch/apt/sudo" 'echo "sudo $*" >>"$SUDO_LOG"; [ "$1" = apt-get ] && exec "$@"; cat >>"$SUDO_LOG"'
stand_in "$scratch/apt/apt-get" 'case "$*" in *update*) echo "E: Failed to fetch http://deb.debian.org/debian-security/\
dists/bookworm-security/main/binary-i386/Packages  File has unexpected size" >&2 ;; esac; exit 100'
expect "set-up's retry on a half-synced mirror" 1 "trying again with bookworm-security held below the main suite" -- \
    PATH="$scratch/apt:$PATH" SUDO_LOG="$scratch/apt/log" VOLTURA_32BIT=no "$root/tools/setup.sh" </dev/null
expect "set-up's preference, through sudo" 0 "Pin: release n=bookworm-security*
sudo rm -f /etc/apt/preferences.d/voltura-setup" -- cat "$scratch/apt/log"

# run.sh from another folder takes a relative input there (a copy beside stand-ins that take all as built and show
# the input the test host is given).
mkdir -p "$scratch/repo/tools" "$scratch/repo/cmake" "$scratch/music"
cp "$root/run.sh" "$scratch/repo/"
cp "$root/cmake/wine-wait.sh" "$root/cmake/on-display.sh" "$scratch/repo/cmake/"
for script in tools/setup.sh tools/build.sh cmake/check-32bit.sh; do stand_in "$scratch/repo/$script" ''; done
stand_in "$scratch/repo/cmake/wine-run.sh" 'case "$3" in --*) ;; *) cat -- "$3" ;; esac'
echo "the first take" >"$scratch/music/take1.wav"
expect "run.sh with a relative input from another folder" 0 "the first take" -- \
    sh -c 'cd "$1/music" && ../repo/run.sh take1.wav' sh "$scratch"

# Build configures without the compiler flags the shell exports for its own builds (cmake stood in, telling them).
mkdir -p "$scratch/repo/stand-ins"
cp "$root/tools/build.sh" "$scratch/repo/tools/"
stand_in "$scratch/repo/stand-ins/cmake" 'echo "flags: [${CFLAGS-}${CXXFLAGS-}${LDFLAGS-}${RCFLAGS-}]"'
expect "build.sh under a shell's compiler flags" 0 "flags: []" -- PATH="$scratch/repo/stand-ins:$PATH" \
    CFLAGS=-march=native CXXFLAGS=-march=native LDFLAGS=-s RCFLAGS=-v sh -c \
    '"$1/tools/build.sh" >/dev/null && tr "\n" " " <"$1/build/configure-win32.log"' sh "$scratch/repo"

# Processes whose environment names the folder as their temporary one or whose command names the scratch folder (as
# Unix or Windows see it), and what lies in that folder: all that end here.
leftovers() {
    local process pids=()
    for process in /proc/[0-9]*; do
        tr '\0' '\n' 2>/dev/null <"$process/environ" | grep -qxF "TMPDIR=$1" ||
            [[ "$(tr '\0' ' ' 2>/dev/null <"$process/cmdline")" == *"${scratch##*/}"* ]] || continue
        echo "left running: ${process#/proc/} $(tr '\0' ' ' <"$process/cmdline")"
        pids+=("${process#/proc/}")
    done
    ((${#pids[@]} == 0)) || kill "${pids[@]}" 2>/dev/null
    find "$1" -mindepth 1 -printf 'left in the temporary folder: %P\n' -delete
}

# A checkout path build.sh cannot take is named (one with a space it takes: see the end of this test).
mkdir -p "$scratch/semi;colon/tools"
cp "$root/tools/build.sh" "$scratch/semi;colon/tools/"
expect "build.sh in a path with a semicolon" 1 "build.sh: cannot build in $scratch/semi;colon: move the checkout" -- \
    "$scratch/semi;colon/tools/build.sh"

# A test program that crashes fails its ctest run at once, naming the fault, under a display and in the prefix
# set-up made; the time-out only turns a program left waiting into a failure.
launcher="$root/build/win64/tests/own_desktop.exe"
if [ -f "$root/build/wineprefix/system.reg" ] && [ -f "$launcher" ] &&
    command -v x86_64-w64-mingw32-gcc-posix >/dev/null; then
    mkdir "$scratch/crash"
    echo 'int main(void) { *(volatile int *)0 = 1; return 0; }' >"$scratch/crash/crash.c"
    wanted="Unhandled page fault*tests FAILED:"
    for width in x86_64 i686; do
        [ $width = i686 ] && ! "$check" >/dev/null && continue
        "$width-w64-mingw32-gcc-posix" -o "$scratch/crash/$width.exe" "$scratch/crash/crash.c"
        printf 'add_test(crash-%s "%s" "%s")\nset_tests_properties(crash-%s PROPERTIES TIMEOUT 60)\n' "$width" \
            "$root/cmake/wine-run.sh" "$scratch/crash/$width.exe" "$width" >>"$scratch/crash/CTestTestfile.cmake"
        wanted+="*- crash-$width (Failed)"
    done
    expect "a crashing test program" 8 "$wanted" -- "$root/cmake/on-display.sh" \
        ctest --test-dir "$scratch/crash" --output-on-failure
    # Wine's server keeps the display it started with; the suites after this need it gone.
    "$root/cmake/wine-wait.sh" scripts-test

    # One that never ends, run as the suite runs it under a short limit, is ended before the limit; nothing of its
    # run is left once Wine's server has ended.
    mkdir -p "$scratch/never/tmp" "$scratch/repo/build"
    printf '#include <windows.h>\nint main(void) { Sleep(INFINITE); return 0; }\n' >"$scratch/never/never.c"
    x86_64-w64-mingw32-gcc-posix -o "$scratch/never/never.exe" "$scratch/never/never.c"
    printf 'add_test(never "%s" --limit 20 "%s" "%s")\nset_tests_properties(never PROPERTIES TIMEOUT 20)\n' \
        "$root/cmake/ctest-run.sh" "$launcher" "$scratch/never/never.exe" >"$scratch/never/CTestTestfile.cmake"
    expect "a test program that never ends" 8 "never.exe*still running after 16 s: ended*- never (Failed)" -- \
        TMPDIR="$scratch/never/tmp" ctest --test-dir "$scratch/never" --output-on-failure
    # Where it was left running, the wait names it, and it is ended as the wait says.
    waited=$(timeout 90 "$root/cmake/wine-wait.sh" scripts-test 2>&1) || waited+=" (the wait ended with $?)"
    $(sed -n 's/.*end them with: \(kill [0-9 ]*\) .*/\1/p' <<<"$waited")
    left=$(leftovers "$scratch/never/tmp")
    expect "nothing left of a program ended at its limit" 0 "" -- sh -c '[ -z "$1" ] || { printf %s "$1"; exit 1; }' \
        sh "$waited$left"

    # A program of the prefix left running: run.sh's wait on Wine's server and this test's name it and how to end
    # it, within a bounded time; ended as they say, neither waits.
    "$root/cmake/wine-run.sh" "$scratch/never/never.exe" >/dev/null 2>&1 &
    ln -s "$root/build/wineprefix" "$scratch/repo/build/wineprefix"
    kept="Wine's server of $(realpath "$root/build/wineprefix") still runs after 1? s, kept by:*never.exe*end them"
    run=(timeout 90 env PATH="$scratch/repo/stand-ins:$PATH" "$scratch/repo/run.sh")
    expect "run.sh beside a program left running" 1 "run.sh: $kept" -- "${run[@]}"
    advice=$(timeout 90 "$root/cmake/wine-wait.sh" scripts-test 2>&1)
    expect "this test's wait beside a program left running" 0 "scripts-test: $kept with: kill $!" -- echo "$advice"
    $(sed -n 's/.*end them with: \(kill [0-9 ]*\) .*/\1/p' <<<"$advice")
    expect "run.sh once the program has been ended" 0 "" -- "${run[@]}"
    expect "this test's wait once the program has been ended" 0 "" -- timeout 90 "$root/cmake/wine-wait.sh" x
    kill $! 2>/dev/null
else
    echo "scripts-test: no Wine prefix, compiler or test launcher yet (tools/setup.sh and tools/build.sh make them):" \
        "programs that crash or never end not played"
fi

# Run as on a fresh clone, with no build folder and a space in its path, this test writes nothing outside its
# scratch folder.
if [ -z "${SCRIPTS_TEST_NESTED:-}" ]; then
    clone="$scratch/a clone"
    mkdir -p "$clone/tmp"
    (cd "$root" && cp -r --parents cmake run.sh tests/cmake tools/setup.sh tools/build.sh "$clone/")
    listing() { ls -A /; find "$clone"; }
    before=$(listing)
    expect "this test with no build folder, in a path with a space" 0 ", 0 failed" -- SCRIPTS_TEST_NESTED=1 \
        TMPDIR="$clone/tmp" XDG_CACHE_HOME="$clone/tmp" "$clone/tests/cmake/scripts-test.sh"
    expect "nothing written outside its scratch folder" 0 "" -- diff <(echo "$before") <(listing)
fi

echo "scripts-test: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
