#!/usr/bin/env bash
# Runs a command with a home, data, settings, cache, runtime and temporary folders of its own, made
# empty for it and removed afterwards: for a program whose folders are fixed before its main runs
# (benchmarks run by hand; CTest runs the tests in the sandbox of tests/Support/TestSandbox.cpp).
set -uo pipefail
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/home" "$home/data" "$home/config" "$home/cache" "$home/runtime" "$home/tmp"
chmod 700 "$home/runtime"
HOME="$home/home" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" XDG_CACHE_HOME="$home/cache" \
    XDG_RUNTIME_DIR="$home/runtime" TMPDIR="$home/tmp" "$@"
