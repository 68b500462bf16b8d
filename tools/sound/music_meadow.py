"""Map 0, the jungle meadow: marimba tune over plucked chords, hand drums and shaker, in C."""

import instruments as band
from score import arpeggio, drums, melody, strum
from sequencer import Song

BARS = 16
CHORDS = ["C", "Am", "F", "G", "C", "Am", "F", "G",
          "F", "G", "Em", "Am", "F", "G", "C", "G"]

TUNE = """
E5 - G5 . C6 - G5 E5 | A5 - G5 E5 C5 - E5 . | F5 - A5 . C6 - A5 F5 | G5 - - D5 B4 - D5 . |
E5 - G5 . C6 - D6 C6 | A5 - - G5 E5 - C5 . | F5 A5 C6 A5 G5 - F5 . | D5 - E5 - G5 - . . |
A5 - - C6 A5 - G5 F5 | G5 - D5 G5 B5 - A5 G5 | E5 - G5 - B5 - G5 E5 | A5 - - - C6 - B5 A5 |
A5 - C6 - F6 - E6 C6 | D6 - - B5 G5 - A5 B5 | C6 - G5 - E5 - G5 - | D5 - - G5 F5 - D5 . |
"""

# The second half answers the tune an octave down with a few held notes, softly.
ANSWER = """
F4 - - - A4 - - - | G4 - - - B4 - - - | G4 - - - B4 - - - | C5 - - - E5 - - - |
C5 - - - A4 - - - | B4 - - - D5 - - - | G4 - - - C5 - - - | B4 - - - D5 - - - |
"""


def render():
    song = Song("music/map_0", bpm=105, bars=BARS)
    everywhere = range(BARS)
    song.play(band.MARIMBA, melody(TUNE), gain=0.55, send=0.25)
    song.play(band.MARIMBA, melody(ANSWER, first_bar=8), gain=0.25, send=0.3)
    song.play(band.PLUCK, strum(CHORDS, ". x . x . x . x", centre=62, spread=0.015),
              gain=0.2, send=0.2)
    song.play(band.PAD, strum(CHORDS, "o - - - - - - -", centre=60, spread=0.0),
              gain=0.05, send=0.4)
    song.play(band.SOFT_BASS, arpeggio(CHORDS, "1 - . 3 1 - 3 .", octave=2), gain=0.3)
    song.play(band.SOFT_KICK, drums("x . . . . . . . x . . . . . . .", everywhere), gain=0.35)
    song.play(band.SHAKER, drums("g g o g g g o g g g o g g g o g", everywhere), gain=0.25)
    song.play(band.HAND_DRUM, drums(". . . . . . o . . . o . . o . .", everywhere,
                                    fills={7: ". . . . . . o . o . o o x o x o",
                                           15: ". . . . . . o . o . o o x o x o"}),
              gain=0.4, send=0.1)
    song.play(band.WOODBLOCK, drums(". . . . x . . . . . . . x . . .", everywhere),
              gain=0.3, send=0.2)
    return song.mixdown(room_size=0.8)
