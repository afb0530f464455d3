#!/usr/bin/env bash
# Installs what is missing, builds, makes the demo content and starts the app on it.
# Extra arguments go to the app (see README); without a display: xvfb-run -a ./run.sh
set -euo pipefail
cd "$(dirname "$0")"
./build.sh
# The app writes its database into the data folder: run on a copy so the demo stays as made.
data=build/run-data
[ -d "$data" ] || cp -r build/demo/data "$data"
exec build/pupitre --content build/demo/content --data "$data" "$@"
