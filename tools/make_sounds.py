#!/usr/bin/env python3
"""Synthesises the game's sounds and writes them to assets/Audio/ as OGG (through oggenc).

Every effect is built from sines, a little noise and envelopes, then levelled: all effects get
the same loudness (RMS over their sounding part) and a peak well below full scale, start from
silence with a soft attack and end in silence. The music is a calm loop rendered circularly, so
notes that ring past the end wrap to the start and the seam has no click.

usage: tools/make_sounds.py [--out DIR]    (needs oggenc from Debian's vorbis-tools)
"""
import argparse
import math
import os
import random
import struct
import subprocess
import tempfile
import wave

RATE = 44100
TWO_PI = 2 * math.pi
EFFECT_RMS = 0.07  # the common loudness of the effects (about -23 dBFS)
PEAK_LIMIT = 0.63  # -4 dBFS before encoding, so the decoded peak stays under -1 dBFS
ATTACK = 0.008  # seconds; every effect rises at least this long
TAIL = 0.06  # seconds of silence after every effect


def n_of(seconds):
    return int(round(seconds * RATE))


def tone(freq, seconds, decay, partials=((1.0, 1.0),), glide=0.0, phase=0.0):
    """A decaying tone; partials are (frequency ratio, amplitude); glide bends the pitch (octaves/s)."""
    out = [0.0] * n_of(seconds)
    ph = [phase] * len(partials)
    for i in range(len(out)):
        t = i / RATE
        f = freq * (2.0 ** (glide * t))
        env = math.exp(-t * decay) * min(1.0, t / 0.004)  # 4 ms onset: no click per note
        s = 0.0
        for k, (ratio, amp) in enumerate(partials):
            ph[k] += TWO_PI * f * ratio / RATE
            s += amp * math.sin(ph[k])
        out[i] = s * env
    return out


def noise(seconds, decay, seed, smooth=0.6):
    rng = random.Random(seed)
    out = [0.0] * n_of(seconds)
    y = 0.0
    for i in range(len(out)):
        y = smooth * y + (1 - smooth) * rng.uniform(-1, 1)
        out[i] = y * math.exp(-(i / RATE) * decay)
    return out


def mix(total_seconds, parts):
    """parts: (start seconds, samples, gain)."""
    out = [0.0] * n_of(total_seconds)
    for start, samples, gain in parts:
        o = n_of(start)
        for i, s in enumerate(samples):
            if o + i < len(out):
                out[o + i] += s * gain
    return out


def shape_edges(samples):
    """Soft attack at the start, a short fade at the end, then silence."""
    a = n_of(ATTACK)
    for i in range(min(a, len(samples))):
        samples[i] *= i / a
    f = min(n_of(0.02), len(samples))
    for i in range(f):
        samples[len(samples) - 1 - i] *= i / f
    return samples + [0.0] * n_of(TAIL)


def sounding_rms(samples):
    """RMS between the first and last sample above -50 dBFS (what the loudness check reads)."""
    floor = 10 ** (-50 / 20)
    idx = [i for i, s in enumerate(samples) if abs(s) > floor]
    if not idx:
        return 0.0
    part = samples[idx[0] : idx[-1] + 1]
    return math.sqrt(sum(s * s for s in part) / len(part))


def level(samples, rms):
    peak = max(abs(s) for s in samples)
    gain = rms / max(sounding_rms(samples), 1e-9)
    if peak * gain > PEAK_LIMIT:
        raise SystemExit(f"an effect would clip at RMS {rms}: lower EFFECT_RMS")
    return [s * gain for s in samples]


def note(midi):
    return 440.0 * 2 ** ((midi - 69) / 12)


BELL = ((1.0, 1.0), (2.0, 0.35), (3.01, 0.12), (4.2, 0.05))
SOFT = ((1.0, 1.0), (2.0, 0.2))


