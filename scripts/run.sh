#!/usr/bin/env bash
# Installs what is missing, builds, and starts the application. Extra arguments go to the
# application (for example --data-dir PATH).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
exec ./build/app/qzvband "$@"
