"""Interface and reward sounds: clicks, chimes, the arpeggio and the fanfare."""

from envelopes import adsr, curve, decay, tremolo, vibrato
from filters import lowpass
from hits import blip, click
from mixing import mix, times
from oscillators import partials, sine, tone
from pitch import freq
from timebase import samples

# Bell modes: the hum below, the strike tone, and the inharmonic upper modes that say "metal".
_BELL = [(0.5, 0.12, 0.6), (1.0, 1.0, 0.6), (2.0, 0.45, 0.35), (2.76, 0.3, 0.25),
         (5.4, 0.14, 0.12), (8.93, 0.06, 0.06)]
_COIN = [(1.0, 1.0, 0.45), (2.0, 0.3, 0.25), (3.0, 0.16, 0.15), (4.16, 0.08, 0.08)]
_MALLET = [(1.0, 1.0, 0.35), (3.93, 0.25, 0.08), (9.2, 0.06, 0.03)]


def button(rng):
    # A rounded "tok": a sine that drops in pitch, so it pops instead of beeping.
    n = samples(0.1)
    body = times(sine(curve([(0, 1150), (0.012, 640), (0.1, 540)], n, exponential=True), n),
                 decay(n, 0.09, attack=0.0015))
    return mix(0.1, (body, 0.0, 1.0), (click(rng, 3200, 1.2, 0.004), 0.0, 0.15))


def coin(rng):
    # The two-note rise everyone reads as "you got a coin", the second note left to ring.
    first = times(partials(freq("B5"), samples(0.09), _COIN), adsr(samples(0.09), 0.002, 0.02,
                                                                   0.8, 0.012, 0.075))
    second = partials(freq("E6"), samples(0.42), _COIN)
    sparkle = times(sine(freq("E7"), samples(0.2)), decay(samples(0.2), 0.18))
    return mix(0.5, (first, 0.0, 0.8), (second, 0.075, 1.0), (sparkle, 0.08, 0.12),
               (click(rng, 6000, 2.0, 0.003), 0.075, 0.1))


def ding(rng):
    bell = partials(freq("C6"), samples(0.6), _BELL)
    return mix(0.6, (bell, 0.0, 1.0), (click(rng, 5000, 2.0, 0.003), 0.0, 0.15))


def fingersnap(rng):
    # Skin slapping the palm: a broad crack with a short, slightly pitched ring after it.
    crack = click(rng, 2600, 1.4, 0.018, length=0.05)
    ring = click(rng, 1250, 7.0, 0.03, length=0.06)
    body = times(sine(180, samples(0.03)), decay(samples(0.03), 0.025))
    return mix(0.15, (crack, 0.0, 1.0), (ring, 0.001, 0.6), (body, 0.0, 0.25))


def _buzz_note(note, length):
    n = samples(length)
    pitch = vibrato(freq(note), n, 7.0, 0.006)
    raw = tone(pitch, n, "square")
    return times(lowpass(raw, 1000, 0.8), adsr(n, 0.008, 0.12, 0.3, 0.03, length - 0.03))


def wrong(rng):
    # "Uh-uh": two soft buzzy notes falling a fourth-ish, muffled so it scolds gently.
    return mix(0.4, (_buzz_note("Eb4", 0.16), 0.0, 1.0), (_buzz_note("Bb3", 0.22), 0.18, 1.0))


def ladder(rng):
    # One mallet note per rung, climbing a pentatonic scale; the top one rings out.
    rungs = ["C5", "D5", "E5", "G5", "A5", "C6", "E6"]
    placed = []
    for step, note in enumerate(rungs):
        ring = 0.35 if step < len(rungs) - 1 else 0.55
        hit = partials(freq(note), samples(ring), [(r, a, min(t, ring)) for r, a, t in _MALLET])
        placed.append((hit, 0.07 * step, 0.55 + 0.07 * step))
        placed.append((click(rng, 2500, 1.5, 0.004), 0.07 * step, 0.08))
    return mix(0.8, *placed)


def teleport(rng):
    # A warbling rise in three voices a fifth and an octave apart, sprinkled with sparkles.
    n = samples(0.8)
    rise = curve([(0.0, 300), (0.62, 2300), (0.8, 2500)], n, exponential=True)
    chorus = [0.0] * n
    for ratio, amp in ((1.0, 1.0), (1.5, 0.5), (2.0, 0.3)):
        voice = sine([f * ratio for f in rise], n)
        chorus = [c + amp * v for c, v in zip(chorus, voice)]
    shaped = times(times(chorus, tremolo(n, 22.0, 0.6)),
                   curve([(0, 0), (0.1, 1), (0.5, 0.8), (0.8, 0)], n))
    placed = [(shaped, 0.0, 0.5)]
    for _ in range(18):
        at = rng.uniform(0.08, 0.68)
        top = rng.uniform(2500, 6000)
        placed.append((blip(top, top * 1.2, 0.05, 0.045), at, rng.uniform(0.1, 0.22)))
    return mix(0.8, *placed)


def _brass(note, length, hold):
    # A saw whose filter opens on the attack, the "blat" of a cartoon trumpet.
    n = samples(length)
    pitch = vibrato(freq(note), n, 5.5, 0.007, delay=0.25)
    base = freq(note)
    cutoff = curve([(0, base * 1.5), (0.04, base * 6), (0.2, base * 3.5)], n, exponential=True)
    raw = lowpass(tone(pitch, n, "saw"), cutoff, 0.9)
    return times(raw, adsr(n, 0.012, 0.08, 0.75, min(0.25, length - hold), hold))


def win_sound(rng):
    lead = [("C5", 0.0, 0.11), ("E5", 0.12, 0.11), ("G5", 0.24, 0.11), ("C6", 0.36, 0.26),
            ("G5", 0.66, 0.12)]
    placed = [(_brass(note, hold + 0.1, hold), at, 0.8) for note, at, hold in lead]
    # The last chord lets go gently instead of stopping dead at the end of the clip.
    placed.append((_brass("C6", 1.2, 0.95), 0.8, 0.9))
    for note in ("C4", "E4", "G4"):
        placed.append((_brass(note, 1.2, 0.95), 0.8, 0.35))
    drum = times(sine(curve([(0, 110), (0.15, 62)], samples(0.5), exponential=True),
                      samples(0.5)), decay(samples(0.5), 0.45))
    placed.append((drum, 0.8, 0.6))
    for step, note in enumerate(("C7", "E7", "G7", "C8")):
        bell = partials(freq(note), samples(0.5), [(1.0, 1.0, 0.5), (2.76, 0.2, 0.15)])
        placed.append((bell, 0.85 + 0.06 * step, 0.12))
    return mix(2.0, *placed)
