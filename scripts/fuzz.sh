#!/usr/bin/env bash
# Builds the libFuzzer targets (the autosave reader, the numeric field's
# reader, the batch converter's rows, ISO dates and command line, the IERS
# Earth orientation files, text pasted into the table window, two- and
# three-line element sets, the map's coastline file, the CCSDS orbit data
# messages in KVN and XML, and as the windows take them) with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs each for a bounded time, starting
# from its seed corpus.
# Usage: scripts/fuzz.sh [SECONDS_PER_TARGET (default 30)] [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-30}
build=${2:-$root/build-fuzz}
targets=(autosave number_prefix batch_rows iso_date command_line eop_files table_paste tle coastlines odm_kvn odm_xml odm_windows)

"$root/scripts/setup.sh"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DORBCONV_FUZZ=ON -DORBCONV_SANITIZE=ON -DORBCONV_BUILD_GUI=OFF -DORBCONV_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target "${targets[@]/#/fuzz_}"

mkdir -p "$build/fuzz-artifacts"
for target in "${targets[@]}"; do
  echo "== fuzz_$target for ${seconds}s"
  # New inputs go to a scratch folder; the seed corpus in the tree is only read.
  scratch="$build/fuzz-corpus/$target"
  mkdir -p "$scratch"
  "$build/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -max_len=4096 -print_final_stats=1 \
    -artifact_prefix="$build/fuzz-artifacts/${target}-" "$scratch" "$root/tests/fuzz/corpus/$target"
done
