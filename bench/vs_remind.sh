#!/usr/bin/env bash
# orlenta-cli and remind(1) side by side, as whole processes, on one generated calendar written
# for each program: for every size the median time and peak memory of each workload, and the
# ratio of ours to remind's. Ratios are the result; the absolute times depend on the machine.
#
#   bench/vs_remind.sh ORLENTA_CLI MAKE_CALENDAR MEASURE_RUNS [SIZE...]
#
# MEASURE_RUNS is the launcher built beside them (orlenta_measure_runs); the sizes default to
# 1000 10000 100000 1000000.
#
# Runs: 31 at 1k, 15 at 10k, 5 at 100k (remind's calendar 3 there), 3 at 1M; remind's calendar at
# 1M takes minutes a run and is run once. Its figures at 1M are kept beside the calendars
# (build-bench/vs-remind) and reused while the remind file they were taken on is unchanged;
# VS_REMIND_FRESH=1 measures them anew. Every other figure is measured in the run that prints it.
set -euo pipefail
cli=$(realpath "$1")
make_calendar=$(realpath "$2")
measure=$(realpath "$3")
shift 3
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(1000 10000 100000 1000000)
work=${VS_REMIND_DIR:-$(dirname "$(dirname "$cli")")/vs-remind}
seed=${VS_REMIND_SEED:-1}
# A Sunday, so that remind's five-week calendar and the 35 days of the agenda are the same days.
from=2027-02-28
mkdir -p "$work"
export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/xdg

runs_for() {
    case $1 in
        1000) echo 31 ;;
        10000) echo 15 ;;
        100000) echo 5 ;;
        *) echo 3 ;;
    esac
}

# The figures of remind on this remind file, measured or taken from the store of earlier runs.
remind_figures() {
    local name=$1 runs=$2 file=$3
    shift 3
    local key
    key=$(sha1sum "$file" | cut -c1-16)
    local store="$work/remind-$name-$key-$runs"
    if [ "$runs" != 1 ] || [ "${VS_REMIND_FRESH:-0}" = 1 ] || [ ! -s "$store" ] || [ ! -s "$store.out" ]; then
        "$measure" "$runs" "$store.out" "$@" >"$store"
    fi
    cp "$store.out" "$work/remind-$name.out"
    cat "$store"
}

# The occurrences of both calendars as "day time name" lines, sorted, for comparing.
agenda_occurrences() { awk 'NR > 1 {print $1, $2, $(NF-1), $NF}' "$1" | sort; }
remind_occurrences() {
    awk '{m = $5; printf "%s %02d:%02d", $1, int(m / 60), m % 60; for (i = 6; i <= NF; ++i) printf " %s", $i; print ""}' "$1" |
        tr / - | sort
}

ms() { awk -v t="$1" 'BEGIN {printf(t < 1000 ? "%.1f ms" : "%.2f s", t < 1000 ? t : t / 1000)}'; }
mb() { awk -v k="$1" 'BEGIN {printf "%.1f MB", k / 1024}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.4f", a / b}'; }

table="$work/table.md"
printf '| workload | size | orlenta-cli | remind | ratio (time) | peak memory ours / remind |\n|---|---|---|---|---|---|\n' >"$table"

row() {  # workload size ours_ms ours_kb remind_ms remind_kb
    printf '| %s | %s | %s / %s | %s / %s | %s | %s |\n' "$1" "$2" "$(ms "$3")" "$(mb "$4")" "$(ms "$5")" "$(mb "$6")" \
        "$(ratio "$3" "$5")" "$(ratio "$4" "$6")" | tee -a "$table"
}

for size in "${sizes[@]}"; do
    runs=$(runs_for "$size")
    data="$work/cal-$size-$seed"
    rm -rf "$data"
    mkdir -p "$data"
    "$make_calendar" "$data" "$size" --seed "$seed" --recurring-every 5 --remind "$work/cal-$size-$seed.rem"
    export ORLENTA_DATA_DIR=$data
    rem="$work/cal-$size-$seed.rem"
    bytes=$(stat -c %s "$data/Evnt.est")
    echo "== $size events (events file $(mb $((bytes / 1024)))), $runs runs each"

    read -r a_ms a_kb < <("$measure" "$runs" "$work/ours-agenda.out" "$cli" agenda --from "$from" --days 35)
    read -r j_ms j_kb < <("$measure" "$runs" "$work/ours-json.out" "$cli" agenda --from "$from" --days 35 --json)
    read -r d_ms d_kb < <("$measure" "$runs" "$work/ours-due.out" "$cli" due)
    read -r l_ms l_kb < <("$measure" "$runs" "$work/ours-list.out" "$cli" list)

    remind_runs=$runs
    if [ "$size" -ge 1000000 ]; then
        remind_runs=1
        echo "   remind's 35-day calendar at this size is run once (it takes minutes; kept from an earlier run" \
            "of this calendar unless VS_REMIND_FRESH=1)"
    elif [ "$size" -ge 100000 ]; then
        remind_runs=3
    fi
    read -r ra_ms ra_kb < <(remind_figures "s5-$size" "$remind_runs" "$rem" remind -s+5 -b2 "$rem" "$from")
    read -r rn_ms rn_kb < <(remind_figures "n-$size" "$runs" "$rem" remind -n "$rem")

    ours_count=$(($(wc -l <"$work/ours-agenda.out") - 1))
    [ "$ours_count" -ge 0 ] || ours_count=0
    if cmp -s <(agenda_occurrences "$work/ours-agenda.out") <(remind_occurrences "$work/remind-s5-$size.out"); then
        echo "   35 days from $from: $ours_count occurrences, the same day, time and name in both"
    else
        echo "   35 days from $from: the occurrences DIFFER (ours $ours_count, remind's" \
            "$(wc -l <"$work/remind-s5-$size.out"))"
    fi
    json_count=$(wc -l <"$work/ours-json.out")
    [ "$json_count" = "$ours_count" ] || echo "   --json gave $json_count lines for $ours_count rows"

    row 'agenda 35 days (`remind -s+5`)' "$size" "$a_ms" "$a_kb" "$ra_ms" "$ra_kb"
    row 'agenda 35 days --json (`remind -s+5`)' "$size" "$j_ms" "$j_kb" "$ra_ms" "$ra_kb"
    row 'due (`remind -n`)' "$size" "$d_ms" "$d_kb" "$rn_ms" "$rn_kb"
    row 'list (`remind -n`)' "$size" "$l_ms" "$l_kb" "$rn_ms" "$rn_kb"
    echo "   --json / plain: $(ratio "$j_ms" "$a_ms"); events file $(mb $((bytes / 1024)))," \
        "twice it plus 4 MB: $(mb $((2 * bytes / 1024 + 4096)))"
    rm -rf "$data"
done
echo
echo "The table (also in $table):"
cat "$table"
