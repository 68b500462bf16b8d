"""The board's creatures: the monster's growl, the snake's hiss, the spider's bite."""

import math

from envelopes import curve, decay, tremolo, vibrato
from filters import bandpass, highpass, lowpass, svf
from hits import blip, click, thump
from mixing import mix, times
from noise import white
from oscillators import sine, tone
from timebase import SAMPLE_RATE, samples


def _wobble(rng, count, rate, depth):
    """A slow random drift around one, so a voice never sounds like a held keyboard note."""
    knots = [rng.uniform(-1.0, 1.0) for _ in range(int(count / SAMPLE_RATE * rate) + 3)]
    out = [0.0] * count
    per_knot = SAMPLE_RATE / rate
    for i in range(count):
        pos = i / per_knot
        k = int(pos)
        t = pos - k
        blend = 0.5 - 0.5 * math.cos(math.pi * t)
        out[i] = 1.0 + depth * (knots[k] + (knots[k + 1] - knots[k]) * blend)
    return out


def hissy_monster(rng):
    # "Grrr-AAH-hhh": a rough low voice whose mouth (a resonant filter) opens and closes,
    # with a breathy hiss swelling in as it shoves.
    n = samples(1.0)
    base = curve([(0, 80), (0.35, 105), (0.8, 68)], n, exponential=True)
    pitch = [b * w for b, w in zip(base, _wobble(rng, n, 9.0, 0.05))]
    voice = times(tone(pitch, n, "saw"), tremolo(n, 31.0, 0.55))
    mouth = curve([(0, 350), (0.3, 1500), (0.55, 1100), (0.95, 380)], n, exponential=True)
    growl = times(svf(voice, mouth, 3.0, "low"),
                  curve([(0, 0), (0.08, 1), (0.6, 0.9), (1.0, 0)], n))
    hiss = times(highpass(white(rng, n), 2800, 0.9),
                 curve([(0, 0), (0.2, 0.1), (0.5, 1), (1.0, 0)], n))
    return mix(1.0, (growl, 0.0, 1.0), (lowpass(hiss, 9000), 0.0, 0.45))


def snake_hiss(rng):
    # A long "ssss" with a slide whistle gliding down under it: the piece going down the snake.
    n = samples(1.0)
    sss = bandpass(white(rng, n), 6500, 0.9)
    sss = times(times(sss, tremolo(n, 7.0, 0.25)),
                curve([(0, 0), (0.06, 1), (0.55, 0.8), (0.95, 0)], n))
    m = samples(0.82)
    glide = curve([(0.0, 1700), (0.12, 1650), (0.82, 330)], m, exponential=True)
    pitch = vibrato(1.0, m, 6.0, 0.02)
    whistle_pitch = [g * p for g, p in zip(glide, pitch)]
    whistle = [a + 0.12 * b for a, b in zip(sine(whistle_pitch, m),
                                            sine([2 * f for f in whistle_pitch], m))]
    whistle = times(whistle, curve([(0, 0), (0.05, 1), (0.65, 0.8), (0.82, 0)], m))
    return mix(1.0, (sss, 0.0, 0.7), (whistle, 0.15, 0.55))


def spider_bite(rng):
    # Legs chittering, a snap of fangs, then a small queasy tone sinking away. The snap is
    # over too soon to carry the bite alone; the tone after it does.
    placed = []
    for step in range(5):
        placed.append((click(rng, 4200 + 900 * (step % 2), 8.0, 0.005), 0.03 * step, 0.5))
    placed.append((click(rng, 2200, 1.2, 0.012, length=0.03), 0.19, 0.7))
    placed.append((click(rng, 1800, 1.2, 0.015, length=0.04), 0.205, 0.6))
    crunch = times(lowpass(white(rng, samples(0.04)), 1500), decay(samples(0.04), 0.035))
    placed.append((crunch, 0.19, 0.6))
    placed.append((thump(170, 70, 0.05, 0.09), 0.19, 0.7))
    m = samples(0.28)
    for start, amp in ((660.0, 0.5), (466.0, 0.5)):
        sink = curve([(0, start), (0.28, start * 0.85)], m, exponential=True)
        wail = times(times(sine(sink, m), tremolo(m, 17.0, 0.7)), decay(m, 0.3, attack=0.02))
        placed.append((wail, 0.22, amp))
    placed.append((blip(900, 500, 0.05, 0.05), 0.2, 0.2))
    return mix(0.5, *placed)
