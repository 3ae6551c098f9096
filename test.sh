#!/usr/bin/env bash
# Installs what the build and the tests need, builds the tests with AddressSanitizer and
# UndefinedBehaviorSanitizer into build-sanitize/, and runs every test through CTest: an overflow,
# a use after free or undefined behaviour fails the test that meets it. (./run.sh keeps its own build.)
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
BUILD_DIR=build-sanitize scripts/build.sh -DVELMOR_SANITIZE=ON
export QT_QPA_PLATFORM=offscreen
# Leaks are not looked for: Qt and fontconfig keep their caches to the end of the process.
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cd build-sanitize
ctest --output-on-failure -j "$(nproc)" "$@"
