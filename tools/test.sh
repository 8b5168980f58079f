#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test headless.
#   bash tools/test.sh              normal build in build/
#   bash tools/test.sh --sanitize   AddressSanitizer and UndefinedBehaviorSanitizer,
#                                   in build-sanitize/
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

dir=$top/build
options=()
# The tests mostly wait on the simulator and on timers, a tenth of a core each,
# so more of them run at once than there are cores; sanitized ones work harder.
parallel=12
case "${1-}" in
"") ;;
--sanitize)
    dir=$top/build-sanitize
    options=(-DTARVEX_SANITIZE=address,undefined)
    parallel=4
    supp=$top/tools/sanitizers
    export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1:suppressions=$supp/asan.supp"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:suppressions=$supp/ubsan.supp"
    export LSAN_OPTIONS="suppressions=$supp/lsan.supp:print_suppressions=0"
    ;;
*)
    echo "usage: bash tools/test.sh [--sanitize]" >&2
    exit 2
    ;;
esac

ensure_packages "${build_packages[@]}" "${test_packages[@]}"
configure "$dir" "${options[@]}"
build "$dir"
# No test runs the benchmark programs. They build at the lowest priority while the
# tests run, which mostly wait, and a failed build fails the run.
(
    renice -n 19 $BASHPID >/dev/null
    build_log=$dir/benchmarks.log build "$dir" benchmarks
) >"$dir/benchmarks.out" 2>&1 &
benchmarks=$!
export QT_QPA_PLATFORM=offscreen
# The link waits 175 ms of real time for a reply, as a controller needs; a
# machine running more tests than it has cores can starve one of them past
# that. A failed test is run once more, and ctest's output names it, so a
# fault that repeats still fails the run.
status=0
ctest --test-dir "$dir" --output-on-failure -j"$parallel" --timeout 300 --repeat until-pass:2 ||
    status=$?
if wait "$benchmarks"; then
    cat "$dir/benchmarks.out"
else
    cat "$dir/benchmarks.out" >&2
    status=1
fi
exit $status
