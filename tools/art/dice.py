"""Nine dice sets, each with its own face, pips and trim: faces, a still picture, roll frames."""

import math

from palette import GOLD, GOLD_DARK, GOLD_LIGHT, INK, WHITE
from shapes import diamond_d, heart_d, outlined, rounded_star_d
from svg import circle, group, num, path, rect, rotate
from tiles import PIPS

SIZE = 90


def _round_pip(doc, x, y, r, style):
    fill = doc.radial([(0, style["pip_light"]), (1, style["pip"])], cx=0.35, cy=0.3, r=0.8)
    return circle(x, y, r, fill=fill, stroke=style.get("pip_edge"), stroke_width=1.2 if style.get("pip_edge") else None)


def _star_pip(doc, x, y, r, style):
    return outlined(rounded_star_d(x, y, r * 1.45, r * 0.7), style["pip"], stroke=style["pip_edge"], width=1.4)


def _heart_pip(doc, x, y, r, style):
    return outlined(heart_d(x, y + r * 0.1, r * 1.15), style["pip"], stroke=style["pip_edge"], width=1.4)


def _gem_pip(doc, x, y, r, style):
    fill = doc.linear([(0, style["pip_light"]), (1, style["pip"])])
    return group([outlined(diamond_d(x, y, r * 1.05, r * 1.3), fill, stroke=style["pip_edge"], width=1.4),
                  path(f"M{num(x - r * 0.5)} {num(y - r * 0.5)}L{num(x)} {num(y - r * 1.1)}",
                       stroke=WHITE, stroke_width=1.2, opacity=0.8)])


def _flake_pip(doc, x, y, r, style):
    d = ""
    for i in range(3):
        a = math.radians(90 + i * 60)
        dx, dy = math.cos(a) * r * 1.2, math.sin(a) * r * 1.2
        d += f"M{num(x - dx)} {num(y - dy)}L{num(x + dx)} {num(y + dy)}"
    return group([path(d, stroke=style["pip_edge"], stroke_width=4.2, stroke_linecap="round"),
                  path(d, stroke=style["pip"], stroke_width=2.2, stroke_linecap="round")])


def _candy_pip(doc, x, y, r, style):
    return group([circle(x, y, r, fill=style["pip"], stroke=style["pip_edge"], stroke_width=1.4),
                  path(f"M{num(x - r * 0.7)} {num(y - r * 0.2)}Q{num(x)} {num(y - r * 0.9)} {num(x + r * 0.7)} {num(y - r * 0.2)}",
                       fill="none", stroke=WHITE, stroke_width=1.6, stroke_linecap="round")])


def _glow_pip(doc, x, y, r, style):
    glow = doc.radial([(0, GOLD_LIGHT), (0.5, "#ffb020"), (1, "#ff5a1a", 0)])
    return group([circle(x, y, r * 1.7, fill=glow), circle(x, y, r * 0.85, fill=GOLD_LIGHT,
                                                            stroke="#ff7a1a", stroke_width=1.4)])


def _wood_grain(doc, style):
    d = ("M14 26Q30 20 46 28T78 24M14 44Q34 38 48 46T78 42M16 62Q32 56 50 64T76 60"
         "M30 34Q36 30 40 34Q36 38 30 34Z")
    return path(d, fill="none", stroke="#8a4e22", stroke_width=1.4, opacity=0.45)


def _ice_cracks(doc, style):
    return group([path("M18 20L30 32L26 44M62 16L58 30L70 38M24 70L36 62", fill="none",
                       stroke=WHITE, stroke_width=1.6, opacity=0.8, stroke_linecap="round"),
                  path("M60 64L70 56", stroke=WHITE, stroke_width=3, opacity=0.6, stroke_linecap="round")])


def _candy_stripes(doc, style):
    # Diagonal stripes cut to the face by hand: the SVG reader has no clipping.
    x0, y0, x1, y1 = 16, 11, 74, 70
    d = ""
    for c in range(-40, 70, 16):  # lines y = x - c
        ax, ay = max(x0, y0 + c), max(x0, y0 + c) - c
        bx, by = min(x1, y1 + c), min(x1, y1 + c) - c
        if bx - ax > 8:
            d += f"M{num(ax)} {num(ay)}L{num(bx)} {num(by)}"
    return path(d, fill="none", stroke="#ff9ccc", stroke_width=6, opacity=0.55, stroke_linecap="round")


def _lava_cracks(doc, style):
    d = "M14 30L28 36L34 26M60 14L56 28L68 34L76 30M18 68L30 60L40 66M62 74L66 62L76 60"
    return group([path(d, fill="none", stroke="#ff5a1a", stroke_width=4, opacity=0.5, stroke_linecap="round"),
                  path(d, fill="none", stroke=GOLD, stroke_width=1.4, stroke_linecap="round")])


def _gold_rim(doc, style):
    return rect(14, 14, 62, 62, 12, fill="none", stroke=GOLD, stroke_width=1.6, opacity=0.7)


