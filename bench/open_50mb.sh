#!/usr/bin/env bash
# Times opening a 50 MB GBK file into the editor (offscreen), short and long
# lines, side by side with reading + decoding alone and with Qt's own
# QPlainTextEdit::setPlainText of the same text.
# Usage: bench/open_50mb.sh [BUILD_DIR]   (configured here as a Release build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/bench}
shift || true
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMORAVEL_BUILD_BENCH=ON -DMORAVEL_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target bench_app_open
QT_QPA_PLATFORM=offscreen "$build/bench/bench_app_open" "$@"
