#!/bin/sh
# Makes the music that stands in for the CD tracks the screens play, into
# <folder>/Sound/Music/TrackNN.ogg: a pad, a bass and an arpeggio over a chord progression,
# synthesised with sox. The game plays a track over and over, so each ends where it began.
# Usage: make-music.sh <run folder>
set -eu
usage="usage: make-music.sh <run folder>"
. "$(dirname "$0")/run-folder.sh"
out="$folder/Sound/Music"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
format="-q -R -r 22050 -b 16 -c 2"

# track <number> <seconds per chord> <pad wave> <chords...>; a chord is its root in semitones
# from A3 followed by m (minor) or M (major), for example -5m.
track() {
    number="$1"; seconds="$2"; wave="$3"; shift 3
    step=$(echo "$seconds / 8" | bc -l)
    segments=""
    index=0
    for chord in "$@"; do
        index=$((index + 1))
        root=${chord%?}
        case $chord in *m) third=$((root + 3)) ;; *) third=$((root + 4)) ;; esac
        fifth=$((root + 7))
        # A3 is 12 semitones below sox's A4 reference.
        r=$((root - 12)); t=$((third - 12)); f=$((fifth - 12))
        sox $format -n "$work/pad.wav" synth "$seconds" "$wave" "%$r" "$wave" "%$t" "$wave" "%$f" \
            sine "%$((r - 12))" lowpass 1100 tremolo 0.25 15 fade 0.4 "$seconds" 0.4 gain -n -14
        sox $format -n "$work/bass.wav" synth "$seconds" sine "%$((r - 12))" triangle "%$((r - 24))" \
            fade p 0.01 "$seconds" "$(echo "$seconds * 0.8" | bc -l)" gain -n -10
        notes=""
        n=0
        for pitch in $r $t $f $((r + 12)) $((t + 12)) $f $t $f; do
            n=$((n + 1))
            sox $format -n "$work/arp$n.wav" synth "$step" triangle "%$((pitch + 12))" sine "%$((pitch + 24))" \
                fade p 0.005 "$step" "$(echo "$step * 0.9" | bc -l)" gain -n -16
            notes="$notes $work/arp$n.wav"
        done
        sox $format $notes "$work/arp.wav"
        sox $format -m "$work/pad.wav" "$work/bass.wav" "$work/arp.wav" "$work/chord$index.wav"
        segments="$segments $work/chord$index.wav"
    done
    sox $format $segments "$work/track.wav" reverb 50 50 80 gain -n -3
    name=$(printf "Track%02d.ogg" "$number")
    sox -q "$work/track.wav" -C 3 "$out/$name"
}

# The start screen: wide and slow.
track 2 4 sawtooth 0m -4M 3M -2M 0m -4M 5m 7M
# Choosing a species: questioning.
track 3 4 triangle 5m 1M -2m 0M 5m 1M -2m 0M
# Back from a battle: calm again.
track 4 4 sine 3M 0m -4M -2M 3M 0m 5m -2M
# A new galaxy: setting out.
track 5 4 triangle 7m 3M -2M 5M 7m 3M -2M 5M
# A battle: short chords, low and tense.
track 12 2 sawtooth 3m -1M 1M -2M 3m -1M 1M -2M 3m -1M 1M 2M 3m 6m 1M -2M
