#!/usr/bin/env bash
# Runs two builds of orlenta-cli over generated calendars of several sizes and seeds, with every
# option of agenda, due and list, and compares their output, messages and status byte for byte:
# a faster build must answer exactly as the one before it.
#
#   bench/compare_outputs.sh OLD_CLI NEW_CLI MAKE_CALENDAR
set -euo pipefail
old=$(realpath "$1")
new=$(realpath "$2")
make_calendar=$(realpath "$3")
tmp=$(mktemp -d /tmp/orlenta-compare-XXXXXX)
trap 'rm -rf "$tmp"' EXIT
export XDG_CONFIG_HOME=$tmp/config XDG_DATA_HOME=$tmp/xdg

commands=(
    "agenda"
    "agenda --json"
    "agenda --from 2027-02-28 --days 35"
    "agenda --from 2027-02-28 --days 35 --json"
    "agenda --from 2027-03-01 --days 1"
    "agenda --from 2025-01-01 --days 400"
    "agenda --from 2024-12-25 --days 90 --json"
    "agenda --from 9999-12-20 --days 30"
    "agenda --from 1900-01-01 --days 3"
    "due"
    "due --json"
    "due --at '2027-03-01 12:00:00'"
    "due --at '2028-06-30 23:59:59' --json"
    "due --at '2020-01-01 00:00:00'"
    "list"
    "list --json"
)

compared=0
differ=0
check() {  # data folder, label
    for c in "${commands[@]}"; do
        local so se sn ne
        set +e
        eval "ORLENTA_DATA_DIR='$1' '$old' $c" >"$tmp/old.out" 2>"$tmp/old.err"
        so=$?
        eval "ORLENTA_DATA_DIR='$1' '$new' $c" >"$tmp/new.out" 2>"$tmp/new.err"
        sn=$?
        set -e
        compared=$((compared + 1))
        if [ "$so" != "$sn" ] || ! cmp -s "$tmp/old.out" "$tmp/new.out" || ! cmp -s "$tmp/old.err" "$tmp/new.err"; then
            differ=$((differ + 1))
            echo "DIFFER: $2: $c (status $so / $sn)"
            diff "$tmp/old.out" "$tmp/new.out" | head -5 || true
            diff "$tmp/old.err" "$tmp/new.err" | head -5 || true
        fi
    done
}

for size in 0 1 100 2000 20000; do
    for seed in 1 2 3; do
        for every in 10 5 2; do
            data="$tmp/cal-$size-$seed-$every"
            mkdir -p "$data"
            "$make_calendar" "$data" "$size" --seed "$seed" --recurring-every "$every"
            check "$data" "$size events, seed $seed, one in $every recurring"
            [ "$size" = 2000 ] && [ "$every" = 5 ] || { rm -rf "$data"; continue; }
            # The same file damaged: cut short, and with bytes after its last record.
            cut="$tmp/cut" && mkdir -p "$cut" && cp "$data"/* "$cut"/
            truncate -s -100 "$cut/Evnt.est"
            check "$cut" "$size events cut short"
            printf 'x' >>"$data/Evnt.est"
            check "$data" "$size events with a byte after the last record"
            rm -rf "$data" "$cut"
        done
    done
done
# No events file at all, and an empty data folder.
mkdir -p "$tmp/empty"
check "$tmp/empty" "an empty data folder"
echo "$compared runs compared, $differ differ"
[ "$differ" = 0 ]
