#!/bin/sh
# Writes docs/design-screen.png, the README's picture of the design screen, afresh
# from the program as it is built now (by the test that otherwise checks it).
# Usage: scripts/update-screenshot.sh [BUILD_DIR]     (default: build)
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$here/build"}
cmake --build "$build" --target test_e2e
QUILLON_UPDATE_SCREENSHOT=1 "$build/test_e2e" --gtest_filter='Readme.DesignScreenPictureIsCurrent'
echo "Wrote $here/docs/design-screen.png"
