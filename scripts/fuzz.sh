#!/usr/bin/env bash
# Builds every fuzz target (fuzz/*_fuzz.cpp) with clang-14, libFuzzer, ASan and UBSan in
# build-fuzz/ and runs each on its seed corpus fuzz/corpus/<target>/ for a share of the time:
#   scripts/fuzz.sh [seconds in total, default 60] [target...]
# Fails on the first crash, sanitizer report, leak, hang (over 10 s for one input) or memory
# blow-up. The failing input is written into fuzz/corpus/<target>/ (crash-*, leak-*,
# timeout-*, oom-*): mend the fault and commit the file, so that every later run replays it.
# Inputs that merely reach new code are kept in build-fuzz/corpus/<target>/, outside the
# repository.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
total=${1:-60}
shift || true
build=${VORLIK_FUZZ_BUILD:-$root/build-fuzz}

CC=clang-14 CXX=clang++-14 cmake -S "$root/fuzz" -B "$build" -G Ninja \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --parallel "$(nproc)"

if (($#)); then
    targets=("$@")
else
    targets=()
    for source in "$root"/fuzz/*_fuzz.cpp; do
        targets+=("$(basename "$source" .cpp)")
    done
fi
seconds=$((total / ${#targets[@]}))
((seconds >= 5)) || seconds=5

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/scripts/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
export QT_QPA_PLATFORM=offscreen
for target in "${targets[@]}"; do
    seeds=$root/fuzz/corpus/$target
    found=$build/corpus/$target
    mkdir -p "$seeds" "$found"
    options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536
        -print_final_stats=1 -artifact_prefix="$seeds/")
    [[ -f $root/fuzz/$target.dict ]] && options+=(-dict="$root/fuzz/$target.dict")
    log=$build/$target.log
    echo "== fuzz $target for ${seconds} s"
    if ! "$build/$target" "${options[@]}" "$found" "$seeds" >"$log" 2>&1; then
        tail -n 60 "$log"
        echo "fuzz: $target failed; the input is in $seeds (see $log)" >&2
        exit 1
    fi
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    rss=$(sed -n 's/^stat::peak_rss_mb: *//p' "$log")
    corpus=$(($(find "$found" -type f | wc -l) + $(find "$seeds" -type f | wc -l)))
    echo "$target: $runs inputs run in $seconds s, corpus $corpus inputs" \
        "($(find "$seeds" -type f | wc -l) seeds), peak memory $rss MB"
done
