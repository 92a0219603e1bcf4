#!/usr/bin/env python3
"""Generates the wave sounds of the trainer and the simulator.

Writes resources/catalogue/wave/SOUND1..7.wav and resources/simulator/wave/SO1..3.wav
(22050 Hz, 16-bit, mono). The output is the same on every run, so the files can be kept in the tree.
"""

import math
import os
import struct
import wave

RATE = 22050
ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))


def silence(seconds):
    return [0.0] * int(RATE * seconds)


def bell(freq, seconds, volume=0.5, decay=4.0, attack=0.006):
    """A soft struck tone: a sine with two quiet overtones, quick attack and exponential decay."""
    n = int(RATE * seconds)
    out = []
    for i in range(n):
        t = i / RATE
        env = math.exp(-decay * t) * min(1.0, t / attack)
        s = (math.sin(2 * math.pi * freq * t)
             + 0.25 * math.sin(2 * math.pi * 2 * freq * t)
             + 0.08 * math.sin(2 * math.pi * 3 * freq * t))
        out.append(volume * env * s / 1.33)
    return fade_out(out, 0.02)


def beep(freq, seconds, volume=0.4, ramp=0.005):
    """A plain tone with short ramps at both ends."""
    n = int(RATE * seconds)
    r = max(1, int(RATE * ramp))
    out = []
    for i in range(n):
        env = min(1.0, i / r, (n - 1 - i) / r)
        out.append(volume * env * math.sin(2 * math.pi * freq * i / RATE))
    return out


def glide(f0, f1, seconds, volume=0.35):
    """A tone sliding from f0 to f1, faded in and out."""
    n = int(RATE * seconds)
    out = []
    phase = 0.0
    for i in range(n):
        x = i / max(1, n - 1)
        f = f0 + (f1 - f0) * x
        phase += 2 * math.pi * f / RATE
        env = math.sin(math.pi * x)
        out.append(volume * env * math.sin(phase))
    return out


def fade_out(samples, seconds):
    n = min(len(samples), int(RATE * seconds))
    for k in range(n):
        samples[len(samples) - n + k] *= 1.0 - (k + 1) / n
    return samples


def mix(*parts):
    """Adds (offset in seconds, samples) pairs into one track."""
    length = max(int(RATE * off) + len(s) for off, s in parts)
    out = [0.0] * length
    for off, s in parts:
        start = int(RATE * off)
        for i, v in enumerate(s):
            out[start + i] += v
    return out


def noise(seconds, seed):
    """Squelch hiss that loops without a click: white noise band-limited by filters run around the
    buffer as a ring, so that its end runs smoothly into its start."""
    n = int(RATE * seconds)
    state = seed
    white = []
    for _ in range(n):
        state = (1103515245 * state + 12345) & 0x7FFFFFFF
        white.append(state / 0x3FFFFFFF - 1.0)

    def ring_lowpass(x, cutoff):
        a = math.exp(-2 * math.pi * cutoff / RATE)
        y = 0.0
        for _ in range(2):  # the first round only settles the filter
            out = []
            for v in x:
                y = (1 - a) * v + a * y
                out.append(y)
        return out

    low = ring_lowpass(white, 300.0)
    band = [w - l for w, l in zip(white, low)]        # high pass at 300 Hz
    band = ring_lowpass(band, 4500.0)                 # low pass at 4.5 kHz
    band = ring_lowpass(band, 4500.0)
    peak = max(abs(v) for v in band)
    return [0.3 * v / peak for v in band]


def write(path, samples):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    frames = b"".join(struct.pack("<h", max(-32767, min(32767, int(round(v * 32767))))) for v in samples)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)


def main():
    c5, e5, g5, a5, c6 = 523.25, 659.25, 783.99, 880.0, 1046.5
    trainer = {
        # ten minutes left: two calm chimes
        "SOUND1": mix((0.0, bell(e5, 0.45)), (0.22, bell(c5, 0.5))),
        # five minutes left: three chimes, a little higher
        "SOUND2": mix((0.0, bell(g5, 0.35)), (0.18, bell(g5, 0.35)), (0.36, bell(e5, 0.5))),
        # time over: a falling three-tone gong
        "SOUND3": mix((0.0, bell(g5, 0.6, decay=3.0)), (0.3, bell(e5, 0.6, decay=3.0)),
                      (0.6, bell(c5, 0.8, decay=2.5))),
        # new sheet loaded: a short rising blip
        "SOUND4": glide(500.0, 900.0, 0.18, volume=0.3),
        # hint: a soft, very short click
        "SOUND5": bell(1800.0, 0.04, volume=0.18, decay=90.0, attack=0.002),
        # passed: a bright rising arpeggio
        "SOUND6": mix((0.0, bell(c5, 0.4)), (0.12, bell(e5, 0.4)), (0.24, bell(g5, 0.4)),
                      (0.36, bell(c6, 0.7, decay=3.0))),
        # not passed: two gentle falling notes
        "SOUND7": mix((0.0, bell(a5 / 2 * 1.5, 0.5, volume=0.35, decay=3.0)),
                      (0.3, bell(c5 * 0.84, 0.8, volume=0.35, decay=2.5))),
    }
    simulator = {
        # key beep
        "SO1": beep(1000.0, 0.06, volume=0.3),
        # kept with the others, not played
        "SO2": mix((0.0, beep(1200.0, 0.05, volume=0.3)), (0.09, beep(1200.0, 0.05, volume=0.3))),
        # squelch noise, played in a loop
        "SO3": noise(0.8, seed=20031),
    }
    for name, samples in trainer.items():
        write(os.path.join(ROOT, "resources", "catalogue", "wave", name + ".wav"), samples)
    for name, samples in simulator.items():
        write(os.path.join(ROOT, "resources", "simulator", "wave", name + ".wav"), samples)


if __name__ == "__main__":
    main()
