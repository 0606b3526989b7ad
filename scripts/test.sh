#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (unit suites and one short run of
# each benchmark) on the offscreen Qt platform.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --parallel "$(nproc)" --timeout 600 --output-on-failure
