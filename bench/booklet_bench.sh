#!/usr/bin/env bash
# Speed and memory of vorlik-sudoku-print: booklets of 100 and 1000 pages (puzzles alone, and
# half puzzles, half solutions), each run RUNS times; prints the best and the median wall time
# and the largest peak resident memory (from /usr/bin/time -v).
#   booklet_bench.sh [-r RUNS] [BIN_FOLDER]
# BIN_FOLDER holds vorlik-sudoku-print, Sudoku.lrf and vorlik-sudoku-cli (default build/bin).
set -euo pipefail

runs=5
while getopts "r:h" opt; do
    case $opt in
    r) runs=$OPTARG ;;
    *) sed -n '2,6p' "$0" | sed 's/^# \{0,1\}//'; exit 2 ;;
    esac
done
shift $((OPTIND - 1))
root=$(cd "$(dirname "$0")/.." && pwd)
bin=${1:-$root/build/bin}
print=$bin/vorlik-sudoku-print
cli=$bin/vorlik-sudoku-cli
for program in "$print" "$cli" /usr/bin/time; do
    [[ -x $program ]] || { echo "booklet_bench.sh: missing $program (build it, or apt-get install time)" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$cli" generate --level schwer --count 1000 --seed 13 > "$work/1000.txt"
head -n 100 "$work/1000.txt" > "$work/100.txt"
head -n 50 "$work/1000.txt" > "$work/50.txt"
head -n 500 "$work/1000.txt" > "$work/500.txt"

printf '%-28s %6s %10s %10s %12s %10s\n' booklet pages best_s median_s peak_rss_MiB pdf_KiB
# measure NAME PAGES INPUT [OPTIONS...]
measure() {
    local name=$1 pages=$2 input=$3
    shift 3
    local times=() peak=0
    for ((i = 0; i < runs; i++)); do
        /usr/bin/time -v -o "$work/time" "$print" "$@" -o "$work/heft.pdf" < "$input"
        local wall rss
        wall=$(sed -n 's/.*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' "$work/time" \
            | awk -F: '{ s = 0; for (k = 1; k <= NF; k++) s = s * 60 + $k; print s }')
        rss=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/time")
        times+=("$wall")
        ((rss > peak)) && peak=$rss
    done
    local got
    got=$(pdfinfo "$work/heft.pdf" 2>/dev/null | sed -n 's/^Pages: *//p' || true)
    [[ -z $got || $got == "$pages" ]] || { echo "booklet_bench.sh: $name has $got pages, not $pages" >&2; exit 1; }
    local sorted best median size
    sorted=$(printf '%s\n' "${times[@]}" | sort -g)
    best=$(head -n 1 <<<"$sorted")
    median=$(sed -n "$(((runs + 1) / 2))p" <<<"$sorted")
    size=$(($(stat -c %s "$work/heft.pdf") / 1024))
    printf '%-28s %6d %10s %10s %12.1f %10d\n' "$name" "$pages" "$best" "$median" \
        "$(awk -v k="$peak" 'BEGIN { print k / 1024 }')" "$size"
}

measure "100 puzzles" 100 "$work/100.txt" --level schwer
measure "50 puzzles + 50 solutions" 100 "$work/50.txt" --level schwer --solutions
measure "1000 puzzles" 1000 "$work/1000.txt" --level schwer
measure "500 puzzles + 500 solutions" 1000 "$work/500.txt" --level schwer --solutions
echo "($(nproc) cores; $runs runs each)"
