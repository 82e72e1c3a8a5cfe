#!/usr/bin/env bash
# Keeps the documentation's command-line sessions true: every ```console block of the given
# Markdown files is a session, each "$ " line a command and the lines under it, up to the next
# command or the block's end, exactly what it prints (standard output and error together). The
# commands run in one shell per block, in order, so that "echo $?" reads the command before it,
# with the built miarowid-cli first on PATH. Blocks of other kinds (```sh) are not run.
#   docs_examples.sh MIAROWID_CLI FILE.md...
set -uo pipefail

cli="$1"
shift
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
ln -s "$cli" "$work/miarowid-cli"
export PATH="$work:$PATH"

failures=0
sessions=0
checked=0

# Runs one block: its commands in $work/cmd.N, their expected output in $work/want.N.
run_block() {
    local file="$1" line="$2" count="$3" i script
    script="$work/block.sh"
    {
        echo 'last=0'
        for ((i = 0; i < count; i++)); do
            echo "( exit \$last ); { $(cat "$work/cmd.$i"); } >\"$work/got.$i\" 2>&1 </dev/null; last=\$?"
        done
    } >"$script"
    (cd "$work" && bash "$script")
    for ((i = 0; i < count; i++)); do
        checked=$((checked + 1))
        if ! cmp -s "$work/want.$i" "$work/got.$i"; then
            failures=$((failures + 1))
            echo "FAIL $file, block at line $line: \$ $(cat "$work/cmd.$i")"
            diff -u --label expected --label printed "$work/want.$i" "$work/got.$i" | sed 's/^/    /'
        fi
    done
    sessions=$((sessions + 1))
}

for file in "$@"; do
    in_block=0
    count=0
    start=0
    n=0
    while IFS= read -r text || [ -n "$text" ]; do
        n=$((n + 1))
        if [ "$in_block" = 0 ]; then
            if [ "$text" = '```console' ]; then
                in_block=1
                count=0
                start=$n
            fi
            continue
        fi
        if [ "$text" = '```' ]; then
            in_block=0
            [ "$count" -gt 0 ] && run_block "$file" "$start" "$count"
            continue
        fi
        if [ "${text:0:2}" = '$ ' ]; then
            printf '%s' "${text:2}" >"$work/cmd.$count"
            : >"$work/want.$count"
            count=$((count + 1))
        elif [ "$count" -gt 0 ]; then
            printf '%s\n' "$text" >>"$work/want.$((count - 1))"
        fi
    done <"$file"
    if [ "$in_block" = 1 ]; then
        echo "FAIL $file: the block at line $start is not closed"
        failures=$((failures + 1))
    fi
done

if [ "$checked" -eq 0 ]; then
    echo "no console session found in: $*"
    exit 1
fi
echo "$((checked - failures)) passed, $failures failed: $checked commands in $sessions sessions"
[ "$failures" -eq 0 ]
