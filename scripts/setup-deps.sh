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
  libgtest-dev libgmock-dev
  fonts-liberation fonts-dejavu-core
  help2man
)
# The readers and checkers the interop and packaging tests run.
if [ "${VELDAR_WITH_PEERS:-1}" = 1 ]; then
  PACKAGES+=(mupdf-tools python3-docx python3-openpyxl
             libreoffice-writer-nogui libreoffice-calc-nogui libreoffice-impress-nogui
             desktop-file-utils appstream chromium epubcheck)
fi
# Anything else the caller needs (make-deb.sh: lintian).
PACKAGES+=("$@")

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
dpkg_options=()
if [ "${CI:-}" = true ]; then
  # A machine made for one run: no syncing of every unpacked file, and no rebuilding of the
  # manual page index after every package that brings a manual page.
  dpkg_options=(-o Dpkg::Options::=--force-unsafe-io)
  echo "man-db man-db/auto-update boolean false" | $SUDO debconf-set-selections
fi
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${dpkg_options[@]}" "${missing[@]}"
