#!/usr/bin/env bash
# Configures (once) and builds both trees: the 32-bit deliverables and their tests into dist/win32 and build/win32,
# the 64-bit ones into dist/win64 and build/win64. Arguments name the targets to build in both instead of all.
set -euo pipefail
cd "$(dirname "$0")/.."
# CMake takes a semicolon as a list's separator and a quote or backslash as its own, and Wine's drive Z: a backslash
# as a folder's end: a checkout whose path holds one cannot be built, which is said here rather than deep inside.
if [[ "$PWD" == *[\;\"\\$'\n']* ]]; then
    echo "build.sh: cannot build in $PWD: move the checkout to a path without a semicolon, double quote, backslash" \
        "or line break" >&2
    exit 1
fi

for preset in win32 win64; do
    if [ ! -f "build/$preset/CMakeCache.txt" ]; then
        mkdir -p build
        # The flags a shell exports for its own builds (-march=native, say) must not reach the deliverables, which
        # CMake would take them into when it configures.
        env -u CFLAGS -u CXXFLAGS -u LDFLAGS -u RCFLAGS cmake --preset "$preset" >"build/configure-$preset.log" 2>&1 ||
            { cat "build/configure-$preset.log"; exit 1; }
    fi
    if (($#)); then
        cmake --build --preset "$preset" --target "$@" -- --quiet
    else
        cmake --build --preset "$preset" -- --quiet
    fi
done
