#!/bin/sh
# Makes the game's sounds into <folder>/Sound: the spoken lines with espeak-ng, everything else
# synthesised with sox. Deterministic: sox's noise is seeded (-R) and espeak-ng has no randomness.
# Usage: make-sounds.sh <run folder>
set -eu
usage="usage: make-sounds.sh <run folder>"
. "$(dirname "$0")/run-folder.sh"
out="$folder/Sound"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Every file is 22050 Hz 16-bit; stereo only where the sound moves between speakers.
mono="-q -R -r 22050 -b 16 -c 1"
stereo="-q -R -r 22050 -b 16 -c 2"

synth() {  # synth <file> <seconds> <sox synth arguments and effects...>
    file="$out/$1"; seconds="$2"; shift 2
    mkdir -p "$(dirname "$file")"
    sox $mono -n "$file" synth "$seconds" "$@"
}

# A short click: a burst of filtered noise over a low knock.
click() {  # click <file> <noise centre Hz> <knock Hz> <level dB>
    sox $mono -n "$work/noise.wav" synth 0.035 whitenoise fade 0 0.035 0.03 bandpass "$2" 1.5q
    sox $mono -n "$work/knock.wav" synth 0.035 sine "$3" fade 0 0.035 0.03
    mkdir -p "$(dirname "$out/$1")"
    sox $mono -m "$work/noise.wav" "$work/knock.wav" "$out/$1" gain -n "$4"
}

# A soft interface tone with a quick attack and a ringing tail.
tone() {  # tone <file> <seconds> <frequencies...>
    file="$1"; seconds="$2"; shift 2
    synth "$file" "$seconds" sine "$@" fade 0.005 "$seconds" "$(echo "$seconds * 0.8" | bc -l)" \
        reverb 30 50 40 gain -n -6
}

# Two or three notes one after another.
notes() {  # notes <file> <note seconds> <frequency...>
    file="$1"; each="$2"; shift 2
    parts=""
    n=0
    for f in "$@"; do
        n=$((n + 1))
        sox $mono -n "$work/note$n.wav" synth "$each" sine "$f" sine "$(echo "$f * 2" | bc)" \
            fade 0.004 "$each" 0.05 gain -3
        parts="$parts $work/note$n.wav"
    done
    mkdir -p "$(dirname "$out/$file")"
    sox $mono $parts "$out/$file" reverb 25 50 30 gain -n -6
}

# A blast: brown noise dying away, its body set by the low-pass.
blast() {  # blast <file> <seconds> <low-pass Hz> <pitch cents> [extra effects...]
    file="$1"; seconds="$2"; lowpass="$3"; pitch="$4"; shift 4
    synth "$file" "$seconds" brownnoise synth sine amod 8 40 fade 0.003 "$seconds" \
        "$(echo "$seconds * 0.9" | bc -l)" lowpass "$lowpass" overdrive 12 pitch "$pitch" \
        "$@" reverb 40 gain -n -2
}

laser() {  # laser <file> <seconds> <from Hz> <to Hz> <wave>
    synth "$1" "$2" "$5" "$3:$4" sine "$(($3 / 2)):$(($4 / 2))" fade 0.002 "$2" \
        "$(echo "$2 * 0.7" | bc -l)" echo 0.8 0.6 35 0.3 gain -n -4
}

missile() {  # missile <file> <seconds> <from Hz> <to Hz>
    synth "$1" "$2" pinknoise bandpass "$3" 2q synth sine amod 30 70 fade 0.05 "$2" 0.4 \
        pitch "$4" reverb 30 gain -n -4
}

shell() {  # shell <file> <seconds> <knock Hz> <low-pass Hz>
    sox $mono -n "$work/boom.wav" synth "$2" sine "$3:$(($3 / 3))" fade 0 "$2" "$2"
    sox $mono -n "$work/crack.wav" synth "$2" brownnoise fade 0 "$2" "$(echo "$2 * 0.95" | bc -l)" \
        lowpass "$4"
    mkdir -p "$(dirname "$out/$1")"
    sox $mono -m "$work/boom.wav" "$work/crack.wav" "$out/$1" overdrive 10 reverb 30 gain -n -3
}

# A hum that loops: whole cycles of its tones over the length, with slow beating.
hum() {  # hum <file> <seconds> <frequencies...>
    file="$1"; seconds="$2"; shift 2
    args=""
    for f in "$@"; do args="$args sine $f"; done
    synth "$file" "$seconds" $args tremolo 0.5 20 gain -n -10
}

