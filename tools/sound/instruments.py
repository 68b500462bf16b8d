"""The band: pitched voices and drums the three map loops are played on.

Each render takes (frequency, seconds held, variant) and returns the whole sound, tail and
all; the sequencer caches renders, so a voice may be as careful as it likes.
"""

from envelopes import adsr, curve, decay, vibrato
from filters import bandpass, highpass, lowpass
from hits import click, hiss_burst, thump
from mixing import mix, times
from noise import generator, white
from oscillators import partials, tone
from sequencer import Voice
from timebase import samples, seconds


def _rng(name, variant):
    return generator(f"{name}/{variant}")


def _marimba(f, held, variant):
    # Wooden bar: the tuned fourth partial and a soft mallet knock; ignores how long it is held.
    ring = min(0.9, 0.55 * (440.0 / f) ** 0.35)
    n = samples(ring)
    bar = partials(f, n, [(1.0, 1.0, ring), (3.93, 0.22, ring * 0.25), (9.2, 0.05, 0.04)])
    knock = click(_rng("marimba", variant), min(f * 2.0, 3000.0), 1.5, 0.003)
    return mix(ring, (bar, 0.0, 1.0), (knock, 0.0, 0.1))


def _pluck(f, held, variant):
    # A nylon string: harmonics falling as 1/k, the upper ones dying first.
    ring = 0.45
    n = samples(min(held + 0.15, ring))
    overtones = [(k, 1.0 / k, ring / k**0.7) for k in range(1, 12)]
    return times(partials(f, n, overtones), adsr(n, 0.002, 0.05, 0.9, 0.06, seconds(n) - 0.06))


def _soft_bass(f, held, variant):
    n = samples(held + 0.08)
    return times(tone(f, n, "round"), adsr(n, 0.006, 0.15, 0.75, 0.07, held))


def _driving_bass(f, held, variant):
    # A saw with a filter that snaps shut: the plucky pulse that pushes the volcano loop.
    n = samples(held + 0.04)
    cutoff = curve([(0, 2200), (0.12, 380)], n, exponential=True)
    raw = lowpass(tone(f, n, "saw"), cutoff, 1.3)
    return times(raw, adsr(n, 0.003, 0.1, 0.8, 0.035, held))


def _square_lead(f, held, variant):
    n = samples(held + 0.12)
    raw = lowpass(tone(vibrato(f, n, 6.0, 0.004, delay=0.15), n, "square"), 2600, 0.8)
    return times(raw, adsr(n, 0.004, 0.12, 0.55, 0.1, held))


def _bell(f, held, variant):
    # Glockenspiel: bright inharmonic modes over a long-ringing strike tone.
    ring = 1.3
    n = samples(ring)
    overtones = [(1.0, 1.0, ring), (2.76, 0.35, 0.45), (5.4, 0.15, 0.2), (8.93, 0.06, 0.1)]
    return partials(f, n, overtones)


def _pad(f, held, variant):
    # Two saws slightly apart in pitch beat slowly against each other; heavily filtered so
    # only the warm middle is left, swelling in and out.
    n = samples(held + 0.9)
    voices = [tone(f * 0.9965, n, "saw"), tone(f * 1.0035, n, "saw", phase=0.37),
              tone(f * 0.5, n, "triangle")]
    body = [a + b + 0.6 * c for a, b, c in zip(*voices)]
    return times(lowpass(lowpass(body, 1400), 2200), adsr(n, 0.7, 0.5, 0.85, 0.85, held))


def _flute(f, held, variant):
    # A breathy reed tone: vibrato that arrives after the attack, a puff of air on the onset.
    n = samples(held + 0.18)
    body = tone(vibrato(f, n, 5.0, 0.005, delay=0.35), n, "flute")
    envelope = adsr(n, 0.07, 0.15, 0.85, 0.16, held)
    breath = bandpass(white(_rng("flute", variant), n), min(f * 2.0, 6000.0), 1.5)
    chiff = curve([(0, 0.0), (0.01, 1.0), (0.06, 0.15)], n)
    air = [b * (0.12 + 0.5 * c) for b, c in zip(breath, chiff)]
    return times([a + b for a, b in zip(body, air)], envelope)


def _kick(f, held, variant):
    knock = click(_rng("kick", variant), 3500, 1.0, 0.002)
    return mix(0.32, (thump(160, 48, 0.05, 0.3), 0.0, 1.0), (knock, 0.0, 0.12))


def _soft_kick(f, held, variant):
    return thump(120, 52, 0.06, 0.25)


def _tom(f, held, variant):
    # f picks the drum: the skin rings at f after a brief upward bend from the stick.
    body = thump(f * 1.7, f, 0.035, 0.28)
    skin = click(_rng("tom", variant), f * 2.5, 2.0, 0.02)
    return mix(0.3, (body, 0.0, 1.0), (skin, 0.0, 0.25))


def _hand_drum(f, held, variant):
    body = thump(260, 200, 0.02, 0.13)
    slap = click(_rng("conga", variant), 1800, 1.2, 0.008)
    return mix(0.15, (body, 0.0, 1.0), (slap, 0.0, 0.5))


def _shaker(f, held, variant):
    n = samples(0.08)
    grains = highpass(white(_rng("shaker", variant), n), 5500, 0.8)
    return times(grains, curve([(0, 0), (0.012, 1), (0.08, 0)], n))


def _hat(f, held, variant):
    return hiss_burst(_rng("hat", variant), 7500, 0.035)


def _clap(f, held, variant):
    # Several hands a few milliseconds apart, then the room.
    rng = _rng("clap", variant)

    def burst(ring):
        n = samples(ring)
        return bandpass(times(white(rng, n), decay(n, ring * 0.8, attack=0.002)), 1300, 0.9)

    return mix(0.16, (burst(0.012), 0.0, 0.7), (burst(0.012), 0.011, 0.8),
               (burst(0.14), 0.022, 1.0))


def _woodblock(f, held, variant):
    n = samples(0.09)
    block = partials(1150, n, [(1.0, 1.0, 0.08), (2.72, 0.35, 0.03)])
    return mix(0.09, (block, 0.0, 1.0), (click(_rng("block", variant), 3000, 2.0, 0.002), 0.0, 0.2))


MARIMBA = Voice("marimba", _marimba, variants=3)
PLUCK = Voice("pluck", _pluck)
SOFT_BASS = Voice("soft bass", _soft_bass)
DRIVING_BASS = Voice("driving bass", _driving_bass)
SQUARE_LEAD = Voice("square lead", _square_lead)
BELL = Voice("bell", _bell)
PAD = Voice("pad", _pad)
FLUTE = Voice("flute", _flute, variants=2)
KICK = Voice("kick", _kick, variants=2)
SOFT_KICK = Voice("soft kick", _soft_kick)
TOM = Voice("tom", _tom, variants=2)
HAND_DRUM = Voice("hand drum", _hand_drum, variants=3)
SHAKER = Voice("shaker", _shaker, variants=4)
HAT = Voice("hat", _hat, variants=4)
CLAP = Voice("clap", _clap, variants=3)
WOODBLOCK = Voice("woodblock", _woodblock, variants=2)
