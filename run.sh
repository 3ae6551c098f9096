#!/usr/bin/env bash
# Installs what is needed, builds, and starts the program on the demo data root.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
# Only the program and the demo set-up; ./test.sh builds the test programs.
BUILD_TARGETS="velmor-laskutus velmor-esittely" scripts/build.sh
exe=build/src/velmor-laskutus
demo="$PWD/demo-data"
mkdir -p "$demo"
# The program finds its data root through ainehake.oma beside the executable.
printf '%s\r\n' "$demo" > build/src/ainehake.oma
# The shipped print layouts, which a new company copies from the data root.
for lom in data/lom/*.lom; do
  if [ -e "$lom" ] && [ ! -e "$demo/$(basename "$lom")" ]; then cp "$lom" "$demo/"; fi
done
QT_QPA_PLATFORM=offscreen build/src/velmor-esittely "$demo"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec xvfb-run -a "$exe" "$@"
fi
exec "$exe" "$@"
