#!/usr/bin/env bash
# Speed and memory of vorlik-sudoku-print: booklets of 100 and 1000 pages (puzzles alone, and
# half puzzles, half solutions), and 100 and 1000 puzzles with their solutions six a sheet
# (--layout 2x3) beside the puzzle collection's printer `solo --print 2x3 --with-solutions`
# (Debian: sgt-puzzles, /usr/games/sgt-solo; run when installed) printing THE SAME 1000 puzzles,
# handed to it as game descriptions on standard input: printing against printing, in the same
# run. Each is run RUNS times; prints the best and the median wall time, the median CPU time
# (user + system, to the millisecond: the shell's `time`, where /usr/bin/time gives only
# hundredths of a second on runs of a tenth) and the peak resident memory of one more run (from
# /usr/bin/time -v). The ratio to solo comes from RUNS runs of each taken in turn, ours then
# solo, so that a change in the machine's load falls on both; with valgrind installed, a line of
# instructions counted by callgrind (one run each) follows, a figure that does not depend on the
# load at all.
#   booklet_bench.sh [-r RUNS] [BIN_FOLDER]
# BIN_FOLDER holds vorlik-sudoku-print, Sudoku.lrf and vorlik-sudoku-cli (default build/bin).
set -euo pipefail

runs=5
while getopts "r:h" opt; do
    case $opt in
    r) runs=$OPTARG ;;
    *) sed -n '2,15p' "$0" | sed 's/^# \{0,1\}//'; exit 2 ;;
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
# cpu_run OUTPUT INPUT COMMAND...: runs COMMAND once with INPUT as standard input into OUTPUT;
# leaves its wall and CPU seconds (user + system) in run_wall and run_cpu.
cpu_run() {
    local output=$1 input=$2
    shift 2
    local TIMEFORMAT='%3R %3U %3S' wall user system
    { time "$@" < "$input" > "$output" 2> "$work/stderr"; } 2> "$work/cpu" \
        || { cat "$work/stderr" >&2; exit 1; }
    read -r wall user system < "$work/cpu"
    run_wall=$wall
    run_cpu=$(awk -v u="$user" -v s="$system" 'BEGIN { printf "%.3f", u + s }')
}
# median VALUES...: the middle one (of an even count, the lower middle one).
median() {
    printf '%s\n' "$@" | sort -g | sed -n "$((($# + 1) / 2))p"
}
# timed NAME PAGES OUTPUT INPUT COMMAND...: runs COMMAND with INPUT as standard input into
# OUTPUT and prints its row; leaves the median CPU seconds in median_cpu.
timed() {
    local name=$1 pages=$2 output=$3 input=$4
    shift 4
    local times=() cpus=()
    for ((i = 0; i < runs; i++)); do
        cpu_run "$output" "$input" "$@"
        times+=("$run_wall")
        cpus+=("$run_cpu")
    done
    /usr/bin/time -v -o "$work/time" "$@" < "$input" > "$output"
    local peak best median size
    peak=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/time")
    best=$(printf '%s\n' "${times[@]}" | sort -g | head -n 1)
    median=$(median "${times[@]}")
    median_cpu=$(median "${cpus[@]}")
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
    ours_command=("$print" --level schwer --solutions --layout 2x3 -o -)
    solo_command=("$solo" --print 2x3 --with-solutions)
    timed "solo --print 2x3 --with-solutions" 334 "$work/solo.ps" "$work/1000.solo" \
        "${solo_command[@]}"
    got=$(grep -c 'showpage$' "$work/solo.ps" || true)
    [[ $got == 334 ]] || { echo "booklet_bench.sh: solo printed $got pages, not 334" >&2; exit 1; }
    # The same work in turn, ours then solo, RUNS times: the ratio of the median CPU times.
    ours_cpus=() solo_cpus=()
    for ((i = 0; i < runs; i++)); do
        cpu_run "$work/heft.pdf" "$work/1000.txt" "${ours_command[@]}"
        ours_cpus+=("$run_cpu")
        cpu_run "$work/solo.ps" "$work/1000.solo" "${solo_command[@]}"
        solo_cpus+=("$run_cpu")
    done
    ours=$(median "${ours_cpus[@]}")
    theirs=$(median "${solo_cpus[@]}")
    echo "1000 + solutions in 2x3, the same puzzles, $runs runs of each in turn, median CPU ${ours} s / ${theirs} s:"
    echo "1000 + solutions in 2x3, the same puzzles, CPU time vorlik-sudoku-print / solo: $(awk -v a="$ours" -v b="$theirs" 'BEGIN { printf "%.2f", a / b }') (goal: at most 1.00)"
    if command -v valgrind > /dev/null; then
        # instructions COMMAND...: the instructions callgrind counts for one run of the booklet.
        instructions() {
            local input=$1
            shift
            valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" < "$input" \
                2>&1 > /dev/null | sed -n 's/.*Collected : //p'
        }
        ours_ir=$(instructions "$work/1000.txt" "${ours_command[@]}")
        solo_ir=$(instructions "$work/1000.solo" "${solo_command[@]}")
        echo "1000 + solutions in 2x3, the same puzzles, instructions (callgrind) vorlik-sudoku-print / solo: $(awk -v a="$ours_ir" -v b="$solo_ir" 'BEGIN { printf "%.2f (%.0f M / %.0f M)", a / b, a / 1e6, b / 1e6 }')"
    fi
else
    echo "(solo of sgt-puzzles not installed: no comparison; apt-get install sgt-puzzles)"
fi
echo "($(nproc) cores; $runs runs each)"
