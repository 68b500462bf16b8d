"""Sounds of things on the board: dice, throws, ice and the volcano's lava."""

from envelopes import curve, decay, tremolo
from filters import bandpass, highpass, lowpass, svf
from hits import blip, click, hiss_burst, thump
from mixing import mix, times
from noise import brown, white
from oscillators import partials, sine
from timebase import samples


def hit_or_throw(rng):
    # Air rushing past (a band of noise sweeping up), then the body blow.
    n = samples(0.24)
    centre = curve([(0, 350), (0.2, 2600)], n, exponential=True)
    whoosh = times(svf(white(rng, n), centre, 1.6, "band"),
                   curve([(0, 0), (0.17, 1), (0.24, 0)], n))
    impact = times(lowpass(white(rng, samples(0.05)), 900), decay(samples(0.05), 0.04))
    return mix(0.4, (whoosh, 0.0, 0.55), (thump(150, 48, 0.1, 0.18), 0.2, 1.0),
               (impact, 0.2, 0.5))


def _dice_tick(rng, loudness):
    """One die face meeting another or the board: a plastic tick over a wooden knock.

    The knock rings on into the board a moment, so a throw is heard by its body and not by
    its sharp ticks alone.
    """
    tick = click(rng, rng.uniform(2400, 4200), rng.uniform(3.0, 6.0), 0.01)
    knock = click(rng, rng.uniform(380, 560), 4.0, 0.05)
    board = thump(rng.uniform(190, 230), 160, 0.02, 0.07)
    return mix(0.07, (tick, 0.0, 0.7 * loudness), (knock, 0.0, 1.2 * loudness),
               (board, 0.002, 0.6 * loudness))


def single_dice(rng):
    placed = []
    # Shaken in the hand: two bursts of quick, light rattles.
    t = 0.0
    while t < 0.28:
        burst = 1.0 if t < 0.12 else 0.75
        placed.append((click(rng, rng.uniform(2500, 4500), 5.0, 0.008), t,
                       burst * rng.uniform(0.45, 0.8)))
        t += rng.uniform(0.008, 0.022)
    # Thrown: bounces that come quicker and softer, each with a tumble tick after it.
    t, gap, loudness = 0.32, 0.12, 1.0
    while t < 0.74:
        placed.append((_dice_tick(rng, loudness), t, 1.0))
        placed.append((_dice_tick(rng, 0.35 * loudness), t + gap * 0.4, 1.0))
        t += gap
        gap *= 0.78
        loudness *= 0.9
    return mix(0.8, *placed)


def lava_rumble(rng):
    # A deep churning rumble with thick bubbles rising and popping now and then.
    n = samples(3.0)
    rumble = lowpass(lowpass(brown(rng, n), 140, 0.8), 200)
    swell = times(tremolo(n, 0.45, 0.4), curve([(0, 0), (0.5, 1), (2.2, 0.9), (3.0, 0)], n))
    placed = [(times(rumble, swell), 0.0, 0.9)]
    at = 0.25
    while at < 2.55:
        low = rng.uniform(140, 380)
        size = rng.uniform(0.5, 1.0)
        placed.append((blip(low, low * 1.9, 0.07, 0.06), at, 0.5 * size))
        placed.append((click(rng, low * 4, 4.0, 0.004), at + 0.065, 0.15 * size))
        at += rng.uniform(0.12, 0.45)
    return lowpass(mix(3.0, *placed), 4000)


def iced(rng):
    # Frost spreading: a crackle that thickens then thins, over a glassy shimmer.
    placed = []
    t = 0.0
    while t < 0.62:
        thick = 1.0 - abs(t - 0.25) / 0.4
        placed.append((click(rng, rng.uniform(3000, 8000), rng.uniform(4.0, 9.0), 0.003), t,
                       max(0.15, thick) * rng.uniform(0.1, 0.3)))
        t += rng.uniform(0.006, 0.03) / max(0.3, thick)
    n = samples(0.8)
    glass = partials(2637.0, n, [(1.0, 1.0, 0.8), (1.34, 0.7, 0.7), (1.78, 0.5, 0.6),
                                 (2.41, 0.3, 0.4)])
    glass = times(times(glass, tremolo(n, 13.0, 0.5)),
                  curve([(0, 0), (0.15, 1), (0.8, 0.7)], n))
    frost = times(highpass(white(rng, n), 7000), curve([(0, 0), (0.1, 1), (0.8, 0)], n))
    placed += [(glass, 0.0, 0.35), (frost, 0.0, 0.12)]
    return mix(0.8, *placed)


def ice_crack(rng):
    # The hard split first, a few smaller splits running off it, a glassy ring, a dull body.
    # The split alone is over in a few milliseconds, so it is kept under the ring and the
    # smaller splits: they carry the crack long enough to be heard as loud as other effects.
    placed = [(highpass(click(rng, 3000, 0.6, 0.025, length=0.05), 1200), 0.0, 0.45)]
    for at, amp in ((0.028, 0.7), (0.06, 0.55), (0.11, 0.4), (0.19, 0.2), (0.27, 0.1)):
        placed.append((click(rng, rng.uniform(2000, 5500), 2.5, 0.006), at, amp))
    ring = times(bandpass(white(rng, samples(0.38)), 3300, 25.0), decay(samples(0.38), 0.4))
    placed.append((ring, 0.0, 2.5))
    placed.append((thump(320, 180, 0.04, 0.07), 0.0, 0.7))
    placed.append((hiss_burst(rng, 5000, 0.08), 0.005, 0.2))
    placed.append((times(sine(5200, samples(0.15)), decay(samples(0.15), 0.14)), 0.0, 0.04))
    return mix(0.4, *placed)