def effects():
    fx = {}
    # A bright two-note coin.
    fx["GetMoney"] = mix(0.55, [(0.0, tone(note(83), 0.2, 18, BELL), 0.6),
                                (0.07, tone(note(88), 0.45, 9, BELL), 0.7)])
    # Coins taking off: a quick sparkle of rising notes.
    fx["FlyMoney"] = mix(0.5, [(0.045 * k, tone(note(84 + step), 0.25, 16, BELL), 0.5)
                               for k, step in enumerate((0, 4, 7, 12, 16))])
    # A reward pop-up: a warm rising arpeggio.
    fx["PopRewardUI"] = mix(0.8, [(0.07 * k, tone(note(72 + step), 0.55, 6, SOFT), 0.45)
                                  for k, step in enumerate((0, 4, 7, 12))])
    # A plain button: a short soft tick.
    fx["ClickButton"] = mix(0.09, [(0.0, tone(1250, 0.09, 55, SOFT), 0.8),
                                   (0.0, noise(0.03, 160, 3), 0.25)])
    # Screens: a gentle blip up when one opens, down when it closes.
    fx["OpenUI"] = mix(0.16, [(0.0, tone(520, 0.16, 18, SOFT, glide=4.0), 0.7)])
    fx["CloseUI"] = mix(0.16, [(0.0, tone(760, 0.16, 18, SOFT, glide=-4.0), 0.7)])
    # The wheel: ratchet ticks slowing down, and a bell when it stops.
    ticks, t, gap = [], 0.0, 0.055
    while t < 1.4:
        ticks.append((t, tone(1900, 0.03, 120, SOFT), 0.6))
        ticks.append((t, noise(0.015, 300, int(t * 1000)), 0.3))
        t += gap
        gap *= 1.06
    fx["SpinDoing"] = mix(1.45, ticks)
    fx["SpinStop"] = mix(0.9, [(0.0, tone(note(81), 0.9, 4.5, BELL), 0.6),
                               (0.0, tone(note(88), 0.6, 7, BELL), 0.25)])
    # A blocked line: a low, dull bonk.
    fx["Mistake"] = mix(0.3, [(0.0, tone(190, 0.3, 14, ((1.0, 1.0), (1.5, 0.3), (2.0, 0.25)), glide=-1.5), 0.8),
                              (0.0, noise(0.05, 80, 7, smooth=0.9), 0.5)])
    # A lost level: three falling notes.
    fx["GameOver"] = mix(1.3, [(0.0, tone(note(67), 0.45, 5, SOFT), 0.5),
                               (0.28, tone(note(63), 0.45, 5, SOFT), 0.5),
                               (0.56, tone(note(60), 0.75, 3.5, SOFT), 0.55)])
    # A line leaving the board: an airy upward swish.
    fx["LineLeave"] = mix(0.3, [(0.0, tone(480, 0.3, 11, SOFT, glide=2.2), 0.55),
                                (0.0, noise(0.25, 14, 11, smooth=0.85), 0.5)])
    return {name: level(shape_edges(s), EFFECT_RMS) for name, s in fx.items()}


def music():
    """32 s: four chords, eight seconds each, a soft pad and a slow plucked arpeggio."""
    bar = 8.0
    total = n_of(bar * 4)
    out = [0.0] * total
    chords = [(60, 64, 67, 71), (57, 60, 64, 67), (53, 57, 60, 64), (55, 59, 62, 67)]  # Cmaj7 Am7 Fmaj7 G

    def add(start, samples, gain):
        o = n_of(start)
        for i, s in enumerate(samples):
            out[(o + i) % total] += s * gain  # wrap: the loop seam stays continuous

    for c, chord in enumerate(chords):
        t0 = c * bar
        for m in chord:  # pad: slow swell, long release
            pad = tone(note(m - 12), bar + 1.5, 0.0, ((1.0, 1.0), (2.0, 0.15)))
            for i in range(len(pad)):
                t = i / RATE
                env = min(1.0, t / 1.8) * (1.0 if t < bar else max(0.0, 1 - (t - bar) / 1.5))
                pad[i] *= env
            add(t0, pad, 0.035)
        pattern = [chord[0], chord[2], chord[1], chord[3], chord[2], chord[1], chord[3], chord[2]]
        for k, m in enumerate(pattern * 2):  # plucks, eighth notes at 60 bpm
            add(t0 + k * 0.5, tone(note(m + 12), 1.6, 3.2, BELL), 0.05)
    peak = max(abs(s) for s in out)
    return [s * (0.5 / peak) for s in out]


def write_ogg(path, samples, quality):
    with tempfile.TemporaryDirectory() as tmp:
        wav_path = os.path.join(tmp, "sound.wav")
        with wave.open(wav_path, "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes(b"".join(struct.pack("<h", int(round(max(-1.0, min(1.0, s)) * 32767)))
                                   for s in samples))
        subprocess.run(["oggenc", "--quiet", "-q", str(quality), "-o", path, wav_path], check=True)
    print(path)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "assets", "Audio"))
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for name, samples in effects().items():
        write_ogg(os.path.join(args.out, name + ".ogg"), samples, 4)
    write_ogg(os.path.join(args.out, "BGM.ogg"), music(), 3)


if __name__ == "__main__":
    main()
