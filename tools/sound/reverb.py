"""A small room for the music: parallel damped combs into allpasses (the Schroeder design)."""

from timebase import SAMPLE_RATE

# Delay lengths that share no common factors, so the echoes never stack into a pitch.
_COMBS = (1116, 1188, 1277, 1356, 1422, 1491)
_ALLPASSES = (556, 441, 341)


def _comb(x, delay, feedback, damping):
    line = [0.0] * delay
    out = [0.0] * len(x)
    pos = 0
    store = 0.0
    for i, v in enumerate(x):
        y = line[pos]
        store = y + damping * (store - y)  # a lowpass in the loop: highs die first, as in a room
        line[pos] = v + feedback * store
        out[i] = y
        pos += 1
        if pos == delay:
            pos = 0
    return out


def _allpass(x, delay, gain=0.5):
    line = [0.0] * delay
    out = [0.0] * len(x)
    pos = 0
    for i, v in enumerate(x):
        held = line[pos]
        line[pos] = v + gain * held
        out[i] = held - gain * line[pos]
        pos += 1
        if pos == delay:
            pos = 0
    return out


def reverb(x, size=0.84, damping=0.3):
    """Wet signal only. size (comb feedback) sets how long the tail lasts."""
    scale = SAMPLE_RATE / 44100
    total = [0.0] * len(x)
    for delay in _COMBS:
        for i, v in enumerate(_comb(x, int(delay * scale), size, damping)):
            total[i] += v
    for delay in _ALLPASSES:
        total = _allpass(total, int(delay * scale))
    gain = 1.0 / len(_COMBS)
    return [v * gain for v in total]
