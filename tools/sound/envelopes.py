"""Shapes that move a level or a pitch over time."""

import math

from timebase import SAMPLE_RATE, samples


def curve(points, count, exponential=False):
    """Per-sample values through breakpoints [(seconds, value), ...], held after the last.

    Exponential segments are for pitch and cutoff, where equal ratios sound like equal steps.
    """
    if not points:
        raise ValueError("a curve needs at least one point")
    out = [0.0] * count
    marks = [(samples(t), v) for t, v in points]
    first = marks[0][1]
    for i in range(min(marks[0][0], count)):
        out[i] = first
    for (start, a), (end, b) in zip(marks, marks[1:]):
        span = max(end - start, 1)
        if exponential:
            ratio = (b / a) ** (1.0 / span)
            value = a
            for i in range(start, min(end, count)):
                out[i] = value
                value *= ratio
        else:
            step = (b - a) / span
            for i in range(start, min(end, count)):
                out[i] = a + step * (i - start)
    last_at, last = marks[-1]
    for i in range(max(last_at, 0), count):
        out[i] = last
    return out


def decay(count, ring, attack=0.002):
    """A quick rise, then an exponential fall reaching -60 dB after `ring` seconds."""
    rise = max(samples(attack), 1)
    fall = math.exp(math.log(0.001) / (ring * SAMPLE_RATE))
    out = [0.0] * count
    level = 1.0
    for i in range(count):
        if i < rise:
            out[i] = 0.5 - 0.5 * math.cos(math.pi * i / rise)
        else:
            out[i] = level
            level *= fall
    return out


def adsr(count, attack, decay_time, sustain, release, held):
    """Attack, decay to sustain while held, then release; the classic keyboard envelope."""
    a = max(samples(attack), 1)
    d = max(samples(decay_time), 1)
    h = samples(held)
    r = max(samples(release), 1)
    out = [0.0] * count
    level = 0.0
    for i in range(count):
        if i < h:
            if i < a:
                level = i / a
            elif i < a + d:
                level = 1.0 - (1.0 - sustain) * (i - a) / d
            else:
                level = sustain
            out[i] = level
        else:
            gone = i - h
            out[i] = level * max(0.0, 1.0 - gone / r) ** 2 if gone < r else 0.0
    return out


def tremolo(count, rate, depth, phase=0.0):
    """A level wobble between 1 - depth and 1."""
    w = 2.0 * math.pi * rate / SAMPLE_RATE
    return [1.0 - depth * (0.5 + 0.5 * math.sin(w * i + phase)) for i in range(count)]


def vibrato(freq, count, rate, depth, delay=0.0):
    """Per-sample pitch around freq, wobbling by `depth` (a ratio) after an onset delay."""
    w = 2.0 * math.pi * rate / SAMPLE_RATE
    onset = max(samples(delay), 1)
    out = [0.0] * count
    for i in range(count):
        amount = depth * min(1.0, i / onset)
        out[i] = freq * (1.0 + amount * math.sin(w * i))
    return out
