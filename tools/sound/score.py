"""A small text notation for writing loops, turned into timed note events.

A bar is a row of steps separated by spaces; bars are separated by '|'. A note name (C5,
F#4, Bb3) or a chord-tone number starts a note, '-' holds the one before, '.' is a rest.
For drums 'x' is an accented hit, 'o' a normal one and 'g' a ghost note.
"""

from dataclasses import dataclass

from pitch import chord_tones, midi, voiced

HOLD, REST = "-", "."
DRUM_VELOCITY = {"x": 1.0, "o": 0.7, "g": 0.4}


@dataclass(frozen=True)
class Event:
    beat: float  # from the start of the loop
    beats: float  # how long the note is held
    midi: int
    velocity: float = 1.0


def _bars(text, steps_per_bar):
    bars = [bar.split() for bar in text.split("|") if bar.strip()]
    for number, steps in enumerate(bars, start=1):
        if len(steps) != steps_per_bar:
            raise ValueError(f"bar {number} has {len(steps)} steps, {steps_per_bar} expected: "
                             f"'{' '.join(steps)}'")
    return bars


def _held_runs(steps):
    """(step index, token, length in steps) for every token that starts something."""
    runs = []
    for index, token in enumerate(steps):
        if token == HOLD:
            if not runs:
                raise ValueError("a hold '-' before any note")
            start, held, length = runs[-1]
            if start + length == index:
                runs[-1] = (start, held, length + 1)
            else:
                raise ValueError("a hold '-' after a rest")
        elif token != REST:
            runs.append((index, token, 1))
    return runs


def melody(text, steps_per_beat=2, beats_per_bar=4, first_bar=0, velocity=1.0):
    steps_per_bar = steps_per_beat * beats_per_bar
    bars = _bars(text, steps_per_bar)
    flat = [token for bar in bars for token in bar]
    origin = first_bar * beats_per_bar
    return [Event(origin + start / steps_per_beat, length / steps_per_beat, midi(token), velocity)
            for start, token, length in _held_runs(flat)]


def _chord_tone(tones, token):
    octave = token.count("^") - token.count("_")
    number = token.strip("^_")
    if not number.isdigit() or int(number) < 1:
        raise ValueError(f"'{token}' is not a chord-tone number like 1, 3^ or 2_")
    index = int(number) - 1
    # Numbers past the chord's size climb into the next octave: 4 on a triad is the root up.
    wrap, pick = divmod(index, len(tones))
    return tones[pick] + 12 * (wrap + octave)


def arpeggio(chords, bar_pattern, octave, steps_per_beat=2, beats_per_bar=4, bars=None,
             velocity=1.0):
    """Chord tones picked by number, one bar pattern repeated over each bar's chord."""
    steps_per_bar = steps_per_beat * beats_per_bar
    (steps,) = _bars(bar_pattern, steps_per_bar)
    events = []
    for bar in bars if bars is not None else range(len(chords)):
        tones = chord_tones(chords[bar], octave)
        for start, token, length in _held_runs(steps):
            beat = bar * beats_per_bar + start / steps_per_beat
            events.append(Event(beat, length / steps_per_beat, _chord_tone(tones, token),
                                velocity))
    return events


def strum(chords, bar_pattern, centre, steps_per_beat=2, beats_per_bar=4, bars=None,
          spread=0.02, velocity=1.0):
    """Whole chords, voiced near centre, on each 'x' of the bar pattern; spread staggers the
    notes of a chord by that many beats, low to high, like a hand across strings."""
    steps_per_bar = steps_per_beat * beats_per_bar
    (steps,) = _bars(bar_pattern, steps_per_bar)
    events = []
    for bar in bars if bars is not None else range(len(chords)):
        tones = voiced(chords[bar], centre)
        for start, token, length in _held_runs(steps):
            level = DRUM_VELOCITY.get(token)
            if level is None:
                raise ValueError(f"'{token}' in a strum pattern; use x, o, g, - or .")
            beat = bar * beats_per_bar + start / steps_per_beat
            for order, tone in enumerate(tones):
                events.append(Event(beat + order * spread, length / steps_per_beat, tone,
                                    velocity * level))
    return events


def drums(bar_pattern, bars, steps_per_beat=4, beats_per_bar=4, fills=None, velocity=1.0,
          note=60):
    """One bar of hits repeated over `bars`; fills maps a bar number to its own pattern."""
    steps_per_bar = steps_per_beat * beats_per_bar
    events = []
    for bar in bars:
        pattern = (fills or {}).get(bar, bar_pattern)
        (steps,) = _bars(pattern, steps_per_bar)
        for index, token in enumerate(steps):
            if token in (REST, HOLD):
                continue
            level = DRUM_VELOCITY.get(token)
            if level is None:
                raise ValueError(f"'{token}' in a drum pattern; use x, o, g or .")
            beat = bar * beats_per_bar + index / steps_per_beat
            events.append(Event(beat, 1.0 / steps_per_beat, note, velocity * level))
    return events