# Buttons: clicks, tones and slides.
synth "Buttons/Clicks/Tickerup.wav" 0.05 square 1800:3200 fade 0 0.05 0.04 gain -n -9
synth "Buttons/Clicks/Tickerdn.wav" 0.05 square 3200:1800 fade 0 0.05 0.04 gain -n -9
click "Buttons/Clicks/Arrowin1.wav" 2600 320 -6
click "Buttons/Clicks/Arrowout.wav" 3400 420 -9
click "Buttons/Clicks/Btnin.wav" 1800 180 -4
click "Buttons/Clicks/Btnout.wav" 2800 260 -8
click "Buttons/Clicks/Switch.wav" 1200 140 -3
for folder in Buttons/Tones Buttons; do
    tone "$folder/Tone1in.wav" 0.12 880
    tone "$folder/Tone1out.wav" 0.12 660
done
tone "Buttons/Tones/Tone2in.wav" 0.14 1175
tone "Buttons/Tones/Tone2out.wav" 0.14 988
notes "Buttons/Tones/Confirm1.wav" 0.08 660 990
notes "Buttons/Tones/Confirm2.wav" 0.07 523 659 784
synth "Buttons/Tones/Noselect.wav" 0.25 square 110 square 116 fade 0 0.25 0.05 lowpass 1200 \
    gain -n -8
tone "Buttons/Tones/Softpres.wav" 0.1 740
tone "Buttons/Tones/Tone3.wav" 0.18 1320
tone "Buttons/Tones/Tone4.wav" 0.2 1568
notes "Buttons/Tones/Addbtnhi.wav" 0.06 880 1320
notes "Buttons/Tones/Addbtnlo.wav" 0.06 440 660
notes "Buttons/Tones/Remvin.wav" 0.06 1320 880
notes "Buttons/Tones/Remvout.wav" 0.06 660 440

# Window changes and slides: swept noise.
synth "Misc/Chngwin.wav" 0.45 pinknoise sinc 300-2500 fade 0.1 0.45 0.3 phaser 0.8 0.7 3 0.5 1 \
    gain -n -8
synth "Misc/Slide2.wav" 0.3 sine 200:900 synth pinknoise mix fade 0.05 0.3 0.15 lowpass 3000 \
    gain -n -8
synth "Misc/Slideout.wav" 0.3 sine 900:200 synth pinknoise mix fade 0.05 0.3 0.15 lowpass 3000 \
    gain -n -8
notes "Misc/Youlose.wav" 0.45 392 370 349 262

# Alerts: klaxons of rising urgency.
synth "Alerts/Alert_1.wav" 0.8 square 520 synth square amod 2.5 100 lowpass 2500 gain -n -8
synth "Alerts/Alert_2.wav" 0.9 sawtooth 440:880 lowpass 2200 tremolo 6 60 gain -n -8
synth "Alerts/Alert_3.wav" 1.0 square 660 square 990 synth square amod 6 100 lowpass 3000 \
    gain -n -7

hum "Temp/Surfloop.wav" 4 55 110 165.5
synth "Temp/Wormhole.wav" 1.4 sine 300:60 sine 310:75 synth sine fmod 7 flanger \
    fade 0.2 1.4 0.6 reverb 60 gain -n -5

# Species selection: a chime that sits where the picture sits, from far left to far right.
position=0
for name in Fl L M R Fr; do
    pan=$(echo "$position * 0.25" | bc -l)
    left=$(echo "1 - $pan" | bc -l)
    sox $mono -n "$work/chime.wav" synth 0.35 sine $((600 + position * 90)) sine \
        $((1200 + position * 180)) fade 0.005 0.35 0.3 reverb 40
    for kind in select rtnnlk; do
        case $kind in
            select) file="Species/Selects/${name}select.wav"; speed=1 ;;
            rtnnlk) file="Species/Returns/${name}rtnnlk.wav"; speed=0.8 ;;
        esac
        mkdir -p "$(dirname "$out/$file")"
        sox -q "$work/chime.wav" -c 2 "$out/$file" speed "$speed" remix 1v"$left" 1v"$pan" \
            rate 22050 gain -n -6
    done
    mkdir -p "$out/Species/Returns/Backlock"
    sox $stereo -n "$work/lock.wav" synth 0.2 square 90:60 fade 0 0.2 0.15 lowpass 900
    sox -q "$work/lock.wav" "$out/Species/Returns/Backlock/${name}lock.wav" \
        remix 1v"$left" 2v"$pan" gain -n -5
    position=$((position + 1))
done
synth "Species/Selects/Frntlock.wav" 0.25 square 120:70 fade 0 0.25 0.2 lowpass 1000 \
    reverb 20 gain -n -5
click "Species/Buttons/Aceptin.wav" 2000 200 -4
notes "Species/Buttons/Aceptout.wav" 0.07 784 1047
click "Species/Buttons/Dsgnin.wav" 1500 160 -4
notes "Species/Buttons/Dsgnout.wav" 0.07 698 880
click "Species/Buttons/Arrowbtn.wav" 3000 300 -6

