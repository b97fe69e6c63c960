#!/usr/bin/env bash
# Runs bench_unifont_hex_bench (load and save of a whole unifont.hex through
# unifont-hex.cfg) and, in the same run, times the same conversion side by side:
# the whole unifont.hex to BDF by `quillon convert` and by hex2bdf (Debian
# package unifont-bin), then that BDF to a 512-glyph PSF by bdf2psf (package
# bdf2psf). Not a test: it installs what it lacks when run as root.
#   bench/unifont_compare.sh [BUILD_DIR] [RUNS]
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
runs=${2:-3}
here=$(cd "$(dirname "$0")/.." && pwd)
hex=/usr/share/unifont/unifont.hex
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

need() {
  command -v "$1" >/dev/null 2>&1 && return 0
  [ "$(id -u)" = 0 ] && apt-get install -y "$2" >/dev/null 2>&1
  command -v "$1" >/dev/null 2>&1
}

"$build/bench_unifont_hex_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

if [ ! -r "$hex" ]; then
  echo "no $hex (package unifont): the conversions are not timed"
  exit 0
fi
seconds() {  # command...: the mean wall time of $runs runs, in seconds
  local start end i
  start=$(date +%s%N)
  for ((i = 0; i < runs; i++)); do "$@" >/dev/null 2>&1; done
  end=$(date +%s%N)
  awk "BEGIN { printf \"%.3f\", ($end - $start) / $runs / 1e9 }"
}
cd "$work"
export PATH="$here/configs:$PATH"
q=$(seconds "$build/quillon" convert --from unifont-hex.cfg "$hex" --to bdf.cfg q.bdf)
echo "quillon convert unifont.hex to BDF: $q s ($(grep -c STARTCHAR q.bdf) glyphs)"
# The floor of any durable save of that file on this disk: the same bytes copied
# and fsynced, with no conversion at all.
d=$(seconds dd if=q.bdf of=floor.bdf bs=1M conv=fsync)
echo "copy of that BDF with fsync (dd):    $d s"
if need hex2bdf unifont-bin; then
  h=$(seconds sh -c "hex2bdf < '$hex' > h.bdf")
  echo "hex2bdf unifont.hex to BDF:         $h s ($(grep -c STARTCHAR h.bdf) glyphs)"
  echo "ratio:                              $(awk "BEGIN { printf \"%.1f\", $h / $q }")x"
  if need bdf2psf bdf2psf; then
    sets=/usr/share/bdf2psf
    set_file=$sets/fontsets/Uni2.512
    [ -r "$set_file" ] || set_file=$sets/useful.set
    b=$(seconds bdf2psf --fb h.bdf "$sets/standard.equivalents" "$set_file" 512 h.psf)
    echo "bdf2psf of that BDF (512 glyphs):   $b s"
  fi
else
  echo "hex2bdf is not available (package unifont-bin)"
fi
