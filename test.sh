#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: unit tests, scenarios, the whole-app touch test
# and the damaged-content tests (damaged copies of every demo card and of the unit content opened and
# played), the same again under AddressSanitizer and UndefinedBehaviorSanitizer, then the fuzzers for a
# bounded time.
set -euo pipefail
cd "$(dirname "$0")"
./build.sh
jobs=$(nproc)
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
# A locale with a decimal comma, so the number readers are tested against it.
mkdir -p build/locale
localedef -i es_ES -f UTF-8 build/locale/es_ES.UTF-8 2>/dev/null || true
export LOCPATH="$PWD/build/locale"
ctest --test-dir build --output-on-failure -j "$jobs"

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPUPITRE_SANITIZE=ON -DPUPITRE_BENCH=OFF
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=0 ctest --test-dir build-asan --output-on-failure -j "$jobs"

cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DPUPITRE_FUZZ=ON -DPUPITRE_TESTS=OFF \
      -DPUPITRE_BENCH=OFF
cmake --build build-fuzz -j "$jobs" --target fuzzers
for f in build-fuzz/fuzz/*_fuzz; do
    name=$(basename "$f" _fuzz)
    mkdir -p "build-fuzz/corpus-$name"
    "$f" -max_total_time="${FUZZ_SECONDS:-30}" "build-fuzz/corpus-$name" "fuzz/corpus/$name"
done
