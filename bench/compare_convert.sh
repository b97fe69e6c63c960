#!/bin/sh
# Side by side: `quillon convert` of a Unifont-style .hex of codes 00 to FF to
# PSF1, against what a user runs otherwise: hex2bdf (package unifont-bin) and
# bdf2psf (package bdf2psf). Not a test: it installs what it lacks and prints
# the mean wall time of RUNS runs of each, with /bin/true and the program's
# start-up measured the same way.
#   bench/compare_convert.sh [BUILD_DIR] [RUNS]
set -eu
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

mean_ms() {  # command...: the mean wall time of $runs runs, in ms
    start=$(date +%s%N)
    i=0
    while [ $i -lt "$runs" ]; do "$@" >/dev/null 2>&1; i=$((i + 1)); done
    end=$(date +%s%N)
    echo "scale=2; ($end - $start) / $runs / 1000000" | bc
}

export PATH="$here/configs:$PATH"
# Start-up side by side: a process that does nothing, and the program's quickest ends.
t=$(mean_ms /bin/true)
echo "/bin/true                $t ms"
v=$(mean_ms "$quillon" --version)
echo "quillon --version        $v ms ($(echo "scale=1; $v / $t" | bc)x true)"
s=$(mean_ms "$quillon" --frontend headless --keys-text '<F9>y')
echo "headless start and quit  $s ms ($(echo "scale=1; $s / $t" | bc)x true)"
q=$(mean_ms "$quillon" convert --from unifont-hex.cfg in.hex --to psf1.cfg q.psf)
echo "quillon convert          $q ms ($(echo "scale=1; $q / $t" | bc)x true)"
if command -v hex2bdf >/dev/null 2>&1 && command -v bdf2psf >/dev/null 2>&1; then
    set_file=/usr/share/bdf2psf/fontsets/Uni2.512
    [ -r "$set_file" ] || set_file=/usr/share/bdf2psf/ascii.set
    pair() {
        hex2bdf < in.hex > in.bdf &&
            bdf2psf --fb in.bdf /usr/share/bdf2psf/standard.equivalents "$set_file" 256 o.psf
    }
    o=$(mean_ms pair)
    echo "hex2bdf + bdf2psf        $o ms"
    echo "ratio                    $(echo "scale=1; $o / $q" | bc)x"
fi
