#!/usr/bin/env bash
# Speed and memory of vorlik-sudoku-print: booklets of 100 and 1000 pages (puzzles alone, and
# half puzzles, half solutions), and 100 and 1000 puzzles with their solutions six a sheet
# (--layout 2x3) beside the puzzle collection's printer `solo --print 2x3 --with-solutions`
# (Debian: sgt-puzzles, /usr/games/sgt-solo; run when installed) printing THE SAME 1000 puzzles,
# handed to it as game descriptions on standard input: printing against printing, in the same
# run. Each is run RUNS times; prints the best and the median wall time, the median CPU time
# (user + system) and the largest peak resident memory (from /usr/bin/time -v).
#   booklet_bench.sh [-r RUNS] [BIN_FOLDER]
# BIN_FOLDER holds vorlik-sudoku-print, Sudoku.lrf and vorlik-sudoku-cli (default build/bin).
set -euo pipefail

runs=5
while getopts "r:h" opt; do
    case $opt in
    r) runs=$OPTARG ;;
    *) sed -n '2,10p' "$0" | sed 's/^# \{0,1\}//'; exit 2 ;;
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

solo=""
for candidate in /usr/games/sgt-solo /usr/games/solo; do
    [[ -x $candidate ]] && { solo=$candidate; break; }
done

printf '%-36s %6s %8s %9s %8s %12s %8s\n' booklet pages best_s median_s cpu_s peak_rss_MiB out_KiB
median_cpu=0
# timed NAME PAGES OUTPUT INPUT COMMAND...: runs COMMAND with INPUT as standard input into
# OUTPUT and prints its row; leaves the median CPU seconds in median_cpu.
timed() {
    local name=$1 pages=$2 output=$3 input=$4
    shift 4
    local times=() cpus=() peak=0
    for ((i = 0; i < runs; i++)); do
        /usr/bin/time -v -o "$work/time" "$@" < "$input" > "$output"
        local wall rss cpu
        wall=$(sed -n 's/.*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' "$work/time" \
            | awk -F: '{ s = 0; for (k = 1; k <= NF; k++) s = s * 60 + $k; print s }')
        cpu=$(awk -F': ' '/User time|System time/ { s += $2 } END { print s }' "$work/time")
        rss=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/time")
        times+=("$wall")
        cpus+=("$cpu")
        ((rss > peak)) && peak=$rss
    done
    local sorted best median size
    sorted=$(printf '%s\n' "${times[@]}" | sort -g)
    best=$(head -n 1 <<<"$sorted")
    median=$(sed -n "$(((runs + 1) / 2))p" <<<"$sorted")
    median_cpu=$(printf '%s\n' "${cpus[@]}" | sort -g | sed -n "$(((runs + 1) / 2))p")
    size=$(($(stat -c %s "$output") / 1024))
    printf '%-36s %6d %8s %9s %8s %12.1f %8d\n' "$name" "$pages" "$best" "$median" "$median_cpu" \
        "$(awk -v k="$peak" 'BEGIN { print k / 1024 }')" "$size"
}
# measure NAME PAGES INPUT [OPTIONS...]: a booklet, its page count checked.
measure() {
    local name=$1 pages=$2 input=$3
    shift 3
    timed "$name" "$pages" "$work/heft.pdf" "$input" "$print" "$@" -o -
    local got
    got=$(pdfinfo "$work/heft.pdf" 2>/dev/null | sed -n 's/^Pages: *//p' || true)
    [[ -z $got || $got == "$pages" ]] || { echo "booklet_bench.sh: $name has $got pages, not $pages" >&2; exit 1; }
}

measure "100 puzzles" 100 "$work/100.txt" --level schwer
measure "50 puzzles + 50 solutions" 100 "$work/50.txt" --level schwer --solutions
measure "1000 puzzles" 1000 "$work/1000.txt" --level schwer
measure "500 puzzles + 500 solutions" 1000 "$work/500.txt" --level schwer --solutions
measure "100 + solutions, 2x3" 34 "$work/100.txt" --level schwer --solutions --layout 2x3
measure "1000 + solutions, 2x3" 334 "$work/1000.txt" --level schwer --solutions --layout 2x3
ours=$median_cpu
if [[ -n $solo ]]; then
    # Solo's description of a board: row by row, a digit for a given, a letter for a run of
    # empty cells (a = 1 ... z = 26), '_' between two givens that follow each other.
    awk -F '\t' '{
        out = ""; run = 0; digit = 0
        for (i = 1; i <= 81; i++) {
            c = substr($1, i, 1)
            if (c == "." || c == "0" || c == "X") { run++; continue }
            while (run > 0) { k = run > 26 ? 26 : run; out = out substr("abcdefghijklmnopqrstuvwxyz", k, 1); run -= k; digit = 0 }
            if (digit) out = out "_"
            out = out c; digit = 1
        }
        while (run > 0) { k = run > 26 ? 26 : run; out = out substr("abcdefghijklmnopqrstuvwxyz", k, 1); run -= k }
        print "3x3:" out
    }' "$work/1000.txt" > "$work/1000.solo"
    timed "solo --print 2x3 --with-solutions" 334 "$work/solo.ps" "$work/1000.solo" \
        "$solo" --print 2x3 --with-solutions
    got=$(grep -c 'showpage$' "$work/solo.ps" || true)
    [[ $got == 334 ]] || { echo "booklet_bench.sh: solo printed $got pages, not 334" >&2; exit 1; }
    echo "1000 + solutions in 2x3, the same puzzles, CPU time vorlik-sudoku-print / solo: $(awk -v a="$ours" -v b="$median_cpu" 'BEGIN { printf "%.2f", a / b }') (goal: at most 1.00)"
else
    echo "(solo of sgt-puzzles not installed: no comparison; apt-get install sgt-puzzles)"
fi
echo "($(nproc) cores; $runs runs each)"
