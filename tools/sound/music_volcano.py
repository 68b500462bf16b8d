"""Map 1, the volcano: a driving bass and toms under a bouncy square lead, in A minor.

Minor, but kept playful by the staccato lead, the tresillo stabs and the major E chord that
turns every phrase back home.
"""

import instruments as band
from pitch import midi
from score import Event, arpeggio, drums, melody, strum
from sequencer import Song

BARS = 20
CHORDS = ["Am", "Am", "F", "G",
          "Am", "F", "C", "G", "Am", "F", "C", "E",
          "Dm", "Am", "Dm", "E", "F", "G", "Am", "E"]
LEAD_FROM = 4  # the first four bars are the groove alone

LEAD = """
A4 . C5 E5 . D5 C5 . | A4 . C5 F5 . E5 C5 . | G4 . C5 E5 . G5 E5 C5 | D5 - B4 . G4 . B4 D5 |
E5 . A5 . G5 E5 . C5 | F5 . A5 . G5 F5 . C5 | E5 . G5 . C6 . G5 E5 | G#5 - - - E5 . B4 . |
D5 . F5 A5 . F5 D5 . | C5 . E5 A5 . E5 C5 . | F5 . A5 D6 . A5 F5 D5 | E5 - G#5 - B5 - G#5 . |
A5 . C6 . A5 F5 . C5 | B5 . D6 . B5 G5 . D5 | C6 - B5 A5 - G5 E5 - | B4 . E5 G#5 . B5 G#5 E5 |
"""

TOMS = {"low": midi("G2"), "mid": midi("C3"), "high": midi("F3")}
# A rolling fill down the toms closes every fourth bar.
FILL = [(2.0, "high"), (2.5, "high"), (3.0, "mid"), (3.25, "mid"), (3.5, "low"), (3.75, "low")]


def _tom_part():
    events = []
    for bar in range(BARS):
        origin = bar * 4
        if bar % 4 == 3:
            hits = [(0.75, "low"), (1.5, "mid")] + FILL
        else:
            hits = [(0.75, "low"), (1.5, "mid"), (2.5, "low"), (3.5, "mid")]
        events += [Event(origin + at, 0.25, TOMS[drum], 0.8 if at % 1 else 1.0)
                   for at, drum in hits]
    return events


def render():
    song = Song("music/map_1", bpm=126, bars=BARS)
    everywhere = range(BARS)
    after_intro = range(LEAD_FROM, BARS)
    song.play(band.DRIVING_BASS, arpeggio(CHORDS, "1 1 1^ 1 3 1 1^ 3", octave=1), gain=0.32)
    song.play(band.KICK, drums("x . . . o . . . x . . . o . . .", everywhere), gain=0.45)
    song.play(band.TOM, _tom_part(), gain=0.3, send=0.15)
    song.play(band.CLAP, drums(". . . . x . . . . . . . x . . .", after_intro), gain=1.1,
              send=0.2)
    song.play(band.HAT, drums(". . o . . . o . . . o . . g o .", everywhere), gain=0.45)
    song.play(band.PLUCK, strum(CHORDS, "x . . x . . x .", centre=64, spread=0.01,
                                bars=after_intro), gain=0.12, send=0.15)
    song.play(band.SQUARE_LEAD, melody(LEAD, first_bar=LEAD_FROM), gain=0.2, send=0.25)
    return song.mixdown(room_size=0.78, damping=0.4)
