#!/usr/bin/env bash
# The bash completion of orlenta-cli: what it offers for a table of command lines, and that it
# offers exactly the options each command's --help lists.
#   check_completion.sh COMPLETION_FILE ORLENTA_CLI
set -uo pipefail

completion=$1 cli=$2
failures=0
# shellcheck source=/dev/null
source "$completion"

# The completions offered for a command line whose last word is being typed, sorted, joined by
# "|" so that a completion holding a space shows as one.
offered() {
    COMP_WORDS=(orlenta-cli "$@")
    COMP_CWORD=$#
    COMPREPLY=()
    _orlenta_cli
    [ ${#COMPREPLY[@]} -eq 0 ] || printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort | paste -sd'|'
}

expect() {
    local want=$1
    shift
    local got
    got=$(offered "$@")
    if [ "$got" != "$want" ]; then
        echo "FAIL: orlenta-cli $* -> \"$got\", expected \"$want\"" >&2
        failures=$((failures + 1))
    fi
}

dirs=$(mktemp -d)
trap 'rm -rf "$dirs"' EXIT
mkdir "$dirs/cal-home" "$dirs/cal work"
touch "$dirs/calendar.txt"

expect "add|agenda|backup|delete|due|edit|export|export-ics|import|import-holidays|import-ics|import-older|list|restore|skip|sync|types" ""
expect "add|agenda" a
expect "--create|--data-dir|--help|--version" -
expect "add|agenda" --data-dir /tmp --create a
expect "add|agenda" --data-dir /tmp a
expect "--help|--json" --data-dir /tmp list -
expect "$dirs/cal work|$dirs/cal-home" --data-dir "$dirs/cal"
expect "--from" agenda --fr
expect "" agenda --days ""
expect "--at" due --a
expect "--weekday|--weekly" add --wee
expect "Sat|Sun" add --weekday S
expect "Mon,Thu|Mon,Tue" add --weekly 1 --days Mon,T
expect "Fri" add --weekly 1 --days F
expect "" add --name ""
expect "" add --sound ""
expect "--all-day" add --al
expect "--date" skip --d
expect "--date|--duration" edit --d
expect "--help" delete -
expect "" frobnicate -
expect "--help|--yes" restore -
expect "--no-events|--no-types" import --no-
expect "import|import-holidays|import-ics|import-older" imp
expect "--help|--type" import-ics -
expect "$dirs/calendar.txt" export-ics "$dirs/calendar."
expect "$dirs/calendar.txt" restore "$dirs/calendar."
expect "$dirs/cal work|$dirs/cal-home" import-older "$dirs/cal"
expect "$dirs/calendar.txt" sync --password-file "$dirs/calendar."

# Each command's options, as the program lists them.
for command in list agenda due types add delete backup restore export import import-holidays import-older export-ics \
    import-ics sync; do
    want=$("$cli" "$command" --help | grep -o -- '--[a-z][a-z-]*' | LC_ALL=C sort -u | paste -sd'|')
    got=$(offered "$command" -)
    if [ "$got" != "$want" ]; then
        echo "FAIL: $command offers \"$got\" but its --help lists \"$want\"" >&2
        failures=$((failures + 1))
    fi
done
want=$("$cli" --help | sed -n '/^Options:/,/^$/p' | grep -o -- '--[a-z][a-z-]*' | LC_ALL=C sort -u | paste -sd'|')
got=$(offered -)
[ "$got" = "$want" ] || { echo "FAIL: offers \"$got\" before the command, --help lists \"$want\"" >&2; failures=$((failures + 1)); }
want=$("$cli" --help | sed -n '/^Subcommands:/,$p' | awk 'NR > 1 && NF { print $1 }' | LC_ALL=C sort | paste -sd'|')
got=$(offered "")
[ "$got" = "$want" ] || { echo "FAIL: offers the commands \"$got\", --help lists \"$want\"" >&2; failures=$((failures + 1)); }

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "all checks passed"
