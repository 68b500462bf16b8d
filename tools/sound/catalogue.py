"""Every clip the game asks for by name, what kind it is and how long it should be.

The window build loads the name N from assets/audio/N.ogg, or N.wav when there is no .ogg.
"""

from dataclasses import dataclass

EFFECT = "effect"
MUSIC = "music"


@dataclass(frozen=True)
class Clip:
    name: str
    kind: str
    seconds: float  # the length it is made at; checks allow some slack around it

    @property
    def extension(self):
        return ".ogg" if self.kind == MUSIC else ".wav"


CLIPS = (
    Clip("Sounds/button", EFFECT, 0.1),
    Clip("Sounds/Coin", EFFECT, 0.5),
    Clip("Sounds/ding", EFFECT, 0.6),
    Clip("Sounds/fingersnap", EFFECT, 0.15),
    Clip("Sounds/hissy_monster", EFFECT, 1.0),
    Clip("Sounds/hitOrthrow", EFFECT, 0.4),
    Clip("Sounds/Ladder", EFFECT, 0.8),
    Clip("Sounds/map2_3", EFFECT, 3.0),
    Clip("Sounds/single_dice", EFFECT, 0.8),
    Clip("Sounds/snake_hiss", EFFECT, 1.0),
    Clip("Sounds/spider_bite", EFFECT, 0.5),
    Clip("Sounds/teleport", EFFECT, 0.8),
    Clip("Sounds/winSound", EFFECT, 2.0),
    Clip("Sounds/wrong", EFFECT, 0.4),
    Clip("Sounds/iced", EFFECT, 0.8),
    Clip("Sounds/ice_crack", EFFECT, 0.4),
    Clip("Sounds/music/map_0", MUSIC, 36.571),
    Clip("Sounds/music/map_1", MUSIC, 38.095),
    Clip("Sounds/music/map_2", MUSIC, 38.4),
    Clip("Sounds/music/menu", MUSIC, 35.556),
)

# Loudness is the gated, K-weighted measure of loudness.py. Every effect reads about the
# same, whether a click or a chord; the music sits a few dB under the effects so that they
# read clearly over it.
EFFECT_LOUDNESS_DB = -16.0
EFFECT_LOUDNESS_SLACK_DB = 2.0
MUSIC_LOUDNESS_DB = -22.0
MUSIC_LOUDNESS_SLACK_DB = 1.5
MUSIC_UNDER_EFFECTS_DB = 4.0  # every loop at least this far under the quietest effect
PEAK_CEILING_DB = -1.0  # no clip peaks above this, decoded Vorbis included
LIMITER_HEADROOM_DB = 0.5  # the limiter aims this far under the ceiling
# An effect too spiky to reach its loudness by gain alone gets its peaks limited, but its
# loudest peak by no more than this: past it a click loses its snap.
MAX_LIMITING_DB = 6.0
# At its loudness the music's peaks stay well under the ceiling; its limiter only catches
# the odd stray transient, however far out.
MUSIC_LIMITING_DB = 20.0
MUSIC_SECONDS = (30.0, 45.0)
SIZE_BUDGET_BYTES = 3 * 1024 * 1024
