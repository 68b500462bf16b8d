"""Note names and chords as MIDI numbers and frequencies (A4 = 440 Hz, C4 = 60)."""

import re

_STEPS = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
_NOTE = re.compile(r"^([A-G])([#b]?)(-?\d)$")
_CHORD = re.compile(r"^([A-G])([#b]?)(.*)$")

CHORD_SHAPES = {
    "": (0, 4, 7),
    "m": (0, 3, 7),
    "7": (0, 4, 7, 10),
    "maj7": (0, 4, 7, 11),
    "m7": (0, 3, 7, 10),
    "sus2": (0, 2, 7),
    "sus4": (0, 5, 7),
}


def _accidental(sign):
    return {"#": 1, "b": -1, "": 0}[sign]


def midi(name):
    """'C4' -> 60, 'F#5' -> 78, 'Bb3' -> 58."""
    found = _NOTE.match(name)
    if not found:
        raise ValueError(f"'{name}' is not a note name like C4, F#5 or Bb3")
    letter, sign, octave = found.groups()
    return 12 * (int(octave) + 1) + _STEPS[letter] + _accidental(sign)


def freq(note):
    """Frequency of a MIDI number or a note name."""
    number = midi(note) if isinstance(note, str) else note
    return 440.0 * 2.0 ** ((number - 69) / 12.0)


def chord(symbol):
    """'Am7' -> (pitch class of the root, intervals above it)."""
    found = _CHORD.match(symbol)
    if not found or found.group(3) not in CHORD_SHAPES:
        known = ", ".join(f"'C{q}'" for q in CHORD_SHAPES)
        raise ValueError(f"'{symbol}' is not a chord this tool knows ({known})")
    letter, sign, quality = found.groups()
    return (_STEPS[letter] + _accidental(sign)) % 12, CHORD_SHAPES[quality]


def chord_tones(symbol, octave):
    """The chord in root position with its root in the given octave."""
    root, shape = chord(symbol)
    base = 12 * (octave + 1) + root
    return [base + step for step in shape]


def voiced(symbol, centre):
    """The chord's tones each placed within a half-octave of centre.

    Successive chords voiced this way move by small steps instead of jumping in root
    position, which is what makes a strummed or held accompaniment sound smooth.
    """
    root, shape = chord(symbol)
    tones = []
    for step in shape:
        pc = (root + step) % 12
        low = centre - 6
        tones.append(low + (pc - low) % 12)
    return sorted(tones)
