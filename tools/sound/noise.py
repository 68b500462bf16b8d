"""Noise from a seeded generator, so the same clip comes out bit for bit on every run."""

import random
import zlib


def generator(name):
    """One generator per clip, seeded from its name: clips do not shift when others change."""
    return random.Random(zlib.crc32(name.encode("utf-8")))


def white(rng, count):
    uniform = rng.uniform
    return [uniform(-1.0, 1.0) for _ in range(count)]


def brown(rng, count):
    """Deep rumbling noise: white noise integrated with a slight leak so it cannot wander off."""
    out = [0.0] * count
    level = 0.0
    uniform = rng.uniform
    for i in range(count):
        level = 0.995 * level + 0.1 * uniform(-1.0, 1.0)
        out[i] = level
    peak = max((abs(v) for v in out), default=0.0) or 1.0
    return [v / peak for v in out]
