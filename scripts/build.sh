#!/usr/bin/env bash
# Configures and builds the whole project in ./build (Ninja, ccache when present), as a
# Release build: optimised, no debug info. For a debugger, configure a folder of your own
# with -DCMAKE_BUILD_TYPE=RelWithDebInfo.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --parallel "$(nproc)"
