#!/bin/sh
# Makes the two shipped chimes with sox: 16-bit mono 22050 Hz WAV files.
#   res/Sound/Chime.WAV  a soft two-tone chime for the half hour (about 1 s)
#   res/Sound/Sen.WAV    a bell-like tone for the full hour (about 1.5 s)
# Each tone is a few sine partials, each fading out on its own (higher ones faster), which is what
# makes them sound struck rather than played.
set -eu
cd "$(dirname "$0")/../res/Sound"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fmt="-r 22050 -b 16 -c 1"

# partial <out> <length s> <frequency Hz> <gain> <fade-out length s>
partial() {
    sox -n $fmt "$tmp/$1.wav" synth "$2" sine "$3" vol "$4" fade h 0.008 fade l 0 "$2" "$5"
}

# Chime: E5 then C5, the second struck 0.32 s after the first.
partial e1 0.70 659.25 0.50 0.68
partial e2 0.70 1318.5 0.12 0.40
partial e3 0.70 1977.75 0.04 0.20
partial c1 0.70 523.25 0.50 0.68
partial c2 0.70 1046.5 0.12 0.40
partial c3 0.70 1569.75 0.04 0.20
sox -m "$tmp/e1.wav" "$tmp/e2.wav" "$tmp/e3.wav" "$tmp/e.wav"
sox -m "$tmp/c1.wav" "$tmp/c2.wav" "$tmp/c3.wav" "$tmp/c.wav"
sox "$tmp/c.wav" "$tmp/c-late.wav" pad 0.32 0
sox "$tmp/e.wav" "$tmp/e-long.wav" pad 0 0.32
sox -m "$tmp/e-long.wav" "$tmp/c-late.wav" "$tmp/chime.wav"
sox "$tmp/chime.wav" $fmt Chime.WAV gain -n -4

# Sen: a bell on A4 with its hum, tierce, quint and nominal partials.
partial hum     1.5 220.0 0.35 1.50
partial prime   1.5 440.0 0.50 1.45
partial tierce  1.5 528.0 0.22 1.10
partial quint   1.5 660.0 0.14 0.90
partial nominal 1.5 880.0 0.20 0.80
partial upper   1.5 1320.0 0.06 0.45
sox -m "$tmp/hum.wav" "$tmp/prime.wav" "$tmp/tierce.wav" "$tmp/quint.wav" "$tmp/nominal.wav" \
    "$tmp/upper.wav" "$tmp/sen.wav"
sox "$tmp/sen.wav" $fmt Sen.WAV gain -n -4
