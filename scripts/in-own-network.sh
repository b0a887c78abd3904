#!/usr/bin/env bash
# Runs a test command in a network namespace of its own with only loopback up, so that tests which
# bind the system's fixed ports can run side by side (OSTRAND_TEST_OWN_NETNS, cmake/Ostrand.cmake).
# Needs root, or root mapped in a user namespace as scripts/run-tests.sh gives. Listing a test
# program's cases binds nothing and runs at build time, maybe without root: it runs as it is.
set -euo pipefail
if [ "$#" -eq 0 ]; then
    echo "usage: $0 <command> [arguments...]" >&2
    exit 2
fi
for argument in "$@"; do
    if [ "$argument" = "--gtest_list_tests" ]; then
        exec "$@"
    fi
done
if [ "$(id -u)" -ne 0 ]; then
    echo "$0: cannot make a network namespace (needs root): configure with -DOSTRAND_TEST_OWN_NETNS=OFF" \
        "to run these tests under the shared port lock instead" >&2
    exit 1
fi
exec unshare --net -- bash -c '
    set -e
    ip link set lo up
    exec "$@"
' in-own-network "$@"
