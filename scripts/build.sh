#!/usr/bin/env bash
# Configures and builds (Ninja, ccache when present) into build/, or into $BUILD_DIR.
# Arguments are passed to the first configuration, e.g. -DVELMOR_SANITIZE=ON.
# BUILD_TIMES names a file to which the seconds of each phase are appended ("Määritys N", "Käännös N").
set -euo pipefail
cd "$(dirname "$0")/.."
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
export CCACHE_BASEDIR="$PWD"
# Debug information names the checkout's folder; leave it out of the cache key so clones share hits.
export CCACHE_NOHASHDIR=1
dir="${BUILD_DIR:-build}"
# Parallel jobs: BUILD_JOBS, else CMake's own CMAKE_BUILD_PARALLEL_LEVEL, else one per processor.
jobs="${BUILD_JOBS:-${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}}"
times="${BUILD_TIMES:-/dev/null}"
start=$SECONDS
if [ ! -f "$dir/build.ninja" ]; then
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-Debug}" "$@"
fi
echo "Määritys $((SECONDS - start))" >> "$times"
start=$SECONDS
# BUILD_TARGETS (blank-separated) builds only those targets and what they need.
cmake --build "$dir" -j "$jobs" ${BUILD_TARGETS:+--target $BUILD_TARGETS}
echo "Käännös $((SECONDS - start))" >> "$times"
