#!/bin/sh
# Runs every libFuzzer target of a fuzz build (the list its configuration wrote) at once, each
# from a fresh random seed for FUZZ_SECONDS (600) seconds, on a scratch corpus started from its
# seeds and regressions. An input that finds a fault is kept in the target's regressions/ folder,
# which the bounded runs of `make fuzz` replay from then on: commit it with the fix.
#
#   scripts/fuzz-long.sh build-fuzz
set -u
build=${1:-build-fuzz}
seconds=${FUZZ_SECONDS:-600}
list="$build/fuzz_targets.txt"
[ -s "$list" ] || { echo "fuzz-long: no fuzz targets listed in $list" >&2; exit 1; }
work="$build/fuzz-long"
rm -rf "$work"
mkdir -p "$work"

while read -r name program group; do
  mkdir -p "$work/$name/corpus" "$group/regressions"
  seed=$(od -An -N4 -tu4 /dev/urandom | tr -d ' ')
  set -- "$work/$name/corpus"
  [ -d "$group/seeds" ] && set -- "$@" "$group/seeds"
  set -- "$@" "$group/regressions"
  echo "fuzz-long: $name for $seconds s from seed $seed"
  "$program" -seed="$seed" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$group/regressions/$name-" "$@" < /dev/null > "$work/$name/log" 2>&1 &
  echo $! > "$work/$name/pid"
done < "$list"

failed=0
for directory in "$work"/*/; do
  name=$(basename "$directory")
  if wait "$(cat "$directory/pid")"; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$directory/log")
    echo "fuzz-long: $name clean, ${runs:-?} inputs"
  else
    failed=1
    echo "fuzz-long: $name FOUND A FAULT; its input is in regressions/ (log: $directory/log)"
    grep -m 3 -E 'ERROR|SUMMARY|artifact' "$directory/log" | sed 's/^/    /'
  fi
done
exit $failed
