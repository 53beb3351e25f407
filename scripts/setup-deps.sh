#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need.
# Safe to run again: only what is missing is installed.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config git
  qtbase5-dev qttools5-dev qttools5-dev-tools qt5-image-formats-plugins
  libmupdf-dev libgumbo-dev libopenjp2-7-dev libjbig2dec0-dev libharfbuzz-dev
  libmujs-dev libfreetype-dev libfontconfig-dev libfribidi-dev poppler-data
  libtesseract-dev libleptonica-dev
  tesseract-ocr-eng tesseract-ocr-chi-sim tesseract-ocr-chi-tra tesseract-ocr-jpn
  tesseract-ocr-kor tesseract-ocr-deu tesseract-ocr-fra tesseract-ocr-rus tesseract-ocr-osd
  libjpeg-dev zlib1g-dev libtiff-dev libgif-dev
  libquazip1-qt5-dev libcurl4-openssl-dev libssl-dev openssl python3
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation fonts-dejavu-core
  xvfb xauth help2man
)
# Peers and readers that the interop tests and benchmarks talk to.
if [ "${VELDAR_WITH_PEERS:-1}" = 1 ]; then
  PACKAGES+=(poppler-utils mupdf-tools qpdf python3-docx python3-openpyxl python3-lxml
             tesseract-ocr python3-pil
             libreoffice-writer-nogui libreoffice-calc-nogui libreoffice-impress-nogui
             desktop-file-utils appstream lintian chromium epubcheck)
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
if [ "$(id -u)" != 0 ]; then
  if command -v sudo >/dev/null; then SUDO=sudo; else
    echo "setup-deps: need root or sudo to install: ${missing[*]}" >&2; exit 1
  fi
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
