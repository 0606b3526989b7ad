#!/usr/bin/env bash
# Installs what is missing, checks that includes run one way through the folders, builds,
# and runs every test (unit suites and one short run of each benchmark) on the offscreen Qt
# platform.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
python3 scripts/check-includes.py
bash scripts/build.sh
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --parallel "$(nproc)" --timeout 600 --output-on-failure
