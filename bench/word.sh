#!/usr/bin/env bash
# Word target speed and memory beside `mutool draw -r 300` (the reference), LibreOffice's PDF
# import and `mutool convert -F docx` (see office.sh).
# Usage: bench/word.sh [PDF...]      (needs a build: scripts/build.sh)
exec "$(dirname "$0")/office.sh" docx mutool,lo_writer "$@"
