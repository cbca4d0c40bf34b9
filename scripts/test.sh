#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite twice:
# once in a normal build, once under AddressSanitizer and UndefinedBehaviorSanitizer, and
# fuzzes every file reader for about a minute in between. Warnings in our own code count as
# errors here (VORLIK_WERROR), though not in a user's or a distribution's build. The normal
# stage runs with a German desktop's settings, the other two with a build server's (see below).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh" build test
jobs=$(nproc)

# The two kinds of machine the game is built on: a German desktop (Berlin time, German locale,
# a umask that lets the group write) and a build server (UTC, the C locale, umask 022). The
# normal stage runs as the first, the fuzz and sanitizer stages as the second, so every run
# covers both.
unset_locale=(-u LC_ALL -u LANGUAGE -u LC_CTYPE -u LC_NUMERIC -u LC_TIME -u LC_COLLATE
    -u LC_MONETARY -u LC_MESSAGES -u LC_PAPER -u LC_NAME -u LC_ADDRESS -u LC_TELEPHONE
    -u LC_MEASUREMENT -u LC_IDENTIFICATION)
german_desktop() {
    (umask 002 && exec env "${unset_locale[@]}" TZ=Europe/Berlin LANG=de_DE.UTF-8 "$@")
}
build_server() {
    (umask 022 && exec env "${unset_locale[@]}" TZ=UTC LANG=C.UTF-8 LC_ALL=C.UTF-8 "$@")
}

echo "== build and test (TZ=Europe/Berlin, LANG=de_DE.UTF-8, umask 002)"
german_desktop "$root/scripts/build.sh" "$root/build" -DVORLIK_WERROR=ON
german_desktop ctest --test-dir "$root/build" --output-on-failure --parallel "$jobs"

echo "== fuzz every file reader for about a minute (fuzz/README.md; TZ=UTC, LANG=C.UTF-8)"
build_server "$root/scripts/fuzz.sh" 60

echo "== build and test under ASan and UBSan (TZ=UTC, LANG=C.UTF-8, umask 022)"
build_server "$root/scripts/build.sh" "$root/build-asan" -DVORLIK_WERROR=ON -DVORLIK_SANITIZE=ON \
    -DVORLIK_BUILD_BENCH=OFF -DVORLIK_BUILD_DOCS=OFF -DCMAKE_BUILD_TYPE=Debug
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:abort_on_error=0:exitcode=23
export LSAN_OPTIONS=suppressions=$root/scripts/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
build_server ctest --test-dir "$root/build-asan" --output-on-failure --parallel "$jobs"
echo "== all tests passed"