# Battles.
blast "Explosio/Ships/Exp1.wav" 1.0 1800 0
blast "Explosio/Ships/Exp2.wav" 1.2 1500 -200
blast "Explosio/Ships/Exp3.wav" 0.8 2400 200
blast "Explosio/Ships/Exp4.wav" 1.5 1200 -400
blast "Explosio/Ships/Exp5.wav" 0.9 2000 100
blast "Explosio/Ships/Exp7.wav" 1.3 1000 -500
blast "Explosio/Ships/Exp8.wav" 1.1 1600 -100
blast "Explosio/Ships/Exp9.wav" 1.8 900 -700
blast "Explosio/Surface/Xplosn1.wav" 1.6 700 -600
blast "Explosio/Surface/Xplosn2.wav" 1.9 600 -800
blast "Explosio/Surface/Xplosn3.wav" 2.2 500 -900
blast "Explosio/Surface/Xplosn4.wav" 1.4 800 -500
blast "Explosio/Warped/Warped1.wav" 1.5 2000 -300 flanger 5 4 0 70 1 sine phaser 0.6 0.66 3 0.6 2
blast "Explosio/Warped/Warped2.wav" 1.8 1600 -500 flanger 8 6 0 80 0.6 sine chorus 0.6 0.9 50 0.4 0.25 2 -t

laser "Guns/Laser1.wav" 0.25 2400 400 sine
laser "Guns/Laser2.wav" 0.3 1800 300 sine
laser "Guns/Laser3.wav" 0.2 3200 800 square
laser "Guns/Laser4.wav" 0.35 1400 200 sawtooth
laser "Guns/Laser5.wav" 0.4 2800 150 square
laser "Guns/Laser6.wav" 0.3 4000 1200 sine
laser "Guns/Laser7.wav" 0.5 1000 100 sawtooth
missile "Guns/Missle1.wav" 0.8 800 0
missile "Guns/Missle2.wav" 0.9 600 -200
missile "Guns/Missle3.wav" 0.7 1000 200
missile "Guns/Missle4.wav" 1.0 500 -400
missile "Guns/Missle5.wav" 1.1 1200 300
shell "Guns/Shell1.wav" 0.5 150 2500
shell "Guns/Shell2.wav" 0.6 120 2000
shell "Guns/Shell3.wav" 0.45 180 3000
shell "Guns/Shell4.wav" 0.7 100 1800
shell "Guns/Shell5.wav" 0.55 140 2200
shell "Guns/Shell6.wav" 0.8 90 1500

# Rooms: loops of hum, with the hologram's shimmer on top.
hum "Species/Ambience/Specamb.wav" 6 65.5 98 130.5 196.25
hum "Cntrlrm/Crloop1.wav" 4 60 120 180.25
hum "Cntrlrm/Crloop2.wav" 4 50 100 150.5 300.25
synth "Cntrlrm/Hololoop.wav" 4 sine 440 sine 660.25 sine 880.5 tremolo 3 40 chorus 0.6 0.9 50 0.4 \
    0.25 2 -t trim 0 4 gain -n -14

# The ship's computer: one voice for every line, through a narrow speaker with a short echo.
mkdir -p "$out/Voices"
while IFS='|' read -r name line; do
    espeak-ng -v en-us+m3 -s 150 -p 32 -w "$work/voice.wav" "$line"
    sox -q "$work/voice.wav" -R -r 22050 -b 16 -c 1 "$out/Voices/$name.WAV" highpass 250 lowpass 3800 overdrive 4 \
        echo 0.8 0.7 40 0.25 gain -n -2
done <<'LINES'
Accepted|Accepted.
AccessDeny|Access denied.
AccessGranted|Access granted.
Affirmative|Affirmative.
AwaitingOrders|Awaiting orders.
BattleStations|Battle stations!
ColonyEstablished|Colony established.
Complete|Complete.
ConstructionComplete|Construction complete.
CoordReceived|Coordinates received.
Declined|Declined.
EnginesEngagedCmdr|Engines engaged, commander.
EnginesEngaged|Engines engaged.
EvacuationSuccess|Evacuation successful.
EvacuationFail|Evacuation failed.
EvacuationComplete|Evacuation complete.
EstDataLink|Establishing data link.
Failed|Failed.
GameSaved|Game saved.
IncomingTrans|Incoming transmission.
InternetLink|Network link established.
Negative|Negative.
NoCmdr|No, commander.
No|No.
One|One.
Two|Two.
Three|Three.
Four|Four.
Five|Five.
ParamatersReset|Parameters reset.
ProcessComplete|Process complete.
ProcessingReq|Processing request.
ReadytoLaunch|Ready to launch.
Request|Request received.
ResearchComplete|Research complete.
RightAway|Right away.
ShipComplete|Ship complete.
SimulationComplete|Simulation complete.
SpeciesComplete|Species complete.
SpeciesDeclined|Species declined.
SpeciesSelected|Species selected.
SquadAway|Squadron away.
SquadsIn|Squadrons in.
SquadsReturn|Squadrons returning.
WeaponsDisengaged|Weapons disengaged.
WeaponsEngaged|Weapons engaged.
What|What?
YesCommander|Yes, commander.
LINES
