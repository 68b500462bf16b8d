"""Filters that shape noise and soften bright tones."""

import math

from oscillators import per_sample
from timebase import SAMPLE_RATE

# A filter pushed to Nyquist stops being a filter; sweeps are clamped below it.
_MAX_CUTOFF = 0.45 * SAMPLE_RATE


def svf(x, cutoff, q=0.707, mode="low"):
    """State-variable filter (trapezoidal form) whose cutoff may change every sample.

    The trapezoidal form stays stable and free of zipper noise under fast sweeps, which the
    whooshes, wah-like growls and plucky basses rely on.
    """
    n = len(x)
    cutoffs = per_sample(cutoff, n)
    k = 1.0 / q
    ic1 = ic2 = 0.0
    out = [0.0] * n
    tan = math.tan
    pi_over_rate = math.pi / SAMPLE_RATE
    take_low, take_band = mode == "low", mode == "band"
    if mode not in ("low", "band", "high"):
        raise ValueError(f"unknown filter mode '{mode}'")
    last_fc = None
    a1 = a2 = a3 = 0.0
    for i in range(n):
        fc = cutoffs[i]
        if fc != last_fc:
            g = tan(pi_over_rate * min(max(fc, 10.0), _MAX_CUTOFF))
            a1 = 1.0 / (1.0 + g * (g + k))
            a2 = g * a1
            a3 = g * a2
            last_fc = fc
        v0 = x[i]
        v3 = v0 - ic2
        v1 = a1 * ic1 + a2 * v3
        v2 = ic2 + a2 * ic1 + a3 * v3
        ic1 = 2.0 * v1 - ic1
        ic2 = 2.0 * v2 - ic2
        if take_low:
            out[i] = v2
        elif take_band:
            out[i] = v1 * k  # unity gain at the centre, whatever the Q
        else:
            out[i] = v0 - k * v1 - v2
    return out


def lowpass(x, cutoff, q=0.707):
    return svf(x, cutoff, q, "low")


def highpass(x, cutoff, q=0.707):
    return svf(x, cutoff, q, "high")


def bandpass(x, centre, q=1.0):
    return svf(x, centre, q, "band")


def one_pole_lowpass(x, cutoff):
    a = math.exp(-2.0 * math.pi * cutoff / SAMPLE_RATE)
    out = [0.0] * len(x)
    y = 0.0
    for i, v in enumerate(x):
        y = v + a * (y - v)
        out[i] = y
    return out


def dc_block(x, cutoff=20.0):
    """Removes any offset (noise through lowpasses drifts) without touching audible lows."""
    a = math.exp(-2.0 * math.pi * cutoff / SAMPLE_RATE)
    out = [0.0] * len(x)
    prev_in = prev_out = 0.0
    for i, v in enumerate(x):
        prev_out = v - prev_in + a * prev_out
        prev_in = v
        out[i] = prev_out
    return out


def looped(process, x, preroll, postroll=0):
    """Runs a process over a loop as if the loop had always been playing and always would.

    The process first hears the loop's last `preroll` samples, so echoes and filter states
    that cross the seam come out at the start exactly as they would on the next pass; a
    process that looks ahead sees the loop's first `postroll` samples after its end.
    """
    n = len(x)
    lead = min(preroll, n)
    tail = min(postroll, n)
    warm = list(x[n - lead :]) + list(x) + list(x[:tail])
    return process(warm)[lead : lead + n]
