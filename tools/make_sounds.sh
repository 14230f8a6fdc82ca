#!/usr/bin/env bash
# Renders the game's sounds into assets/audio/ with sox. The output is
# committed; run this again only to change a sound. Deterministic: the same
# sox gives the same files.
#   click.wav  a short UI button click
#   tap.wav    the soft chime of a tap on the cultivator figure
#   bgm.ogg    a calm loop: pentatonic plucked-string phrases over a drone
set -euo pipefail

command -v sox >/dev/null || { echo "make_sounds.sh: sox is not installed" >&2; exit 1; }

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$here/assets/audio"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

rate=22050
# Repeatable mode: the same seed for the noise behind every pluck.
sx() { sox -R "$@"; }

# Click: a falling blip, 45 ms.
sx -n -r "$rate" -b 16 -c 1 "$out/click.wav" \
    synth 0.045 sine 1900:700 fade l 0.002 0.045 0.04 vol 0.45

# Tap: two bell partials a fifth apart, fading over half a second.
sx -n -r "$rate" -b 16 -c 1 "$work/tap_low.wav" synth 0.55 sine 1318.5 fade q 0.004 0.55 0.52
sx -n -r "$rate" -b 16 -c 1 "$work/tap_high.wav" synth 0.55 sine 1975.5 fade q 0.004 0.35 0.33
sx -m -v 0.45 "$work/tap_low.wav" -v 0.2 "$work/tap_high.wav" -b 16 "$out/tap.wav"

# BGM: 24 s at 80 beats a minute (0.75 s a beat), D major pentatonic.
length=24
beat=0.75
declare -A hz=(
    [A3]=220.00 [B3]=246.94 [D4]=293.66 [E4]=329.63 [F#4]=369.99
    [A4]=440.00 [B4]=493.88 [D5]=587.33 [E5]=659.26 [F#5]=739.99 [A5]=880.00
)
# beat:note pairs; a phrase, its answer, a run down and a closing figure.
melody=(
    0:D4 1:A4 2:F#4 3:B4 4:A4 5.5:D5 6:B4 7:A4
    8:E4 9:A4 10:B4 11:D5 12:E5 13.5:D5 14:B4 15:A4
    16:F#5 16.5:E5 17:D5 17.5:B4 18:A4 19:F#4 20:E4 21:D4
    22:A3 23:D4 24:E4 25:F#4 26:A4 27.5:B4 28:A4 29:F#4 30:E4 31:D4
)
inputs=()
i=0
for entry in "${melody[@]}"; do
    at="${entry%%:*}"
    note="${entry#*:}"
    start=$(awk -v b="$at" -v s="$beat" 'BEGIN { printf "%.4f", b * s }')
    # A plucked string: bright attack, about two and a half seconds of decay.
    sx -n -r "$rate" -b 16 -c 1 "$work/note_$i.wav" \
        synth 2.6 pluck "${hz[$note]}" fade q 0.002 2.6 2.4 vol 0.5 pad "$start" 0
    inputs+=(-v 0.6 "$work/note_$i.wav")
    i=$((i + 1))
done
# The drone: D and A, low, with a slow swell.
sx -n -r "$rate" -b 16 -c 1 "$work/drone_d.wav" synth "$length" sine 73.42 tremolo 0.1 30 vol 0.35
sx -n -r "$rate" -b 16 -c 1 "$work/drone_a.wav" synth "$length" sine 110.00 tremolo 0.07 40 vol 0.2
inputs+=(-v 1 "$work/drone_d.wav" -v 1 "$work/drone_a.wav")

sx -m "${inputs[@]}" -b 16 "$work/mix.wav" trim 0 "$length"
sx "$work/mix.wav" -C 0 "$out/bgm.ogg" gain -6 reverb 40 50 80 gain -n -3 fade q 0.3 "$length" 0.6 trim 0 "$length"

ls -l "$out"
