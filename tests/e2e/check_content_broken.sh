#!/usr/bin/env bash
# vexmoor --check-content on a broken copy of the shipped content: it must fail, naming every
# problem by file, line and field.
set -euo pipefail
bin="$1"
content="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp -r "$content" "$work/content"

# Level 1: the first spacing turns negative (it must add no problems of the tunables). Level 9: its turns go. Tunables: a misspelt field.
line="$(grep -n -m1 'timeSpawn = ' "$work/content/levels/Level1.toml" | cut -d: -f1)"
sed -i "${line}s/timeSpawn = .*/timeSpawn = -1/" "$work/content/levels/Level1.toml"
printf '# no turns\n' > "$work/content/levels/Level9.toml"
heath="$(grep -n -m1 '^Heath = ' "$work/content/tunables.toml" | cut -d: -f1)"
sed -i "${heath}s/^Heath = /Heth = /" "$work/content/tunables.toml"

set +e
out="$("$bin" --content "$work/content" --check-content 2>&1)"
code=$?
set -e
echo "$out"
fail() { echo "check_content_broken: $*" >&2; exit 1; }
[ "$code" -ne 0 ] || fail "exit code 0 on broken content"
grep -q "^Level1.toml:${line}: turn 1, spawner 1: timeSpawn must be a number >= 0$" <<<"$out" || fail "no Level1 message"
grep -q "^Level9.toml:1: no turns: at least one \[\[turn\]\] is needed$" <<<"$out" || fail "no Level9 message"
grep -q "^tunables.toml:${heath}: .*unknown field Heth" <<<"$out" || fail "no tunables message"
[ "$(wc -l <<<"$out")" -eq 3 ] || fail "expected exactly three problems"
echo "check_content_broken: OK"