SETS = [
    dict(name="classic", top=WHITE, bottom="#e6e2f0", side="#b8b0cc", pip="#2b2340",
         pip_light="#6a5a90", pip_shape=_round_pip, one="#ff3a4a"),
    dict(name="stars", top="#ff7a7a", bottom="#e0303e", side="#a01a2a", pip=GOLD,
         pip_light=GOLD_LIGHT, pip_edge=INK, pip_shape=_star_pip),
    dict(name="hearts", top="#ffe6f2", bottom="#ffb8d8", side="#e07aa8", pip="#ff3a7a",
         pip_light="#ff9ac0", pip_edge=INK, pip_shape=_heart_pip),
    dict(name="gems", top="#b88cff", bottom="#7a3ee0", side="#4a1ea0", pip="#3ae0ff",
         pip_light="#d0fbff", pip_edge=INK, pip_shape=_gem_pip),
    dict(name="night", top="#4a4560", bottom="#1e1a2c", side="#0c0a14", pip=GOLD_DARK,
         pip_light=GOLD_LIGHT, pip_edge="#7a4a00", pip_shape=_round_pip, trim=_gold_rim),
    dict(name="wood", top="#f2c080", bottom="#c88444", side="#8a5224", pip="#5a2e12",
         pip_light="#9a5a2a", pip_shape=_round_pip, trim=_wood_grain),
    dict(name="ice", top="#f0fcff", bottom="#a8e4fa", side="#5ab4e0", pip="#1a6cc8",
         pip_light="#1a6cc8", pip_edge=WHITE, pip_shape=_flake_pip, trim=_ice_cracks),
    dict(name="candy", top=WHITE, bottom="#ffe0ef", side="#ff8ac0", pip="#2ac0b0",
         pip_light="#2ac0b0", pip_edge=INK, pip_shape=_candy_pip, trim=_candy_stripes),
    dict(name="lava", top="#6a2a2a", bottom="#2e1216", side="#160808", pip=GOLD,
         pip_light=GOLD_LIGHT, pip_shape=_glow_pip, trim=_lava_cracks),
]


def die(doc, set_index, value, pip_scale=1.0):
    """One die face filling the 90 x 90 picture: a chunky block with a lit top edge."""
    style = SETS[set_index]
    face = doc.linear([(0, style["top"]), (1, style["bottom"])])
    parts = [
        rect(9, 13, 74, 72, 18, fill=INK, opacity=0.25),
        rect(7, 9, 76, 76, 18, fill=style["side"], stroke=INK, stroke_width=3.2),
        rect(7, 5, 76, 72, 18, fill=face, stroke=INK, stroke_width=3.2),
    ]
    if style.get("trim"):
        parts.append(style["trim"](doc, style))
    parts.append(rect(17, 9, 44, 9, 4.5, fill=WHITE, opacity=0.4))
    r = 7.2 * pip_scale
    for px, py in PIPS[value]:
        x, y = 45 + px * 19, 41 + py * 19
        if value == 1:
            r1 = r * 1.45
            if style.get("one"):
                parts.append(circle(x, y, r1, fill=style["one"], stroke=INK, stroke_width=1.6))
            else:
                parts.append(style["pip_shape"](doc, x, y, r1, style))
        else:
            parts.append(style["pip_shape"](doc, x, y, r, style))
    return group(parts)


def still(doc, set_index):
    """The set's picture before a throw: a five, tilted a little, with a sparkle."""
    return group([group(die(doc, set_index, 5), transform=rotate(-8, 45, 45) + " translate(45 45) scale(0.86) translate(-45 -45)"),
                  outlined(rounded_star_d(76, 14, 9, 4), WHITE, width=1.8)])


ROLL_FACES = [3, 6, 2, 5, 1, 4]


def roll_frame(doc, set_index, k):
    """A tumbling frame: the die turned and squashed as if seen mid-spin, with speed lines."""
    angle = 25 + k * 62
    squash = 0.72 + 0.2 * abs(math.cos(k * 1.3))
    lines = []
    for i, (dy, length) in enumerate(((-18, 26), (0, 34), (18, 22))):
        lines.append(path(f"M{num(8)} {num(45 + dy)}h{num(length * 0.6)}", stroke=WHITE,
                          stroke_width=4 - i % 2, stroke_linecap="round", opacity=0.85))
        lines.append(path(f"M{num(8)} {num(45 + dy)}h{num(length * 0.6)}", stroke=INK,
                          stroke_width=1.2, stroke_linecap="round", opacity=0.35,
                          transform="translate(0 3)"))
    arc = path("M20 78Q45 90 72 76", fill="none", stroke=WHITE, stroke_width=3, opacity=0.6,
               stroke_linecap="round")
    body = group(die(doc, set_index, ROLL_FACES[k % 6]),
                 transform=(f"translate(50 45) rotate({num(angle)}) scale({num(squash * 0.78)} 0.78) "
                            f"translate(-45 -45)"))
    return group(lines + [arc, body])
