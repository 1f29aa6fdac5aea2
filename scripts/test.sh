#!/usr/bin/env bash
# Builds everything and runs every test (unit tests, scenarios, window tests under Xvfb), then
# builds the browser version and plays it in headless Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
cd build
ctest --output-on-failure -j"$(nproc)" --timeout 600
bash ../scripts/fuzz.sh short
# The browser build, played in headless Chromium (the libraries are cached outside the checkout).
cd ..
bash scripts/web-build.sh
bash tests/web/run.sh build/velmora_demo_server build-web build-web/test-out
# The same suite built with AddressSanitizer and UndefinedBehaviorSanitizer, and the picture
# worker's tests with ThreadSanitizer.
bash scripts/sanitize.sh
