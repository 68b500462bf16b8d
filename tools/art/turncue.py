"""The turn cue: a warm glow that pulses behind the dice when they take a press, and the plate
of the label that says what to do."""

from palette import GOLD, GOLD_LIGHT, INK, WHITE
from svg import group, rect

GLOW = (240, 140)
PLATE = (380, 56)


def glow(doc):
    w, h = GLOW
    halo = doc.radial([(0, GOLD_LIGHT, 0.95), (0.55, GOLD, 0.6), (1, GOLD, 0)])
    return group([rect(0, 0, w, h, h / 2, fill=halo),
                  rect(14, 18, w - 28, h - 36, (h - 36) / 2, fill="none", stroke=WHITE,
                       stroke_width=4, opacity=0.8)])


def plate(doc):
    w, h = PLATE
    fill = doc.linear([(0, "#4a3f8a"), (1, "#2b2360")])
    return group([rect(2, 5, w - 4, h - 7, (h - 7) / 2, fill=INK, opacity=0.35),
                  rect(2, 2, w - 4, h - 7, (h - 7) / 2, fill=fill, stroke=GOLD_LIGHT, stroke_width=3),
                  rect(24, 7, w - 48, 6, 3, fill=WHITE, opacity=0.25)])
