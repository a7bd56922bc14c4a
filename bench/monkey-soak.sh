#!/usr/bin/env bash
# A long soak of the monkey over the optimised build: one seed, a million events by default.
#
#   bench/monkey-soak.sh [SEED [EVENTS]]
#
# Prints the monkey's report; on a failure, the seed and event to replay it with, and exits 1.
set -euo pipefail
cd "$(dirname "$0")/.."
seed=${1:-20261224}
events=${2:-1000000}
cmake --preset ci >/dev/null
cmake --build --preset ci --target lumora
exec ./build/ci/lumora --headless --monkey "$seed" --events "$events"
