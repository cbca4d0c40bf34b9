#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite twice:
# once in a normal build, once under AddressSanitizer and UndefinedBehaviorSanitizer, and
# fuzzes every file reader for about a minute in between. Warnings in our own code count as
# errors here (VORLIK_WERROR), though not in a user's or a distribution's build.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh" build test
jobs=$(nproc)

echo "== build and test"
"$root/scripts/build.sh" "$root/build" -DVORLIK_WERROR=ON
ctest --test-dir "$root/build" --output-on-failure --parallel "$jobs"

echo "== fuzz every file reader for about a minute (fuzz/README.md)"
"$root/scripts/fuzz.sh" 60

echo "== build and test under ASan and UBSan"
"$root/scripts/build.sh" "$root/build-asan" -DVORLIK_WERROR=ON -DVORLIK_SANITIZE=ON \
    -DVORLIK_BUILD_BENCH=OFF -DVORLIK_BUILD_DOCS=OFF -DCMAKE_BUILD_TYPE=Debug
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:abort_on_error=0:exitcode=23
export LSAN_OPTIONS=suppressions=$root/scripts/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
ctest --test-dir "$root/build-asan" --output-on-failure --parallel "$jobs"
echo "== all tests passed"
