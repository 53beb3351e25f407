#!/usr/bin/env bash
# bench/pictures.sh [--before OTHER_VELDAR_CONVERT] [PDF...]
# Picture-heavy documents to Word, EPUB and HTML: wall time and peak resident memory of one
# run each, and the scratch folder's traffic (files made there and bytes written to them, all
# and pictures alone, traced with strace). With --before, the other build runs the same jobs
# in the same run, and the table gives after ÷ before.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
before=""
if [ "${1:-}" = --before ]; then before="$2"; shift 2; fi
files=("$@")
[ ${#files[@]} -gt 0 ] || files=("$corpus/images/pdf2docx__demo-issue-340.pdf"
                                 "$root/../shared/wide/pdfjs__images.pdf")
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# measure BIN PDF FORMAT -> "seconds peak_kib files_made bytes pictures picture_bytes"
measure() {
    local bin="$1" pdf="$2" to="$3" tmp="$work/tmp" out="$work/out"
    rm -rf "$tmp" "$out"; mkdir -p "$tmp" "$out"
    TMPDIR="$tmp" /usr/bin/time -o "$work/time" -f "%e %M" nice -n 5 "$bin" "$pdf" \
        --to "$to" -o "$out/result" -q >/dev/null 2>&1 || echo "$bin failed on $pdf --to $to" >&2
    local timed; timed="$(tail -1 "$work/time")"
    rm -rf "$tmp" "$out"; mkdir -p "$tmp" "$out"
    TMPDIR="$tmp" strace -f -qq -y -e trace=openat,write,pwrite64,rename,renameat,renameat2 \
        -o "$work/trace" "$bin" "$pdf" --to "$to" -o "$out/result" -q >/dev/null 2>&1 || true
    local traffic; traffic="$(python3 - "$work/trace" "$tmp" <<'EOF'
import re, sys
# Files are made under a staging name and renamed: a picture is a file whose final name is one.
trace, tmp = sys.argv[1], sys.argv[2]
scratch = tmp + "/pdf_convert-"
made, written, final = [], {}, {}
picture = re.compile(r"\.(jpe?g|png|gif|bmp|tiff?)$", re.I)
for line in open(trace, errors="replace"):
    m = re.search(r'openat\([^,]*, "([^"]+)", [^)]*O_CREAT', line)
    if m and m.group(1).startswith(scratch):
        made.append(m.group(1))
    m = re.search(r'rename(?:at2?)?\((?:[^,"]*, )?"([^"]+)", (?:[^,"]*, )?"([^"]+)"', line)
    if m and m.group(1).startswith(scratch):
        final[m.group(1)] = m.group(2)
    m = re.search(r'(?:write|pwrite64)\(\d+<([^>]+)>, .*\) = (\d+)$', line)
    if m and m.group(1).startswith(scratch):
        written[m.group(1)] = written.get(m.group(1), 0) + int(m.group(2))
def is_picture(path):
    return bool(picture.search(final.get(path, path)))
pics = [p for p in made if is_picture(p)]
print(len(made), sum(written.values()), len(pics),
      sum(n for p, n in written.items() if is_picture(p)))
EOF
)"
    echo "$timed $traffic"
}

printf "%-28s %-5s %-7s %8s %9s %7s %11s %6s %11s\n" file to build seconds peak_MB files bytes pics pic_bytes
for pdf in "${files[@]}"; do
    for to in docx epub html; do
        for which in after before; do
            b="$bin"; [ "$which" = before ] && b="$before"
            [ -n "$b" ] || continue
            read -r s kib n bytes p pbytes <<<"$(measure "$b" "$pdf" "$to")"
            eval "${which}_s=$s ${which}_kib=$kib"
            printf "%-28s %-5s %-7s %8s %9.1f %7s %11s %6s %11s\n" "$(basename "$pdf" | cut -c1-28)" \
                "$to" "$which" "$s" "$(echo "$kib / 1024" | bc -l)" "$n" "$bytes" "$p" "$pbytes"
        done
        if [ -n "$before" ]; then
            printf "%-28s %-5s %-7s %8.2f %9.2f\n" "" "$to" "ratio" \
                "$(echo "$after_s / $before_s" | bc -l)" "$(echo "$after_kib / $before_kib" | bc -l)"
        fi
    done
done
