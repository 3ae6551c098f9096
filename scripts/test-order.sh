#!/usr/bin/env bash
# Runs each test program of a build whole in one process, then shuffled (--gtest_shuffle) under
# three seeds, in a working folder that nobody may write into. A case that leans on what an earlier
# case left in the process, or that writes outside its temporary folder, fails here though it passes
# under CTest. Run by hand, not in CI: it costs about four full test runs.
#
#   scripts/test-order.sh [build dir] [seed ...]      (defaults: build-sanitize, seeds 1 2 3)
#   JOBS=2  programs run at a time
#   ONLY="test_app test_ledger"  only these programs
#
# The suites that CTest gives a process a case (ISOLATED in tests/CMakeLists.txt: they fork, kill or
# start the whole program) are left out of the shared runs, as they are by design; a program whose
# every case runs alone (the road test) is left out whole. The logs stay in the folder named at the end.
set -uo pipefail
cd "$(dirname "$0")/.."
build=$(cd "${1:-build-sanitize}" && pwd)
shift || true
seeds=("$@")
[ ${#seeds[@]} -gt 0 ] || seeds=(1 2 3)
jobs="${JOBS:-2}"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

# CTest writes each program's list of entries when it first reads the tests.
ctest --test-dir "$build" -N > /dev/null 2>&1

out=$(mktemp -d "${TMPDIR:-/tmp}/velmor-order.XXXXXX")
readonly_dir="$out/working-folder"
mkdir "$readonly_dir"
chmod 555 "$readonly_dir"
temp_base="$out/tmp"
[ -w /dev/shm ] && temp_base=$(mktemp -d /dev/shm/velmor-order.XXXXXX)
# root writes into any folder and owns any file unless it gives up those rights for the run.
drop=()
[ "$(id -u)" = 0 ] && drop=(setpriv --bounding-set=-dac_override,-dac_read_search,-chown,-fowner --inh-caps=-all)
export out readonly_dir temp_base
export drop_args="${drop[*]}"

# The suites CTest runs a case a process ("Suite.Case" entries); "*" when every case runs alone.
isolated_suites() {
  local list="$build/tests/$1_ctest_list.cmake"
  local names
  names=$(sed -nE 's/^add_test\(\[==\[([^]]*)\]==\].*/\1/p' "$list")
  if ! grep -qv '\.' <<< "$names"; then
    echo '*'
    return
  fi
  grep '\.' <<< "$names" | sed 's/\..*//' | sort -u
}

run_one() {
  local exe=$1 label=$2 filter=$3 seed=$4
  local name
  name=$(basename "$exe")
  local temp="$temp_base/$name-$label"
  mkdir -p "$temp"
  local args=(--gtest_filter="$filter")
  [ "$seed" != - ] && args+=(--gtest_shuffle --gtest_random_seed="$seed")
  local start=$SECONDS
  (cd "$readonly_dir" && TMPDIR="$temp" $drop_args "$exe" "${args[@]}") > "$out/$name-$label.log" 2>&1
  local rc=$?
  rm -rf "$temp"
  local failed
  failed=$(grep -E '^\[  FAILED  \] [^ ]+\.[^ ]+( |$)' "$out/$name-$label.log" | sed -E 's/^\[  FAILED  \] ([^ ]+).*/\1/' |
           sort -u | tr '\n' ' ')
  printf '%-26s %-8s %4ss  %s\n' "$name" "$label" "$((SECONDS - start))" \
    "$([ $rc = 0 ] && echo ok || echo "FAILED (exit $rc) ${failed:-see the log}")"
}
export -f run_one

jobs_list=()
for exe in "$build"/tests/test_*; do
  [ -x "$exe" ] && [ -f "$exe" ] || continue
  name=$(basename "$exe")
  if [ -n "${ONLY:-}" ] && ! grep -qw "$name" <<< "$ONLY"; then
    continue
  fi
  suites=$(isolated_suites "$name")
  if [ "$suites" = '*' ]; then
    echo "$name: every case runs alone under CTest; left out"
    continue
  fi
  filter='*'
  if [ -n "$suites" ]; then
    filter="-$(sed 's/$/.*/' <<< "$suites" | paste -sd:)"
  fi
  jobs_list+=("$exe" whole "$filter" -)
  for seed in "${seeds[@]}"; do
    jobs_list+=("$exe" "seed$seed" "$filter" "$seed")
  done
done

printf '%s\0' "${jobs_list[@]}" | xargs -0 -n4 -P "$jobs" bash -c 'run_one "$@"' _ | tee "$out/summary.txt"
stray=$(find "$readonly_dir" -mindepth 1 | head)
[ -z "$stray" ] || echo "Written into the working folder: $stray"
echo "Logs: $out"
! grep -q FAILED "$out/summary.txt" && [ -z "$stray" ]
