"""Measuring and setting loudness, and the edge fades that keep clips from clicking."""

import math
from collections import deque

from timebase import samples


def peak(x):
    return max((abs(v) for v in x), default=0.0)


def rms(x):
    if not x:
        return 0.0
    return math.sqrt(sum(v * v for v in x) / len(x))


def dbfs(level):
    return 20.0 * math.log10(level) if level > 0.0 else float("-inf")


def from_dbfs(db):
    return 10.0 ** (db / 20.0)


def scaled(x, gain):
    return [v * gain for v in x]


def normalise_peak(x, target_db):
    top = peak(x)
    return scaled(x, from_dbfs(target_db) / top) if top > 0.0 else list(x)


def normalise_rms(x, target_db):
    level = rms(x)
    return scaled(x, from_dbfs(target_db) / level) if level > 0.0 else list(x)


def fade_edges(x, fade_in, fade_out):
    """Raised-cosine fades: a clip that starts or stops mid-wave clicks."""
    out = list(x)
    n = len(out)
    rise = min(samples(fade_in), n)
    fall = min(samples(fade_out), n)
    for i in range(rise):
        out[i] *= 0.5 - 0.5 * math.cos(math.pi * i / rise)
    for i in range(fall):
        out[n - 1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / fall)
    return out


def _window_minimum(values, reach):
    """Minimum of values[i - reach .. i + reach] for every i, in one pass (a monotonic queue)."""
    n = len(values)
    out = [0.0] * n
    queue = deque()
    for j in range(n + reach):
        if j < n:
            while queue and values[queue[-1]] >= values[j]:
                queue.pop()
            queue.append(j)
        i = j - reach
        if i < 0:
            continue
        while queue[0] < i - reach:
            queue.popleft()
        out[i] = values[queue[0]]
    return out


def _window_mean(values, reach):
    n = len(values)
    width = 2 * reach + 1
    padded = [values[0]] * reach + list(values) + [values[-1]] * reach
    out = [0.0] * n
    total = sum(padded[:width])
    for i in range(n):
        out[i] = total / width
        if i + width < len(padded):
            total += padded[i + width] - padded[i]
    return out


def limit(x, ceiling, lookahead=0.003, release=0.08):
    """Turns the level down briefly around each peak above the ceiling, and only there.

    Unlike bending the wave itself this adds no distortion: the gain glides down over the
    look-ahead before a peak and recovers over the release after it. The gain at a sample is
    the mean of window minimums that all include that sample's own need, so no peak can
    slip through above the ceiling.
    """
    if not x:
        return []
    reach = max(samples(lookahead), 1)
    need = [min(1.0, ceiling / abs(v)) if v else 1.0 for v in x]
    gain = _window_mean(_window_minimum(need, reach), reach)
    recover = 1.0 - math.exp(-1.0 / max(samples(release), 1))
    out = [0.0] * len(x)
    level = 1.0
    for i, v in enumerate(x):
        level = min(gain[i], level + (1.0 - level) * recover)
        out[i] = v * level
    return out
