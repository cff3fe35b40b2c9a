#!/bin/bash
# Builds the parser fuzz target and runs it for a number of seconds, seeded with the recorded
# server messages. Exits non-zero when the target crashes or a sanitizer reports.
#   tests/fuzz/run_fuzz.sh [seconds] [build dir]   (build dir also from FUZZ_BUILD_DIR; default /tmp)
set -euo pipefail

seconds=${1:-60}
base=${2:-${FUZZ_BUILD_DIR:-/tmp}}
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
fixtures="${FIXTURES_DIR:-$root/tests/fixtures}"
build="$base/agent-fuzz-build"
corpus="$base/agent-fuzz-corpus"
artifacts="$base/agent-fuzz-artifacts"

if ! command -v clang++ > /dev/null; then
  echo "run_fuzz.sh: clang++ not found (install the clang package)" >&2
  exit 2
fi

# A build left by another checkout of the repository cannot be reused.
if [ -f "$build/CMakeCache.txt" ] && ! grep -qx "CMAKE_HOME_DIRECTORY:INTERNAL=$here" "$build/CMakeCache.txt"; then
  rm -rf "$build"
fi
cmake -S "$here" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build "$build" -j"$(nproc)" > /dev/null

# Seeds: every recorded message on its own, plus a few hand-made edge cases.
mkdir -p "$corpus" "$artifacts"
if [ -d "$fixtures" ]; then
  n=0
  for f in "$fixtures"/*.txt; do
    while IFS= read -r line || [ -n "$line" ]; do
      n=$((n + 1))
      printf '%s' "$line" > "$corpus/fixture-$n"
    done < "$f"
  done
fi
printf '%s' '(hear Probe 12.3 -45.5 #00042#K!$S#:1)' > "$corpus/seed-hear4"
printf '%s' '(hear 12.3 self #00042#K!$S#:1)' > "$corpus/seed-hear3"
printf '%s' '((time (now 1), )(GS (t 1e999) (pm))(See (B) (L (pol 1 2 3)))' > "$corpus/seed-broken"

"$build/parser_fuzz" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 -max_len=8192 \
  -print_final_stats=1 -artifact_prefix="$artifacts/" "$corpus"
