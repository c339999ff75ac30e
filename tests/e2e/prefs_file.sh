#!/usr/bin/env bash
# Writes a preference file holding the given integer keys, in the store's own format with its
# checksum, so an end-to-end run can start from a chosen balance.
#   tests/e2e/prefs_file.sh FILE KEY=VALUE...
set -euo pipefail
file="${1:?usage: prefs_file.sh FILE KEY=VALUE...}"
shift
body="vexmoor-prefs 1"$'\n'
for pair in "$@"; do body+="int ${pair}"$'\n'; done
# FNV-1a 64 of every byte before the checksum line (bash arithmetic wraps at 64 bits).
hash=-3750763034362895579  # 14695981039346656037 as a signed 64-bit number
LC_ALL=C
for ((i = 0; i < ${#body}; i++)); do
    printf -v byte '%d' "'${body:i:1}"
    ((byte == 0)) && byte=10  # the newline reads back as 0 through printf
    hash=$(((hash ^ byte) * 1099511628211))
done
printf '%schecksum %016x\n' "$body" "$hash" >"$file"
