#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs every test. The tests run in a network
# namespace of their own with only loopback up, so nothing they send can reach
# a real interface.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

# Each step's time, printed at the end, so that a slow run says where its time went.
declare -a steps=()
step_start=$SECONDS
step_done() {
    steps+=("$1: $((SECONDS - step_start)) s")
    step_start=$SECONDS
}

ostrand_install_packages
step_done "packages"
ostrand_ccache_for_pch
build="$OSTRAND_ROOT/build/test"
# The tests run as root (or mapped root) below, so each test that binds the fixed ports gets a
# network namespace of its own instead of waiting for the others' lock.
ostrand_build "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOSTRAND_SANITIZE=ON -DOSTRAND_TEST_OWN_NETNS=ON
step_done "test build"

# The libFuzzer targets need clang. This second folder builds them and compiles every other object
# of the tree with clang, so that clang's warnings are seen too; nothing else is linked there, as
# only the fuzz targets are run from it (tests/CMakeLists.txt compiles its test code for warnings).
# It is built while the tests run, at the lowest priority: the tests leave cores idle while they
# wait on their timers, peers and X servers, and the build takes only those. Its output follows the
# tests' in the log. Its sources compile in batches (cmake/UnityBuild.cmake): the test folder
# above compiles each one alone.
fuzz="$OSTRAND_ROOT/build/fuzz"
fuzz_log="$OSTRAND_ROOT/build/fuzz-build.log"
fuzz_build=""
if command -v clang++ >/dev/null 2>&1; then
    # A process group of its own (job control on for this one job), so that it can be ended whole.
    set -m
    (
        renice -n 19 -p "$BASHPID" >/dev/null
        cmake -S "$OSTRAND_ROOT" -B "$fuzz" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
            -DOSTRAND_SANITIZE=ON -DOSTRAND_FUZZ=ON -DOSTRAND_BUILD_BENCH=OFF -DOSTRAND_UNITY=ON &&
            ostrand_build_objects_and "$fuzz" ostrand_fuzzers
    ) >"$fuzz_log" 2>&1 &
    fuzz_build=$!
    set +m
    # A run stopped on the way (a failed test, Ctrl-C) takes the build with it.
    trap '[ -n "$fuzz_build" ] && kill -- "-$fuzz_build" 2>/dev/null; true' EXIT
else
    fuzz=""
fi

if [ "$(id -u)" -eq 0 ]; then
    isolate=(unshare --net)
else
    isolate=(unshare --map-root-user --net)
fi

# In CI a test that cannot have its network namespace or veth pair fails instead of skipping.
export OSTRAND_REQUIRE_ISOLATION=1
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
run_isolated() {
    "${isolate[@]}" bash -c '
        set -euo pipefail
        ip link set lo up
        cd "$1"
        shift
        exec "$@"
    ' isolated-tests "$@"
}
# The X tests' slots and the memory's (cmake/Ostrand.cmake, ostrand_gui_test_properties). Half as
# many tests again as cores run at once: most of a test's time is spent waiting on its timers, peers
# and X server, and the memory slots keep the machine from running more than it holds. A test that
# fails fails the run: nothing is run a second time.
run_isolated "$build" ctest --output-on-failure --parallel "$(( $(nproc) * 3 / 2 ))" --timeout 600 \
    --resource-spec-file test-resources.json
step_done "tests"

if [ -n "$fuzz" ]; then
    fuzz_status=0
    wait "$fuzz_build" || fuzz_status=$?
    fuzz_build=""
    cat "$fuzz_log"
    if [ "$fuzz_status" -ne 0 ]; then
        echo "The clang build in $fuzz failed ($fuzz_status)" >&2
        exit "$fuzz_status"
    fi
    step_done "rest of the fuzz build"
    run_isolated "$fuzz" ctest --output-on-failure --label-regex fuzz --parallel "$(nproc)" --timeout 600
    step_done "fuzz runs"
fi
printf '%s\n' "Time taken, step by step:" "${steps[@]/#/    }"
