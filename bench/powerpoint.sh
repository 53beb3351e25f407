#!/usr/bin/env bash
# PowerPoint target speed and memory beside `mutool draw -r 300` (the reference) and
# LibreOffice's PDF import into Impress (see office.sh).
# Usage: bench/powerpoint.sh [PDF...]      (needs a build: scripts/build.sh)
exec "$(dirname "$0")/office.sh" pptx lo_impress "$@"
