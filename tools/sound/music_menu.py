"""The main menu: a bright, easy bell and pluck tune over a walking bass, in F major."""

import instruments as band
from score import arpeggio, drums, melody, strum
from sequencer import Song

BARS = 16
CHORDS = ["F", "Dm", "Bb", "C", "F", "Am", "Bb", "C",
          "Dm", "Bb", "F", "C", "Bb", "C", "F", "C"]

TUNE = """
A5 - C6 - F5 - A5 - | D6 - - C6 A5 - F5 - | D5 - F5 - Bb5 - A5 - | G5 - - - C5 - . . |
A5 - C6 - F6 - E6 C6 | C6 - A5 - E5 - A5 - | Bb5 - D6 - F6 - D6 - | C6 - - - - - . . |
D6 - - C6 A5 - F5 - | D6 - Bb5 - F5 - D5 - | C5 - F5 - A5 - C6 - | G5 - - - E5 - . . |
F5 - Bb5 - D6 - Bb5 - | E5 - G5 - C6 - Bb5 - | A5 - - - F5 - - - | G5 - - - - - . . |
"""


def render():
    song = Song("music/menu", bpm=108, bars=BARS)
    everywhere = range(BARS)
    song.play(band.BELL, melody(TUNE), gain=0.3, send=0.4)
    song.play(band.PLUCK, strum(CHORDS, "x . x . x . x .", centre=60, spread=0.012),
              gain=0.18, send=0.25)
    song.play(band.PAD, strum(CHORDS, "o - - - - - - -", centre=57, spread=0.0), gain=0.05,
              send=0.45)
    song.play(band.SOFT_BASS, arpeggio(CHORDS, "1 - 2 - 3 - 2 -", octave=2), gain=0.3)
    song.play(band.SOFT_KICK, drums("x . . . . . . . x . . . . . . .", everywhere), gain=0.3)
    song.play(band.SHAKER, drums(". . o . . . o . . . o . . . o .", everywhere), gain=0.2,
              send=0.2)
    return song.mixdown(room_size=0.82)
