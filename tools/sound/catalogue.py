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
)

# Effects peak near -3 dBFS; music sits lower by loudness so effects read clearly over it.
EFFECT_PEAK_DB = -3.0
MUSIC_RMS_DB = -14.0
MUSIC_CEILING_DB = -1.0
MUSIC_SECONDS = (30.0, 45.0)
SIZE_BUDGET_BYTES = 3 * 1024 * 1024
