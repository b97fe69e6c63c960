#!/usr/bin/env bash
# Runs bench_unifont_hex_bench (load and save of a whole unifont.hex through
# unifont-hex.cfg) and, in the same run, times the Unifont tools doing a like
# conversion when they are installed: hex2bdf (Debian package unifont-bin)
# turning unifont.hex into BDF, and bdf2psf (package bdf2psf) turning that BDF
# into a PSF font. Usage: bench/unifont_compare.sh [BUILD_DIR]
set -euo pipefail
build=${1:-build}
hex=/usr/share/unifont/unifont.hex
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$build/bench_unifont_hex_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

if [ ! -r "$hex" ]; then
  echo "no $hex (package unifont): the tools are not timed"
  exit 0
fi
if command -v hex2bdf >/dev/null; then
  start=$(date +%s.%N)
  hex2bdf < "$hex" > "$work/unifont.bdf"
  end=$(date +%s.%N)
  echo "hex2bdf: $(awk "BEGIN { print $end - $start }") s"
  if command -v bdf2psf >/dev/null; then
    sets=/usr/share/bdf2psf
    start=$(date +%s.%N)
    bdf2psf --fb "$work/unifont.bdf" "$sets/standard.equivalents" \
      "$sets/required.set+$sets/useful.set" 512 "$work/unifont.psf" >/dev/null
    end=$(date +%s.%N)
    echo "bdf2psf (512 glyphs): $(awk "BEGIN { print $end - $start }") s"
  else
    echo "bdf2psf is not installed"
  fi
else
  echo "hex2bdf is not installed (package unifont-bin)"
fi
