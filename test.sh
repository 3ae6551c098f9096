#!/usr/bin/env bash
# Installs what the build and the tests need, builds the tests with AddressSanitizer and
# UndefinedBehaviorSanitizer into build-sanitize/, and runs every test through CTest: an overflow,
# a use after free or undefined behaviour fails the test that meets it. (./run.sh keeps its own build.)
# Ends with the time of each phase and the 20 slowest tests (for information; never a failure).
set -euo pipefail
cd "$(dirname "$0")"
mkdir -p build-sanitize
times="$PWD/build-sanitize/phase-times.txt"
: > "$times"
start=$SECONDS
scripts/install-deps.sh
echo "Asennus $((SECONDS - start))" >> "$times"
BUILD_DIR=build-sanitize BUILD_TIMES="$times" scripts/build.sh -DVELMOR_SANITIZE=ON
export QT_QPA_PLATFORM=offscreen
# Leaks are not looked for: Qt and fontconfig keep their caches to the end of the process.
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cd build-sanitize
log="$PWD/ctest-output.txt"
start=$SECONDS
rc=0
ctest --output-on-failure -j "$(nproc)" "$@" 2>&1 | tee "$log" || rc=$?
echo "Testit $((SECONDS - start))" >> "$times"

echo
echo "Hitaimmat testit (s):"
sed -nE 's/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: ([^ ]+) .* ([0-9.]+) sec$/\2 \1/p' "$log" | sort -rn | head -20 |
  awk '{ printf "  %8.2f  %s\n", $1, $2 }'
echo "Vaiheiden ajat (s):"
awk '{ printf "  %s: %d\n", $1, $2; total += $2 } END { printf "  Yhteensä: %d\n", total }' "$times"
passed=$(grep -cE '^ *[0-9]+/[0-9]+ Test +#[0-9]+: .* Passed ' "$log" || true)
failed=$(grep -cE '^ *[0-9]+/[0-9]+ Test +#[0-9]+: .*(\*\*\*|Failed|Exception|Timeout|Not Run)' "$log" || true)
echo "ctest: $passed passed, $failed failed"
exit "$rc"
