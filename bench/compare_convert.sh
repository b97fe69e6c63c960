#!/usr/bin/env bash
# Side by side: `quillon convert` of a Unifont-style .hex of codes 00 to FF to
# PSF1, against what a user runs otherwise: hex2bdf (package unifont-bin) and
# bdf2psf (package bdf2psf). Not a test: it installs what it lacks and prints
# the mean wall time of RUNS runs of each, with /bin/true and the program's
# start-up measured the same way. Beside the wall time it gives the processor
# time (user + system) of each command: the saves fsync the new file and its
# directory, so their wall time also waits for the disk, which the processor time
# does not count.
#   bench/compare_convert.sh [BUILD_DIR] [RUNS]
set -euo pipefail
build=${1:-build}
runs=${2:-50}
here=$(cd "$(dirname "$0")/.." && pwd)
quillon=$(cd "$build" && pwd)/quillon

need() {
    command -v "$1" >/dev/null 2>&1 && return 0
    echo "installing $2 for $1" >&2
    if [ "$(id -u)" = 0 ]; then apt-get install -y "$2" >/dev/null; else sudo apt-get install -y "$2" >/dev/null; fi
}
need hex2bdf unifont-bin || echo "hex2bdf is not available; only quillon is timed" >&2
need bdf2psf bdf2psf || true

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
# 256 glyphs of 8 x 16 dots in a fixed pseudo-random pattern.
awk 'BEGIN { s = 12345; for (c = 0; c < 256; c++) { printf "%04X:", c;
     for (r = 0; r < 16; r++) { s = (s * 1103515245 + 12345) % 4294967296;
     printf "%02X", int(s / 65536) % 256 } printf "\n" } }' > in.hex

# command...: the mean wall time and the mean processor time of $runs runs, in ms,
# as "WALL CPU".
mean_ms() {
    local TIMEFORMAT='%3R %3U %3S' measured i
    measured=$({ time for ((i = 0; i < runs; i++)); do "$@" >/dev/null 2>&1; done; } 2>&1)
    echo "$measured" | awk -v runs="$runs" '{ printf "%.2f %.2f", $1 * 1000 / runs, ($2 + $3) * 1000 / runs }'
}
wall() { echo "${1% *}"; }
cpu() { echo "${1#* }"; }
times_of() {  # "WALL CPU" [BASE]: the two figures, and their ratio to BASE's
    local line="$(wall "$1") ms wall, $(cpu "$1") ms processor"
    [ -n "${2:-}" ] && line="$line ($(ratio "$(wall "$1")" "$(wall "$2")")x and $(ratio "$(cpu "$1")" "$(cpu "$2")")x true)"
    echo "$line"
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", (b > 0 ? a / b : 0) }'; }

export PATH="$here/configs:$PATH"
# Start-up side by side: a process that does nothing, and the program's quickest ends.
t=$(mean_ms /bin/true)
echo "/bin/true                $(times_of "$t")"
v=$(mean_ms "$quillon" --version)
echo "quillon --version        $(times_of "$v" "$t")"
s=$(mean_ms "$quillon" --frontend headless --keys-text '<F9>y')
echo "headless start and quit  $(times_of "$s" "$t")"
q=$(mean_ms "$quillon" convert --from unifont-hex.cfg in.hex --to psf1.cfg q.psf)
echo "quillon convert          $(times_of "$q" "$t")"
if command -v hex2bdf >/dev/null 2>&1 && command -v bdf2psf >/dev/null 2>&1; then
    set_file=/usr/share/bdf2psf/fontsets/Uni2.512
    [ -r "$set_file" ] || set_file=/usr/share/bdf2psf/ascii.set
    pair() {
        hex2bdf < in.hex > in.bdf &&
            bdf2psf --fb in.bdf /usr/share/bdf2psf/standard.equivalents "$set_file" 256 o.psf
    }
    o=$(mean_ms pair)
    echo "hex2bdf + bdf2psf        $(times_of "$o")"
    echo "ratio                    $(ratio "$(wall "$o")" "$(wall "$q")")x wall, $(ratio "$(cpu "$o")" "$(cpu "$q")")x processor"
fi
