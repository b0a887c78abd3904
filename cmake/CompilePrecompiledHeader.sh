#!/bin/sh
# Compiles a precompiled header (the command follows) and writes a checksum of it beside it, as
# <header>.sum. The compiler cache, told to (CCACHE_PCH_EXTSUM, the top CMakeLists.txt), hashes that
# small file instead of the 100-150 MB header on every compile that uses it. Only this script writes
# the headers, so the checksum always describes the header beside it; a header without one is
# hashed whole, as before.
output=
previous=
for argument in "$@"; do
    if [ "$previous" = "-o" ]; then
        output=$argument
    fi
    previous=$argument
done
case "$output" in
    *.gch | *.pch) ;;
    *) exec "$@" ;;
esac
rm -f "$output.sum"
"$@" || exit
sum=$(md5sum < "$output") || exit
printf '%s\n' "$sum" > "$output.sum.tmp" && mv -f "$output.sum.tmp" "$output.sum"
