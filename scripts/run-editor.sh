#!/usr/bin/env bash
# Installs what is missing, builds the editor and starts it.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

ostrand_install_packages
build="$OSTRAND_ROOT/build/editor"
ostrand_build "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOSTRAND_SANITIZE=OFF -DOSTRAND_BUILD_TESTS=OFF -DOSTRAND_BUILD_BENCH=OFF

exec "$build/Editor/TarquelOstrand" "$@"
