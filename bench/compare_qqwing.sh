#!/usr/bin/env bash
# Puzzles per second: vorlik-sudoku-cli against qqwing (Debian package), level by level.
#   compare_qqwing.sh [-n COUNT] [-q QQWING_COUNT] [-r RUNS] [-m MIN_RATIO] [path/to/vorlik-sudoku-cli]
# COUNT puzzles per level for our tool (default 20000), QQWING_COUNT for qqwing (default 200;
# qqwing is much slower). leicht is set against easy, mittel against intermediate, schwer and
# sehr schwer both against expert. Every figure is the median of RUNS runs (default 5), each
# timed in CPU time (user + system) so that other load on the machine counts less. Exits 1 when
# a level is not at least MIN_RATIO (default 1) times as fast as qqwing.
set -euo pipefail

count=20000
qcount=200
runs=5
minratio=1
while getopts "n:q:r:m:h" opt; do
    case $opt in
    n) count=$OPTARG ;;
    q) qcount=$OPTARG ;;
    r) runs=$OPTARG ;;
    m) minratio=$OPTARG ;;
    *) sed -n '2,8p' "$0" | sed 's/^# \{0,1\}//'; exit 2 ;;
    esac
done
shift $((OPTIND - 1))
root=$(cd "$(dirname "$0")/.." && pwd)
cli=${1:-${VORLIK_CLI:-$root/build/bin/vorlik-sudoku-cli}}
[[ -x $cli ]] || { echo "compare_qqwing.sh: no vorlik-sudoku-cli at $cli (build it or pass its path)" >&2; exit 1; }
command -v qqwing >/dev/null || { echo "compare_qqwing.sh: qqwing is not installed (apt-get install qqwing)" >&2; exit 1; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Runs a command once with its output in a file, checks that it printed the expected number of
# lines, prints puzzles per CPU second.
rate_once() {
    local expected=$1
    shift
    local cpu lines
    cpu=$( { TIMEFORMAT='%3U %3S'; time "$@" > "$scratch/out"; } 2>&1 | awk '{ print $1 + $2 }')
    lines=$(wc -l < "$scratch/out")
    if ((lines != expected)); then
        echo "compare_qqwing.sh: $* printed $lines lines, expected $expected" >&2
        exit 1
    fi
    awk -v n="$expected" -v s="$cpu" 'BEGIN { printf "%.1f", (s > 0 ? n / s : 0) }'
}

# The median of `runs` rates.
rate() {
    local i
    for ((i = 0; i < runs; i++)); do
        rate_once "$@"
        echo
    done | sort -g | awk '{ v[NR] = $1 } END { printf "%.1f", (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'
}

declare -A qrate
for difficulty in easy intermediate expert; do
    qrate[$difficulty]=$(rate "$qcount" qqwing --generate "$qcount" --difficulty "$difficulty" --one-line)
done

echo "puzzles per CPU second, median of $runs runs ($count puzzles per run for us, $qcount for qqwing)"
printf '%-12s %12s   %-13s %12s %9s\n' "level" "ours/s" "qqwing" "qqwing/s" "ratio"
status=0
for pair in leicht:easy mittel:intermediate schwer:expert sehr-schwer:expert; do
    level=${pair%%:*}
    difficulty=${pair#*:}
    ours=$(rate "$count" "$cli" generate --level "$level" --seed 1 --count "$count")
    theirs=${qrate[$difficulty]}
    ratio=$(awk -v a="$ours" -v b="$theirs" 'BEGIN { printf "%.1f", a / b }')
    printf '%-12s %12s   %-13s %12s %8sx\n' "$level" "$ours" "$difficulty" "$theirs" "$ratio"
    awk -v r="$ratio" -v m="$minratio" 'BEGIN { exit !(r >= m) }' || status=1
done
((status == 0)) || echo "compare_qqwing.sh: less than ${minratio}x qqwing at some level" >&2
exit $status
