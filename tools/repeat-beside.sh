#!/usr/bin/env bash
# Repeats the GUI tests that follow the pointer, the mouse and the wheel hook hundreds of times beside another
# program of the same Wine prefix whose shown window lies under the pointer, with every core kept busy, and counts
# the repeats that failed or were skipped, for each build. A tool for proving the suite does not depend on what
# other programs do; it is not part of the suite.
#
#   tools/repeat-beside.sh [--repeat N] [--no-load] [--direct] [win32] [win64]
#
# The tests run as ctest runs them (its command for gui_tests), or with --direct straight through
# cmake/wine-run.sh on the neighbour's own display. Both builds by default, the 32-bit one only where it can run.
set -uo pipefail
cd "$(dirname "$0")/.."

repeat=300
load=yes
direct=no
presets=()
while (($#)); do
    case "$1" in
    --repeat) repeat=${2:-}; shift ;;
    --no-load) load=no ;;
    --direct) direct=yes ;;
    win32 | win64) presets+=("$1") ;;
    *) echo "repeat-beside: unknown argument $1" >&2; exit 2 ;;
    esac
    shift
done
if ! [[ "$repeat" =~ ^[1-9][0-9]{0,4}$ ]]; then
    echo "repeat-beside: --repeat takes a whole number from 1 to 99999, not '$repeat'" >&2
    exit 2
fi
if ((${#presets[@]} == 0)); then
    presets=(win64)
    cmake/check-32bit.sh >/dev/null && presets=(win32 win64)
fi
tests='CWindowDragTab.*:CWindowMouseTest.*:CWindowHookTest.*'
# The neighbour shows the GUI tests' shared host window at the screen's top left, where those tests put the pointer,
# and keeps painting in it.
neighbourTests='CWindowPaintTest.*:CControlRootInAWindow.*'

work=$(mktemp -d "${TMPDIR:-/tmp}/repeat-beside.XXXXXX") || exit 1
pids=()
finish() {
    local pid
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null
    done
    wait 2>/dev/null
    rm -rf "$work"
}
trap finish EXIT
trap 'exit 130' INT TERM

# A display of the tool's own; Xvfb picks a free number and writes it to the pipe.
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
pids+=($!)
read -r -t 30 number <"$work/display" || { echo "repeat-beside: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$number"

if [ "$load" = yes ]; then
    for _ in $(seq "$(nproc)"); do
        yes >/dev/null &
        pids+=($!)
    done
fi

# The command ctest runs for a test of the preset, one word a line.
ctest_command() {
    ctest --test-dir "build/$1" -R "^$2\$" --show-only=json-v1 |
        awk '/"command" : *$/ { inside = 1; next }
             inside && /^ *\[$/ { next }
             inside && /\]/ { exit }
             inside { sub(/^ *"/, ""); sub(/",? *$/, ""); print }'
}

status=0
for preset in "${presets[@]}"; do
    program="build/$preset/tests/gui_tests.exe"
    [ -f "$program" ] || { echo "repeat-beside: $program is not built (tools/build.sh builds it)" >&2; exit 1; }
    cmake/wine-run.sh "$program" --gtest_filter="$neighbourTests" --gtest_repeat=-1 >"$work/neighbour.log" 2>&1 &
    neighbour=$!
    pids+=($neighbour)
    # Under way once it has passed its first test: the host window is shown by then.
    for _ in $(seq 600); do
        grep -q '^\[       OK \]' "$work/neighbour.log" && break
        kill -0 "$neighbour" 2>/dev/null || break
        sleep 0.1
    done
    grep -q '^\[       OK \]' "$work/neighbour.log" ||
        { echo "repeat-beside: the neighbour did not start:" >&2; cat "$work/neighbour.log" >&2; exit 1; }

    # The repeats get a limit of their own, ten seconds a repeat, in place of ctest's for one run; past it they are
    # ended, as ctest's runner ends a program, and the exit status says so.
    limit=$((300 + 10 * repeat))
    if [ "$direct" = yes ]; then
        command=(timeout "$limit" cmake/wine-run.sh "$PWD/$program")
    else
        mapfile -t command < <(ctest_command "$preset" gui_tests)
        for word in "${!command[@]}"; do
            [ "${command[$word]}" != --limit ] || command[word + 1]=$limit
        done
    fi
    started=$(date +%s)
    log="build/repeat-beside-$preset.log"
    "${command[@]}" --gtest_filter="$tests" --gtest_repeat="$repeat" 2>&1 | tr -d '\r' >"$log"
    code=${PIPESTATUS[0]}
    seconds=$(($(date +%s) - started))
    kill "$neighbour" 2>/dev/null
    wait "$neighbour" 2>/dev/null

    # gtest writes "[  FAILED  ] Suite.name (N ms)" once for each failing run of a test, likewise for skips.
    failures=$(grep -cE '^\[  FAILED  \] [^ ]+ \([0-9]+ ms\)$' "$log")
    skips=$(grep -cE '^\[  SKIPPED \] [^ ]+ \([0-9]+ ms\)$' "$log")
    runs=$(grep -cE '^\[       OK \] [^ ]+ \([0-9]+ ms\)$' "$log")
    how="as ctest runs it"
    [ "$direct" = no ] || how="straight through wine-run.sh beside the neighbour"
    ((code != 124)) || how+=", ended at its limit of $limit s"
    echo "$preset: $repeat repeats in ${seconds}s (load: $load, $how, exit $code):" \
        "$((runs + failures + skips)) test runs, $failures failed, $skips skipped"
    grep -E '^\[  (FAILED  |SKIPPED )\] [^ ]+ \([0-9]+ ms\)$' "$log" | awk '{ print $2, $4 }' | sort | uniq -c
    if ((failures + skips > 0)) || [ "$code" -ne 0 ]; then
        status=1
        grep -m 5 -B 2 -A 4 'Failure$' "$log" | sed 's/^/    /'
        echo "  (the whole output: $log)"
    fi
done
exit $status
