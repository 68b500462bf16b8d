"""Putting sounds together: sums, products and placement in time."""

from timebase import samples


def silence(seconds):
    return [0.0] * samples(seconds)


def times(x, y):
    """Sample-by-sample product, e.g. a tone and its envelope; as long as the shorter one."""
    return [a * b for a, b in zip(x, y)]


def add_at(target, sound, at_seconds, gain=1.0):
    """Adds a sound into target starting at a time; whatever runs past the end is dropped."""
    start = samples(at_seconds)
    stop = min(len(target), start + len(sound))
    for i in range(max(start, 0), stop):
        target[i] += gain * sound[i - start]
    return target


def mix(length_seconds, *placed):
    """A fresh buffer holding each (sound, at_seconds, gain) placed in it."""
    out = silence(length_seconds)
    for sound, at, gain in placed:
        add_at(out, sound, at, gain)
    return out
