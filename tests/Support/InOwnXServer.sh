#!/usr/bin/env bash
# Runs a command in an X server of its own: InOwnXServer.sh <width>x<height>x<depth> <command> [arguments...].
# Xvfb picks a free display number itself (-displayfd), taking its lock file atomically, so any number of
# these can start at once, where xvfb-run -a could hand two servers the same number. Only a client holding
# this run's cookie may connect; the server never listens on TCP.
set -uo pipefail
if [ "$#" -lt 2 ]; then
    echo "usage: $0 <width>x<height>x<depth> <command> [arguments...]" >&2
    exit 2
fi
screen="$1"
shift
folder="$(mktemp -d)" || exit 1
server=""
finish() {
    if [ -n "$server" ]; then
        kill "$server" 2>/dev/null
        wait "$server" 2>/dev/null
    fi
    rm -rf "$folder"
}
trap finish EXIT
trap 'exit 143' TERM INT

cookie="$(mcookie)"
# The server takes every cookie of its file whatever display it names; the client's file names the real one.
xauth -q -f "$folder/server" add :0 . "$cookie" 2>/dev/null || exit 1
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -auth "$folder/server" 3>"$folder/display" \
    >"$folder/log" 2>&1 &
server=$!
for _ in $(seq 1 200); do
    # The server writes its number and a newline in one go once it takes clients.
    if [ -s "$folder/display" ]; then
        break
    fi
    if ! kill -0 "$server" 2>/dev/null; then
        break
    fi
    sleep 0.05
done
display="$(head -n 1 "$folder/display" 2>/dev/null)"
if [ -z "$display" ]; then
    echo "$0: Xvfb did not start:" >&2
    cat "$folder/log" >&2
    exit 1
fi
xauth -q -f "$folder/client" add ":$display" . "$cookie" 2>/dev/null || exit 1
DISPLAY=":$display" XAUTHORITY="$folder/client" "$@"
status=$?
exit "$status"
