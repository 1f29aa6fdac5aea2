#!/usr/bin/env bash
# Builds everything and runs every test (unit tests, scenarios, window tests under Xvfb).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
cd build
ctest --output-on-failure -j"$(nproc)" --timeout 600
bash ../scripts/fuzz.sh short
