#!/usr/bin/env bash
# Runs a command in an X server of its own: InOwnXServer.sh <width>x<height>x<depth> <command> [arguments...].
# Each run claims a display number of its own, from 1000 up, by making a folder in /tmp (atomic), so any
# number of these can start at once, in one network namespace or in many, where xvfb-run -a could hand
# two servers the same number and Xvfb's own choice starts again from 0 in every new namespace (servers
# then share their keyboard map files and fail). Only a client holding this run's cookie may connect;
# the server never listens on TCP.
set -uo pipefail
if [ "$#" -lt 2 ]; then
    echo "usage: $0 <width>x<height>x<depth> <command> [arguments...]" >&2
    exit 2
fi
screen="$1"
shift
folder="$(mktemp -d)" || exit 1
server=""
claim=""
finish() {
    if [ -n "$server" ]; then
        kill "$server" 2>/dev/null
        wait "$server" 2>/dev/null
    fi
    if [ -n "$claim" ]; then
        rm -rf "$claim"
    fi
    rm -rf "$folder"
}
trap finish EXIT
trap 'exit 143' TERM INT

# A claim whose owner is gone (killed before it could tidy up) is taken over: renamed away first, which
# only one taker can do, then made afresh.
display=""
for number in $(seq 1000 1999); do
    candidate="/tmp/.ostrand-x$number"
    if ! mkdir "$candidate" 2>/dev/null; then
        owner="$(cat "$candidate/owner" 2>/dev/null)"
        if [ -z "$owner" ] || kill -0 "$owner" 2>/dev/null ||
            ! mv "$candidate" "$candidate.stale.$$" 2>/dev/null; then
            continue
        fi
        rm -rf "$candidate.stale.$$"
        mkdir "$candidate" 2>/dev/null || continue
    fi
    echo "$$" >"$candidate/owner"
    claim="$candidate"
    display="$number"
    break
done
if [ -z "$display" ]; then
    echo "$0: no free display number from 1000 to 1999" >&2
    exit 1
fi

cookie="$(mcookie)"
xauth -q -f "$folder/auth" add ":$display" . "$cookie" 2>/dev/null || exit 1
Xvfb ":$display" -displayfd 3 -screen 0 "$screen" -nolisten tcp -auth "$folder/auth" 3>"$folder/display" \
    >"$folder/log" 2>&1 &
server=$!
for _ in $(seq 1 400); do
    # The server writes its number and a newline in one go once it takes clients.
    if [ -s "$folder/display" ] || ! kill -0 "$server" 2>/dev/null; then
        break
    fi
    sleep 0.05
done
if [ ! -s "$folder/display" ] || ! kill -0 "$server" 2>/dev/null; then
    echo "$0: Xvfb did not start on :$display:" >&2
    cat "$folder/log" >&2
    exit 1
fi
# Mesa's software rasteriser starts a thread for every core in each program. X tests run beside many
# others (cmake/Ostrand.cmake, ostrand_gui_test_properties): two threads each rather than one for every
# core the others run on. It draws the same pixels with any number of threads.
export LP_NUM_THREADS="${LP_NUM_THREADS:-2}"
# The rasteriser's compiler (libLLVM, which the GL driver loads) keeps thread-local data in blocks
# glibc allocates with malloc. Told of such a block, this GCC's leak checker takes one that lies 16
# bytes past a page boundary for an old glibc's, reads the allocator's chunk header before it as
# that glibc's start and size, and its tracer faults scanning that range at the exit's check
# ("Tracer caught signal 11" after a range such as "DTLS 22 at 0x28a6-0x18000039a8" with
# LSAN_OPTIONS=log_threads=1). With this glibc it finds the true size of no such block, and scans
# none, so it is not told of them: the check itself is unchanged.
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}intercept_tls_get_addr=0"
DISPLAY=":$display" XAUTHORITY="$folder/auth" "$@"
exit $?
