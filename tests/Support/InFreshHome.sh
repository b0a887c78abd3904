#!/usr/bin/env bash
# Runs a command with data, settings and temporary folders of its own, made empty for it and
# removed afterwards: for a program whose folders are fixed before its main runs.
set -uo pipefail
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/data" "$home/config" "$home/tmp"
XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" TMPDIR="$home/tmp" "$@"
