"""Map 2, the mountains and sky: a flute tune floating over pads and bells, in G major."""

import instruments as band
from score import arpeggio, drums, melody, strum
from sequencer import Song

BARS = 16
CHORDS = ["Gmaj7", "Em7", "Cmaj7", "D", "G", "Bm", "C", "D",
          "Em", "C", "G", "D", "C", "Am7", "Dsus4", "D"]

TUNE = """
B5 - - - A5 - G5 - | E5 - - - - - D5 - | E5 - G5 - B5 - - - | A5 - - - - - . . |
B5 - - D6 - - B5 - | A5 - - F#5 - - D5 - | E5 - - G5 - - A5 - | F#5 - - - - - . . |
G5 - - - B5 - - - | A5 - G5 - E5 - - - | D5 - G5 - B5 - D6 - | A5 - - - - - F#5 - |
G5 - - - E5 - - - | C6 - - - B5 - A5 - | G5 - - - - - . . | F#5 - - - A5 - - - |
"""


def render():
    song = Song("music/map_2", bpm=100, bars=BARS)
    everywhere = range(BARS)
    song.play(band.PAD, strum(CHORDS, "o - - - - - - -", centre=60, spread=0.0), gain=0.11,
              send=0.5)
    song.play(band.FLUTE, melody(TUNE), gain=0.22, send=0.45)
    song.play(band.BELL, arpeggio(CHORDS, "1^ . 3 . 2^ . 3 .", octave=5), gain=0.2, send=0.6)
    song.play(band.SOFT_BASS, arpeggio(CHORDS, "1 - - - . . 3 -", octave=2), gain=0.25)
    song.play(band.SOFT_KICK, drums("x . . . . . . . . . o . . . . .", everywhere), gain=0.3,
              send=0.2)
    song.play(band.SHAKER, drums(". . o . . . o . . . o . . . o g", everywhere), gain=0.18,
              send=0.3)
    return song.mixdown(room_size=0.88, damping=0.25)
