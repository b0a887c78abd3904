#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs every test. The tests run in a network
# namespace of their own with only loopback up, so nothing they send can reach
# a real interface.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

ostrand_install_packages
ostrand_ccache_for_pch
build="$OSTRAND_ROOT/build/test"
# The tests run as root (or mapped root) below, so each test that binds the fixed ports gets a
# network namespace of its own instead of waiting for the others' lock.
ostrand_build "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOSTRAND_SANITIZE=ON -DOSTRAND_TEST_OWN_NETNS=ON

# The libFuzzer targets need clang. This second folder builds them and compiles every other object
# of the tree with clang, so that clang's warnings are seen too; nothing else is linked there, as
# only the fuzz targets are run from it (tests/CMakeLists.txt compiles its test code for warnings).
fuzz="$OSTRAND_ROOT/build/fuzz"
if command -v clang++ >/dev/null 2>&1; then
    cmake -S "$OSTRAND_ROOT" -B "$fuzz" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DOSTRAND_SANITIZE=ON -DOSTRAND_FUZZ=ON -DOSTRAND_BUILD_BENCH=OFF
    ostrand_build_objects_and "$fuzz" ostrand_fuzzers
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
"${isolate[@]}" bash -c '
    set -euo pipefail
    ip link set lo up
    cd "$1"
    # The X tests'"'"' slots (cmake/Ostrand.cmake, ostrand_gui_test_properties). A test that fails
    # fails the run: nothing is run a second time.
    ctest --output-on-failure --parallel "$(nproc)" --timeout 600 --resource-spec-file x-test-resources.json
    if [ -n "$2" ]; then
        cd "$2"
        ctest --output-on-failure --label-regex fuzz --parallel "$(nproc)" --timeout 600
    fi
' isolated-tests "$build" "$fuzz"
