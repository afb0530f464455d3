#!/usr/bin/env bash
# Installs what is missing, builds, makes the demo content and starts the app on it.
# Extra arguments go to the app (see README); without a display: xvfb-run -a ./run.sh
set -euo pipefail
cd "$(dirname "$0")"
./build.sh
exec build/pupitre --content build/demo/content --data build/demo/data "$@"
