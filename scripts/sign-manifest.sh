#!/usr/bin/env bash
# Signs a release's update manifest with the publisher's private Ed25519 key, and makes keys.
#   scripts/sign-manifest.sh PRIVATE.pem updateInfo.xml   -> updateInfo.xml.sig beside it
#   scripts/sign-manifest.sh --new-key PRIVATE.pem PUBLIC.pem
# Publish updateInfo.xml.sig beside updateInfo.xml on the update server, and build the programs
# with -DVELDAR_UPDATE_PUBLIC_KEY=PUBLIC.pem: their updater installs only what is signed so.
# Keep PRIVATE.pem off the update server and off the build machines.
set -euo pipefail
usage() { sed -n '2,7p' "$0" >&2; exit 2; }
if [ $# -eq 3 ] && [ "$1" = --new-key ]; then
    private="$2" public="$3"
    if [ -e "$private" ]; then echo "$private exists; not replaced" >&2; exit 1; fi
    (umask 077 && openssl genpkey -algorithm ed25519 -out "$private")
    openssl pkey -in "$private" -pubout -out "$public"
    echo "$public"
    exit 0
fi
[ $# -eq 2 ] || usage
key="$1" manifest="$2"
if [ ! -f "$key" ] || [ ! -f "$manifest" ]; then usage; fi
signature="$manifest.sig"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
openssl pkeyutl -sign -inkey "$key" -rawin -in "$manifest" -out "$work/sig"
# Checked before it is published: a signature the updater would refuse is no use.
openssl pkey -in "$key" -pubout -out "$work/public.pem"
openssl pkeyutl -verify -pubin -inkey "$work/public.pem" -rawin -in "$manifest" \
    -sigfile "$work/sig" >/dev/null
mv -f "$work/sig" "$signature"
echo "$signature"
