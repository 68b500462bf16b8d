"""Plays score events through instruments into a loop that wraps around on itself.

Whatever rings past the last bar (a tail, an echo) is added back at the start, the way it
would sound on the second time round; that is what lets the loop repeat without a seam.
"""

from array import array
from dataclasses import dataclass
from typing import Callable

from filters import looped
from noise import generator
from pitch import freq
from reverb import reverb
from timebase import SAMPLE_RATE, samples


@dataclass(frozen=True)
class Voice:
    """An instrument: render(frequency, held seconds, variant) -> samples, tail included.

    Noisy voices offer several variants so repeated hits are not identical copies.
    """

    name: str
    render: Callable
    variants: int = 1


class Song:
    def __init__(self, name, bpm, bars, beats_per_bar=4):
        per_sixteenth = SAMPLE_RATE * 15 / bpm
        if per_sixteenth != int(per_sixteenth):
            # Off-grid steps would drift against the loop length and smear the seam.
            raise ValueError(f"{bpm} bpm does not put sixteenth notes on whole samples")
        self.bpm = bpm
        self.samples_per_beat = 4 * int(per_sixteenth)
        self.beats = bars * beats_per_bar
        self.length = self.beats * self.samples_per_beat
        self.dry = array("d", bytes(8 * self.length))
        self.wet = array("d", bytes(8 * self.length))  # sent to the reverb
        self.rng = generator(name)
        self._rendered = {}

    def seconds_per_beat(self):
        return 60.0 / self.bpm

    def play(self, voice, events, gain=1.0, send=0.0, humanise=0.05):
        """Plays events; humanise varies each velocity by up to that fraction."""
        for event in events:
            variant = self.rng.randrange(voice.variants) if voice.variants > 1 else 0
            sound = self._render(voice, event, variant)
            level = gain * event.velocity * (1.0 + self.rng.uniform(-humanise, humanise))
            start = int(round(event.beat * self.samples_per_beat))
            self._add(self.dry, sound, start, level)
            if send:
                self._add(self.wet, sound, start, level * send)

    def mixdown(self, room_size=0.84, damping=0.3):
        """The dry bus plus the reverb of the send bus, its tail wrapped round the seam."""
        wet = looped(lambda x: reverb(x, room_size, damping), self.wet, samples(4.0))
        return [d + w for d, w in zip(self.dry, wet)]

    def _render(self, voice, event, variant):
        key = (voice.name, event.midi, round(event.beats, 4), variant)
        sound = self._rendered.get(key)
        if sound is None:
            held = event.beats * self.seconds_per_beat()
            sound = voice.render(freq(event.midi), held, variant)
            self._rendered[key] = sound
        return sound

    def _add(self, bus, sound, start, level):
        n = self.length
        at = start % n
        for value in sound:
            bus[at] += level * value
            at += 1
            if at == n:
                at = 0
