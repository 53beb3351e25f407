#!/usr/bin/env bash
# Installs what the shared fidelity harness (../shared/eval) needs to score outputs and run
# the peer tools, Google Benchmark for bench/ (VELDAR_BUILD_BENCH) and Xvfb for pictures of
# the window. Not needed to build or test; used for the figures in bench/.
set -euo pipefail
SUDO=""; [ "$(id -u)" = 0 ] || SUDO=sudo
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends \
  poppler-utils mupdf-tools qpdf ghostscript tesseract-ocr tesseract-ocr-eng \
  python3-reportlab python3-docx python3-openpyxl python3-lxml python3-numpy \
  python3-pil python3-skimage python3-levenshtein python3-pytest \
  libreoffice-writer-nogui libreoffice-calc-nogui libreoffice-impress-nogui \
  libreoffice-draw-nogui chromium epubcheck fonts-wqy-zenhei time \
  libbenchmark-dev xvfb xauth "$@"
