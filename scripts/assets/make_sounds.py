#!/usr/bin/env python3
"""Synthesises the game's sounds as 44.1 kHz 16-bit mono WAV files. Deterministic: the same
script always writes the same bytes (noise comes from a fixed linear congruential generator).

The music loop is an exact whole number of samples, every voice starts at zero phase and has
died away before the loop ends, so the first and last samples are silent and the seam is clean.
"""
import argparse
import math
import pathlib
import struct
import sys
import wave

RATE = 44100
TWO_PI = 2 * math.pi

# The tune: 120 beats a minute, so a beat is exactly 22050 samples and the loop of 12 bars of
# four beats lasts 24 s.
BEAT = RATE // 2
BARS = 12
LOOP_SAMPLES = BARS * 4 * BEAT


def midi_hz(note):
    return 440.0 * 2 ** ((note - 69) / 12)


class Lcg:
    """Numerical Recipes' 32-bit generator: tiny, and the same everywhere."""

    def __init__(self, seed):
        self.state = seed & 0xffffffff

    def uniform(self):
        self.state = (1664525 * self.state + 1013904223) & 0xffffffff
        return self.state / 2 ** 31 - 1.0


def add_tone(buf, start, length, hz, amp, harmonics=((1, 1.0),), attack=0.005, decay=None,
             glide=0.0):
    """Adds a sine-sum note to buf. The envelope rises over `attack` s, decays exponentially
    with time constant `decay` s (None: held), and a short raised-cosine tail takes it to
    exactly zero at the note's end, so notes never click. A note is cut short, tail and all,
    where the buffer ends."""
    length = min(length, len(buf) - start)
    tail = min(length // 4, int(0.03 * RATE))
    attack_n = max(1, int(attack * RATE))
    phase = 0.0
    for i in range(length):
        t = i / RATE
        f = hz * (1 + glide * t)
        phase += TWO_PI * f / RATE
        env = min(1.0, i / attack_n)
        if decay:
            env *= math.exp(-t / decay)
        left = length - i
        if left < tail:
            env *= 0.5 - 0.5 * math.cos(math.pi * left / tail)
        s = 0.0
        for mult, weight in harmonics:
            s += weight * math.sin(phase * mult)
        buf[start + i] += amp * env * s


def add_noise(buf, start, length, amp, seed, low=0.35, high=0.9):
    """Band-passed noise (two one-pole filters) under a hump envelope."""
    rng = Lcg(seed)
    lp = hp_in = hp_out = 0.0
    for i in range(length):
        x = rng.uniform()
        lp += low * (x - lp)
        hp_out = high * (hp_out + lp - hp_in)
        hp_in = lp
        pos = i / length
        env = math.sin(math.pi * pos) ** 1.5 * (1 - 0.6 * pos)
        buf[start + i] += amp * env * hp_out


def normalise(buf, peak):
    top = max(abs(s) for s in buf) or 1.0
    return [s * peak / top for s in buf]


# Sounds ---------------------------------------------------------------------------------

BELL = ((1, 1.0), (2, 0.35), (3, 0.12), (4.2, 0.05))
SOFT = ((1, 1.0), (2, 0.18), (3, 0.06))


def music():
    buf = [0.0] * LOOP_SAMPLES
    # C major: C, Am, F, G; each chord lasts one bar.
    chords = [(48, (60, 64, 67)), (45, (57, 60, 64)), (41, (57, 60, 65)), (43, (55, 59, 62))]
    # Melody, one phrase a bar: (beat offset, midi note, beats). Three variations of the
    # four-bar progression make up the twelve bars.
    phrases = [
        [(0, 72, 1), (1, 76, 1), (2, 79, 1.5), (3.5, 76, 0.5)],
        [(0, 76, 1), (1, 72, 1), (2, 69, 2)],
        [(0, 69, 1), (1, 72, 1), (2, 77, 1), (3, 76, 1)],
        [(0, 74, 1.5), (1.5, 71, 0.5), (2, 67, 2)],
        [(0, 79, 0.5), (0.5, 77, 0.5), (1, 76, 1), (2, 72, 1), (3, 76, 1)],
        [(0, 72, 0.5), (0.5, 74, 0.5), (1, 76, 1), (2, 81, 2)],
        [(0, 81, 1), (1, 79, 0.5), (1.5, 77, 0.5), (2, 76, 1), (3, 74, 1)],
        [(0, 71, 1), (1, 74, 1), (2, 79, 2)],
        [(0, 76, 1), (1, 79, 1), (2, 84, 1.5), (3.5, 79, 0.5)],
        [(0, 81, 1), (1, 76, 1), (2, 72, 2)],
        [(0, 77, 1), (1, 76, 0.5), (1.5, 74, 0.5), (2, 72, 1), (3, 69, 1)],
        [(0, 71, 1), (1, 74, 1), (2, 72, 1.5)],
    ]
    for bar in range(BARS):
        bass, triad = chords[bar % 4]
        at = bar * 4 * BEAT
        # Bass on beats 1 and 3, a plucked arpeggio on the off-beats.
        for beat in (0, 2):
            add_tone(buf, at + beat * BEAT, int(1.9 * BEAT), midi_hz(bass), 0.30, SOFT, 0.01, 0.6)
        for k, beat in enumerate((0.5, 1.5, 2.5, 3.5)):
            note = triad[(k + bar) % 3]
            add_tone(buf, at + int(beat * BEAT), int(0.9 * BEAT), midi_hz(note), 0.10, BELL, 0.004, 0.18)
        for offset, note, beats in phrases[bar]:
            add_tone(buf, at + int(offset * BEAT), int(beats * BEAT * 0.95), midi_hz(note), 0.22,
                     BELL, 0.006, 0.35 + 0.15 * beats)
    return normalise(buf, 0.55)


def btn():
    n = int(0.09 * RATE)
    buf = [0.0] * n
    add_tone(buf, 0, n, 1320, 1.0, ((1, 1.0), (2, 0.25)), 0.002, 0.022, glide=-2.5)
    return normalise(buf, 0.6)


def next_level_btn():
    n = int(0.45 * RATE)
    buf = [0.0] * n
    add_tone(buf, 0, int(0.2 * RATE), midi_hz(79), 1.0, BELL, 0.003, 0.08)
    add_tone(buf, int(0.09 * RATE), n - int(0.09 * RATE), midi_hz(84), 1.0, BELL, 0.003, 0.12)
    return normalise(buf, 0.65)


def draw_line():
    n = int(0.12 * RATE)
    buf = [0.0] * n
    add_noise(buf, 0, n, 1.0, seed=20240611)
    return normalise(buf, 0.28)


def right():
    n = int(1.1 * RATE)
    buf = [0.0] * n
    for k, note in enumerate((72, 76, 79, 84)):
        start = int(k * 0.09 * RATE)
        add_tone(buf, start, n - start, midi_hz(note), 1.0 if k < 3 else 1.2, BELL, 0.003, 0.25 + 0.1 * k)
    # A sparkle an octave up on the last note.
    start = int(0.27 * RATE)
    add_tone(buf, start, n - start, midi_hz(96), 0.25, ((1, 1.0),), 0.002, 0.15)
    return normalise(buf, 0.7)


def wrong():
    n = int(0.42 * RATE)
    buf = [0.0] * n
    buzz = tuple((k, 1.0 / k) for k in range(1, 12, 2))  # an odd-harmonic, square-like tone
    add_tone(buf, 0, n, 98, 1.0, buzz, 0.01, 0.3, glide=-0.25)
    add_tone(buf, 0, n, 103.5, 0.8, buzz, 0.01, 0.3, glide=-0.25)
    return normalise(buf, 0.55)


SOUNDS = {
    'music': music,
    'btn': btn,
    'nextLevelBtn': next_level_btn,
    'DrawLine': draw_line,
    'right': right,
    'wrong': wrong,
}


def write_wav(path, samples):
    frames = bytearray()
    for s in samples:
        frames += struct.pack('<h', max(-32767, min(32767, int(round(s * 32767)))))
    tmp = path.with_name(path.name + '.tmp')
    with wave.open(str(tmp), 'wb') as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(bytes(frames))
    tmp.replace(path)


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument('--out', type=pathlib.Path, required=True, help='folder for the WAV files')
    ap.add_argument('names', nargs='*', help=f'sounds to make (default all: {", ".join(SOUNDS)})')
    args = ap.parse_args()
    unknown = [n for n in args.names if n not in SOUNDS]
    if unknown:
        print(f'make_sounds: unknown sound {", ".join(unknown)}', file=sys.stderr)
        return 1
    args.out.mkdir(parents=True, exist_ok=True)
    for name in args.names or SOUNDS:
        write_wav(args.out / f'{name}.wav', SOUNDS[name]())
    return 0


if __name__ == '__main__':
    sys.exit(main())
