"""How loud a clip sounds: K-weighted, gated loudness over short blocks (BS.1770 style).

Peak and plain RMS say little about loudness: a dice throw is a few sharp clacks with
silence between them, a lava rumble is mostly lows the ear hardly hears. So the signal is
first K-weighted (a +4 dB shelf above about 1.5 kHz, where the ear is most sensitive, and a
high-pass near 38 Hz), then cut into short overlapping blocks; blocks of silence or of a
faint tail are gated out, and the loudness is the mean power of the blocks left. A full
scale 1 kHz sine reads -3 dB, so for mid-range sounds the figure is close to RMS dBFS.

The blocks are 50 ms rather than the broadcast 400 ms, so a 0.1 s click gets a fair
reading; on music, where every block is active, the figure matches integrated loudness.
"""

import math

from timebase import SAMPLE_RATE, samples

BLOCK_SECONDS = 0.05
HOP_SECONDS = 0.0125  # three quarters overlap, as in the broadcast measure
ABSOLUTE_GATE_DB = -70.0
RELATIVE_GATE_DB = -10.0  # blocks this far under the mean of the rest are a tail, not the sound
_OFFSET_DB = -0.691  # puts a 1 kHz sine's reading on its RMS


def k_weighting(rate=SAMPLE_RATE):
    """The two biquads ((b0, b1, b2), (a1, a2)) of the K-weighting filter at any rate.

    Worked out from the analogue prototypes, so the published 48 kHz table comes out and
    44.1 kHz gets the same curve.
    """
    k = math.tan(math.pi * 1681.974450955533 / rate)
    q = 0.7071752369554196
    high = 10.0 ** (3.999843853973347 / 20.0)
    band = high ** 0.4996667741545416
    a0 = 1.0 + k / q + k * k
    shelf = (((high + band * k / q + k * k) / a0, 2.0 * (k * k - high) / a0,
              (high - band * k / q + k * k) / a0),
             (2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0))
    k = math.tan(math.pi * 38.13547087602444 / rate)
    q = 0.5003270373238773
    a0 = 1.0 + k / q + k * k
    high_pass = ((1.0, -2.0, 1.0), (2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0))
    return shelf, high_pass


def _biquad(x, coefficients):
    (b0, b1, b2), (a1, a2) = coefficients
    out = [0.0] * len(x)
    x1 = x2 = y1 = y2 = 0.0
    for i, v in enumerate(x):
        y = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, v, y1, y
        out[i] = y
    return out


def weighted(x):
    shelf, high_pass = k_weighting()
    return _biquad(_biquad(x, shelf), high_pass)


def block_powers(x):
    """Mean square of the K-weighted signal in each block; a clip shorter than a block is one."""
    y = weighted(x)
    width = min(samples(BLOCK_SECONDS), len(y))
    hop = samples(HOP_SECONDS)
    if width == 0:
        return []
    running = [0.0]
    for v in y:
        running.append(running[-1] + v * v)
    return [(running[s + width] - running[s]) / width for s in range(0, len(y) - width + 1, hop)]


def _to_db(power):
    return _OFFSET_DB + 10.0 * math.log10(power) if power > 0.0 else float("-inf")


def loudness(x):
    """Gated loudness in dB (LUFS-like); -inf for silence."""
    powers = [p for p in block_powers(x) if _to_db(p) > ABSOLUTE_GATE_DB]
    if not powers:
        return float("-inf")
    gate = _to_db(sum(powers) / len(powers)) + RELATIVE_GATE_DB
    active = [p for p in powers if _to_db(p) > gate]
    return _to_db(sum(active) / len(active))
