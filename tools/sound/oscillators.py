"""Tone sources that never put energy above the Nyquist frequency.

Naive saws and squares fold their upper harmonics back as inharmonic whine, which is the
harshness cheap game audio is known for. Every source here is built from sines whose
frequencies stay below a safe limit for the highest pitch the tone reaches.
"""

import math
from functools import lru_cache

from timebase import SAMPLE_RATE

# Harmonics stop this far below Nyquist so the top one is still well clear of folding.
SAFE_TOP = 0.45 * SAMPLE_RATE
TABLE_SIZE = 2048

SHAPES = {
    "sine": (1.0,),
    "saw": tuple(1.0 / k for k in range(1, TABLE_SIZE // 2)),
    "square": tuple((1.0 / k if k % 2 else 0.0) for k in range(1, TABLE_SIZE // 2)),
    "triangle": tuple(
        ((-1.0) ** ((k - 1) // 2) / (k * k) if k % 2 else 0.0) for k in range(1, TABLE_SIZE // 2)
    ),
    # A mellow reed: strong fundamental, a little of the next few harmonics.
    "flute": (1.0, 0.28, 0.1, 0.04, 0.015),
    "round": (1.0, 0.3, 0.12),
}


def per_sample(value, count):
    """A constant or a per-sample sequence, as something indexable of the given length."""
    if isinstance(value, (int, float)):
        return [float(value)] * count
    if len(value) < count:
        raise ValueError(f"curve has {len(value)} samples, {count} needed")
    return value


def harmonic_limit(top_freq):
    return max(1, int(SAFE_TOP / max(top_freq, 1.0)))


@lru_cache(maxsize=256)
def _table(shape, limit):
    amps = SHAPES[shape][:limit]
    table = [0.0] * TABLE_SIZE
    for k, amp in enumerate(amps, start=1):
        if amp == 0.0:
            continue
        step = 2.0 * math.pi * k / TABLE_SIZE
        for i in range(TABLE_SIZE):
            table[i] += amp * math.sin(step * i)
    peak = max(abs(v) for v in table) or 1.0
    table = [v / peak for v in table]
    table.append(table[0])  # one guard sample so interpolation never wraps
    return tuple(table)


def tone(freq, count, shape="sine", phase=0.0):
    """A periodic tone read from a table holding only the harmonics the pitch can carry."""
    freqs = per_sample(freq, count)
    table = _table(shape, harmonic_limit(max(freqs[:count], default=1.0)))
    out = [0.0] * count
    pos = (phase % 1.0) * TABLE_SIZE
    scale = TABLE_SIZE / SAMPLE_RATE
    size = TABLE_SIZE
    for i in range(count):
        whole = int(pos)
        low = table[whole]
        out[i] = low + (table[whole + 1] - low) * (pos - whole)
        pos += freqs[i] * scale
        if pos >= size:
            pos -= size
    return out


def sine(freq, count, phase=0.0):
    """A pure sine, exact at any pitch; used where a table's interpolation would be heard."""
    freqs = per_sample(freq, count)
    out = [0.0] * count
    angle = 2.0 * math.pi * phase
    step = 2.0 * math.pi / SAMPLE_RATE
    sin = math.sin
    for i in range(count):
        out[i] = sin(angle)
        angle += freqs[i] * step
    return out


def partials(freq, count, overtones):
    """Sum of decaying sines at ratios of freq: (ratio, amplitude, seconds to fall 60 dB).

    Bells, mallets and plucked strings are mostly this: each mode rings at its own rate, the
    high ones dying first. Modes above the safe limit are dropped rather than folded.
    """
    out = [0.0] * count
    for ratio, amp, ring in overtones:
        f = freq * ratio
        if f >= SAFE_TOP or amp == 0.0:
            continue
        w = 2.0 * math.pi * f / SAMPLE_RATE
        fall = math.exp(math.log(0.001) / (ring * SAMPLE_RATE))
        # Rotate a phasor instead of calling sin per sample: the same sine, much cheaper.
        c, s = math.cos(w), math.sin(w)
        re, im = 1.0, 0.0
        level = amp
        for i in range(count):
            out[i] += level * im
            re, im = re * c - im * s, re * s + im * c
            level *= fall
    return out
