#!/usr/bin/env bash
# Runs every fuzz harness under libFuzzer, with AddressSanitizer and
# UndefinedBehaviorSanitizer, for the given number of seconds each (default 60).
# New inputs that reach new code go to build-fuzz/corpus/<harness>/; an input
# that breaks a parser is kept as build-fuzz/findings/<harness>-crash-*: fix the
# fault, then copy that input into fuzz/corpus/<harness>/ as a regression seed.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

seconds=${1:-60}
[[ $seconds =~ ^[0-9]+$ ]] || { echo "usage: bash tools/fuzz.sh [seconds]" >&2; exit 2; }

ensure_packages "${build_packages[@]}" clang libclang-rt-dev
dir=$top/build-fuzz
CXX=clang++ configure "$dir" -DTARVEX_FUZZ=ON -DTARVEX_SANITIZE=address,undefined
build "$dir" fuzzers

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
mkdir -p "$dir/findings"
failed=()
for harness in "$top"/fuzz/fuzz_*.cpp; do
    name=$(basename "$harness" .cpp)
    name=${name#fuzz_}
    mkdir -p "$dir/corpus/$name"
    printf '%-16s ' "$name"
    if "$dir/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="$dir/findings/$name-" "$dir/corpus/$name" "$top/fuzz/corpus/$name" \
        >"$dir/findings/$name.log" 2>&1; then
        sed -n 's/^Done \([0-9]*\) runs.*/\1 runs, no finding/p' "$dir/findings/$name.log"
    else
        echo "FINDING (log: $dir/findings/$name.log)"
        failed+=("$name")
    fi
done
if [ ${#failed[@]} -gt 0 ]; then
    echo "Findings in: ${failed[*]}" >&2
    exit 1
fi
