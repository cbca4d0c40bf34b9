#!/usr/bin/env bash
# Puzzles per second: vorlik-sudoku-cli against qqwing (Debian package), level by level.
#   compare_qqwing.sh [-n COUNT] [-q QQWING_COUNT] [path/to/vorlik-sudoku-cli]
# COUNT puzzles per level for our tool (default 2000), QQWING_COUNT for qqwing (default 200;
# qqwing is much slower). leicht is set against easy, mittel against intermediate, schwer and
# sehr schwer both against expert (qqwing's expert run is timed once).
set -euo pipefail

count=2000
qcount=200
while getopts "n:q:h" opt; do
    case $opt in
    n) count=$OPTARG ;;
    q) qcount=$OPTARG ;;
    *) sed -n '2,6p' "$0" | sed 's/^# \{0,1\}//'; exit 2 ;;
    esac
done
shift $((OPTIND - 1))
root=$(cd "$(dirname "$0")/.." && pwd)
cli=${1:-${VORLIK_CLI:-$root/build/bin/vorlik-sudoku-cli}}
[[ -x $cli ]] || { echo "compare_qqwing.sh: no vorlik-sudoku-cli at $cli (build it or pass its path)" >&2; exit 1; }
command -v qqwing >/dev/null || { echo "compare_qqwing.sh: qqwing is not installed (apt-get install qqwing)" >&2; exit 1; }

# Runs a command, checks that it printed the expected number of lines, prints puzzles per second.
rate() {
    local expected=$1
    shift
    local start end lines
    start=$(date +%s%N)
    lines=$("$@" | wc -l)
    end=$(date +%s%N)
    if ((lines != expected)); then
        echo "compare_qqwing.sh: $* printed $lines lines, expected $expected" >&2
        exit 1
    fi
    awk -v n="$expected" -v ns=$((end - start)) 'BEGIN { printf "%.1f", n / (ns / 1e9) }'
}

declare -A qrate
for difficulty in easy intermediate expert; do
    qrate[$difficulty]=$(rate "$qcount" qqwing --generate "$qcount" --difficulty "$difficulty" --one-line)
done

printf '%-12s %12s   %-13s %12s %9s\n' "level" "ours/s" "qqwing" "qqwing/s" "ratio"
status=0
for pair in leicht:easy mittel:intermediate schwer:expert sehr-schwer:expert; do
    level=${pair%%:*}
    difficulty=${pair#*:}
    ours=$(rate "$count" "$cli" generate --level "$level" --seed 1 --count "$count")
    theirs=${qrate[$difficulty]}
    ratio=$(awk -v a="$ours" -v b="$theirs" 'BEGIN { printf "%.1f", a / b }')
    printf '%-12s %12s   %-13s %12s %8sx\n' "$level" "$ours" "$difficulty" "$theirs" "$ratio"
    awk -v r="$ratio" 'BEGIN { exit !(r > 1) }' || status=1
done
((status == 0)) || echo "compare_qqwing.sh: slower than qqwing at some level" >&2
exit $status
