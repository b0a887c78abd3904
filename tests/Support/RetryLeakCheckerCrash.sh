#!/usr/bin/env bash
# Runs a test command again, twice at most, when the leak checker itself crashed at exit ("LeakSanitizer has
# encountered a fatal error": its thread-stopping tracer can fault while a process with many GL and
# engine threads winds down, so a retry runs with one rasteriser thread). A leak report, a failed test or any
# other failure is never retried.
set -uo pipefail
output="$(mktemp)"
trap 'rm -f "$output"' EXIT
for attempt in 1 2 3; do
    "$@" 2>&1 | tee "$output"
    status=${PIPESTATUS[0]}
    if [ "$status" -eq 0 ] || ! grep -q "LeakSanitizer has encountered a fatal error" "$output" ||
        grep -q "ERROR: LeakSanitizer: detected memory leaks" "$output"; then
        exit "$status"
    fi
    echo "The leak checker crashed at exit (attempt $attempt); running the test again with one rasteriser thread."
    # Fewer threads winding down at exit: the software rasteriser would start one per core.
    export LP_NUM_THREADS=1
    sleep 1
done
exit "$status"
