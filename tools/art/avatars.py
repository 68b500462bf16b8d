"""Eighteen cute figures, each on a disc in the seat's colour so whose piece it is reads at once."""

from palette import GOLD, INK, PINK, WHITE, seat
from shapes import shine_ellipse
from svg import circle, ellipse, group, num, path, polygon, rect

SIZE = 46
W = 2.0  # outline width of the figures (the disc has a heavier one)


def disc(doc, s):
    main, dark, light = seat(s)
    fill = doc.radial([(0, light), (0.45, main), (0.85, main), (1, dark)], cx=0.45, cy=0.3, r=0.75)
    return group([circle(0, 1.2, 21.5, fill=INK, opacity=0.3),
                  circle(0, 0, 21.5, fill=fill, stroke=INK, stroke_width=2.6),
                  circle(0, 0, 18.6, fill="none", stroke=WHITE, stroke_width=1.6, opacity=0.6)])


def shaded(doc, colour, dark):
    return doc.radial([(0, WHITE), (0.22, colour), (0.8, colour), (1, dark)], cx=0.4, cy=0.3, r=0.8)


def dot_eyes(y=1, gap=5.2, r=2.3):
    return group([group([circle(x, y, r, fill=INK), circle(x + r * 0.35, y - r * 0.4, r * 0.4, fill=WHITE)])
                  for x in (-gap, gap)])


def big_eyes(y=0, gap=5.6, r=4.4, ring=None):
    parts = []
    for x in (-gap, gap):
        if ring:
            parts.append(circle(x, y, r + 1.6, fill=ring, stroke=INK, stroke_width=1.4))
        parts += [circle(x, y, r, fill=WHITE, stroke=INK, stroke_width=1.4),
                  circle(x, y + 0.4, r * 0.55, fill=INK), circle(x + r * 0.2, y - r * 0.15, r * 0.2, fill=WHITE)]
    return group(parts)


def blush(y=5, gap=8.5):
    return group([ellipse(x, y, 2.4, 1.4, fill=PINK, opacity=0.7) for x in (-gap, gap)])


def smile(y=7, w=2.6):
    return path(f"M{num(-w)} {num(y)}Q0 {num(y + w * 0.9)} {num(w)} {num(y)}", fill="none", stroke=INK,
                stroke_width=1.4, stroke_linecap="round")


def head(doc, colour, dark, rx=14, ry=12.5, cy=2):
    return ellipse(0, cy, rx, ry, fill=shaded(doc, colour, dark), stroke=INK, stroke_width=W)


def pointy_ears(doc, colour, dark, inner=PINK, spread=9, top=-15):
    fill = shaded(doc, colour, dark)
    parts = []
    for side in (-1, 1):
        x = side * spread
        parts.append(polygon([(x - side * 6, -4), (x + side * 2.5, top), (x + side * 6, -1)], fill=fill,
                             stroke=INK, stroke_width=W, stroke_linejoin="round"))
        parts.append(polygon([(x - side * 2.5, -5), (x + side * 2, top + 4.5), (x + side * 3.6, -3)], fill=inner))
    return group(parts)


def round_ears(doc, colour, dark, inner=None, spread=10, y=-8, r=5):
    fill = shaded(doc, colour, dark)
    parts = []
    for side in (-1, 1):
        parts.append(circle(side * spread, y, r, fill=fill, stroke=INK, stroke_width=W))
        if inner:
            parts.append(circle(side * spread, y, r * 0.55, fill=inner))
    return group(parts)


def nose(y=4, colour=INK, r=1.8):
    return ellipse(0, y, r, r * 0.75, fill=colour)


def fox(doc):
    o, d = "#ff8a2a", "#c85410"
    return [pointy_ears(doc, o, d, inner="#5a2e12"), head(doc, o, d),
            path("M-13 4C-8 2 -4 6 0 11C4 6 8 2 13 4C11 11 6 14.5 0 14.5C-6 14.5 -11 11 -13 4Z", fill=WHITE),
            dot_eyes(0), nose(7.5), blush(5, 9)]


def cat(doc):
    g, d = "#b8b4c8", "#6e6a84"
    whisk = "M-6 7H-13M-6 8.5L-12 11M6 7H13M6 8.5L12 11"
    return [pointy_ears(doc, g, d), head(doc, g, d),
            path("M-3 -8L-2 -4M0 -9V-4.5M3 -8L2 -4", stroke="#6e6a84", stroke_width=1.4, stroke_linecap="round"),
            big_eyes(1, 5.4, 3.4), nose(6, PINK, 1.6), path(whisk, stroke=INK, stroke_width=1, stroke_linecap="round"),
            smile(8.5, 1.8)]


def owl(doc):
    b, d = "#a8733e", "#6a4420"
    tufts = [polygon([(sx * 13, -6), (sx * 14, -16), (sx * 6, -10)], fill=shaded(doc, b, d), stroke=INK,
                     stroke_width=W, stroke_linejoin="round") for sx in (-1, 1)]
    return tufts + [head(doc, b, d, 14, 13.5),
                    ellipse(0, 7, 8, 6, fill="#f0d4a0"),
                    big_eyes(-0.5, 6, 4.6, ring=GOLD),
                    polygon([(-2.4, 4), (2.4, 4), (0, 8.5)], fill=GOLD, stroke=INK, stroke_width=1.4,
                            stroke_linejoin="round")]


def frog(doc):
    g, d = "#6ad64a", "#2e9030"
    fill = shaded(doc, g, d)
    return [circle(-7, -6, 5.6, fill=fill, stroke=INK, stroke_width=W),
            circle(7, -6, 5.6, fill=fill, stroke=INK, stroke_width=W),
            ellipse(0, 4, 15.5, 11, fill=fill, stroke=INK, stroke_width=W),
            circle(-7, -6, 3.4, fill=WHITE), circle(7, -6, 3.4, fill=WHITE),
            circle(-6.6, -5.6, 2, fill=INK), circle(7.4, -5.6, 2, fill=INK),
            path("M-8 6Q0 12 8 6", fill="none", stroke=INK, stroke_width=1.6, stroke_linecap="round"),
            blush(5, 11), ellipse(-2, 1.5, 0.8, 0.6, fill=INK), ellipse(2, 1.5, 0.8, 0.6, fill=INK)]


def bear(doc):
    b, d = "#b57a46", "#7a4a24"
    return [round_ears(doc, b, d, inner="#e0b080"), head(doc, b, d),
            ellipse(0, 7, 6.5, 5, fill="#f0d0a0", stroke=INK, stroke_width=1.2),
            dot_eyes(0.5), nose(5.2, INK, 2.2), smile(8.5, 1.8)]


def penguin(doc):
    k, d = "#3a3a58", "#16162a"
    face = "M0 -4C5 -9 12 -4 11 3C10 10 5 13 0 13C-5 13 -10 10 -11 3C-12 -4 -5 -9 0 -4Z"
    return [head(doc, k, d, 14, 13), path(face, fill=WHITE), dot_eyes(1.5, 5),
            polygon([(-3, 5), (3, 5), (0, 9)], fill="#ff9a1a", stroke=INK, stroke_width=1.3,
                     stroke_linejoin="round"), blush(7, 8)]


def robot(doc):
    metal = doc.linear([(0, "#eef2fa"), (1, "#9aa4c0")])
    return [path("M0 -10V-15", stroke=INK, stroke_width=2), circle(0, -16, 2.6, fill="#ff4d5a", stroke=INK, stroke_width=1.4),
            rect(-15, -4, 4, 8, 1.5, fill="#7a84a0", stroke=INK, stroke_width=1.4),
            rect(11, -4, 4, 8, 1.5, fill="#7a84a0", stroke=INK, stroke_width=1.4),
            rect(-12, -10, 24, 22, 6, fill=metal, stroke=INK, stroke_width=W),
            rect(-9, -6, 18, 9, 3.5, fill="#2a3350"),
            circle(-4.5, -1.5, 2.2, fill="#5ff0ff"), circle(4.5, -1.5, 2.2, fill="#5ff0ff"),
            path("M-5 7.5H5", stroke=INK, stroke_width=1.6, stroke_linecap="round"),
            path("M-2.5 6V9M0 6V9M2.5 6V9", stroke=INK, stroke_width=1)]


def panda(doc):
    return [round_ears(doc, "#3a3a50", "#15151f"), head(doc, WHITE, "#cfcfe0"),
            ellipse(-5.5, 1, 3.8, 4.4, fill=INK, transform="rotate(25 -5.5 1)"),
            ellipse(5.5, 1, 3.8, 4.4, fill=INK, transform="rotate(-25 5.5 1)"),
            circle(-5, 0.5, 1.4, fill=WHITE), circle(6, 0.5, 1.4, fill=WHITE),
            nose(6, INK, 1.8), smile(8.5, 1.8), blush(6, 10)]


def bunny(doc):
    w, d = "#fff6fa", "#d8c4d8"
    fill = shaded(doc, w, d)
    ears = [group([ellipse(x, -13, 3.8, 9, fill=fill, stroke=INK, stroke_width=W),
                   ellipse(x, -12.5, 1.8, 6, fill=PINK)], transform=f"rotate({num(r)} {num(x)} -6)")
            for x, r in ((-5, -12), (5, 12))]
    return ears + [head(doc, w, d, 13.5, 12, 3), dot_eyes(2), nose(6.5, PINK, 1.6),
                   path("M0 7.4V9M0 9Q-2 10.5 -3 9.5M0 9Q2 10.5 3 9.5", fill="none", stroke=INK,
                        stroke_width=1.2, stroke_linecap="round"), blush(7, 9)]


def pig(doc):
    p, d = "#ffb0c8", "#e0708e"
    fill = shaded(doc, p, d)
    ears = [polygon([(sx * 6, -9), (sx * 14, -13), (sx * 12, -3)], fill=fill, stroke=INK, stroke_width=W,
                    stroke_linejoin="round") for sx in (-1, 1)]
    return ears + [head(doc, p, d), dot_eyes(-0.5, 6),
                   ellipse(0, 6, 5.6, 4, fill="#ff8aac", stroke=INK, stroke_width=1.4),
                   ellipse(-1.8, 6, 1, 1.5, fill="#a03050"), ellipse(1.8, 6, 1, 1.5, fill="#a03050")]


def lion(doc):
    mane = doc.radial([(0, "#ffb020"), (1, "#c8600a")])
    spikes = []
    import math
    pts = []
    for i in range(28):
        a = math.radians(i * 360 / 28)
        r = 18 if i % 2 == 0 else 14.5
        pts.append((r * math.cos(a), 2 + r * math.sin(a)))
    spikes.append(polygon(pts, fill=mane, stroke=INK, stroke_width=W, stroke_linejoin="round"))
    return spikes + [round_ears(doc, "#ffd060", "#d89a20", spread=9, y=-7, r=3.6),
                     head(doc, "#ffd872", "#e0a030", 11.5, 10.5, 3),
                     ellipse(0, 8, 5, 3.6, fill="#fff0c0"), dot_eyes(1.5, 4.6, 2),
                     polygon([(-2, 5), (2, 5), (0, 7.4)], fill="#7a3a1a"), smile(9, 1.6)]


def monkey(doc):
    b, d = "#a0643a", "#683a1a"
    face = "M0 -2C3 -7 10 -6 10 0C11 4 9 12 0 12C-9 12 -11 4 -10 0C-10 -6 -3 -7 0 -2Z"
    return [round_ears(doc, b, d, inner="#f0c090", spread=14, y=2, r=5), head(doc, b, d, 13, 12.5),
            path(face, fill="#f4cc9a"), dot_eyes(1, 4.6), ellipse(-1.4, 5.5, 0.8, 0.6, fill=INK),
            ellipse(1.4, 5.5, 0.8, 0.6, fill=INK), smile(8, 3)]


def chick(doc):
    y, d = "#ffe04a", "#e0a010"
    tuft = path("M-2 -10Q-4 -16 0 -16Q-1 -13 1 -11Q2 -16 5 -14Q2 -12 2 -9", fill=shaded(doc, y, d),
                stroke=INK, stroke_width=1.6, stroke_linejoin="round")
    return [tuft, head(doc, y, d, 13.5, 12.5, 2.5), dot_eyes(1, 5),
            polygon([(-3.2, 5), (3.2, 5), (0, 9.5)], fill="#ff8a1a", stroke=INK, stroke_width=1.3,
                    stroke_linejoin="round"), blush(6, 9)]


def mouse(doc):
    g, d = "#c8c4d4", "#8a849c"
    return [round_ears(doc, g, d, inner=PINK, spread=11, y=-9, r=7), head(doc, g, d, 13, 11.5, 3),
            dot_eyes(1.5, 4.6), nose(7, PINK, 2),
            path("M-4 7H-12M-4 8.5L-11 10.5M4 7H12M4 8.5L11 10.5", stroke=INK, stroke_width=1, stroke_linecap="round")]


def koala(doc):
    g, d = "#a8aabc", "#686a80"
    return [round_ears(doc, g, d, inner="#f4f4f8", spread=12, y=-5, r=7), head(doc, g, d, 13, 12, 3),
            dot_eyes(0.5, 5.5, 2), ellipse(0, 5.5, 3.2, 4.4, fill="#3a3450"),
            circle(-1, 3.5, 0.9, fill=WHITE, opacity=0.6), blush(8, 9)]


def alien(doc):
    g, d = "#9af05a", "#4aa030"
    fill = shaded(doc, g, d)
    antenna = path("M-5 -8Q-8 -13 -10 -15M5 -8Q8 -13 10 -15", fill="none", stroke=INK, stroke_width=1.8)
    return [antenna, circle(-10, -15, 2.6, fill="#ff7eb6", stroke=INK, stroke_width=1.4),
            circle(10, -15, 2.6, fill="#ff7eb6", stroke=INK, stroke_width=1.4),
            path("M0 -10C10 -10 14 -3 13 3C12 10 6 14 0 14C-6 14 -12 10 -13 3C-14 -3 -10 -10 0 -10Z",
                 fill=fill, stroke=INK, stroke_width=W),
            ellipse(-5, 1.5, 4, 5.4, fill=INK, transform="rotate(-20 -5 1.5)"),
            ellipse(5, 1.5, 4, 5.4, fill=INK, transform="rotate(20 5 1.5)"),
            circle(-6, -0.5, 1.4, fill=WHITE), circle(4, -0.5, 1.4, fill=WHITE), smile(9.5, 2)]


def dino(doc):
    t, d = "#3ad0b0", "#168a78"
    spikes = polygon([(-8, -6), (-6, -14), (-2, -9), (0, -16), (2, -9), (6, -14), (8, -6)],
                     fill="#ffc928", stroke=INK, stroke_width=1.6, stroke_linejoin="round")
    return [spikes, head(doc, t, d, 14, 12.5), ellipse(0, 7, 9, 5, fill="#9af0dc"),
            dot_eyes(-0.5, 5.5), ellipse(-2.4, 5.5, 0.8, 0.6, fill=INK), ellipse(2.4, 5.5, 0.8, 0.6, fill=INK),
            path("M-5 9Q0 12 5 9", fill="none", stroke=INK, stroke_width=1.4, stroke_linecap="round"),
            polygon([(-3, 9.6), (-1.6, 9.9), (-2.3, 11.4)], fill=WHITE)]


def tiger(doc):
    o, d = "#ffa02a", "#d86a0a"
    stripes = ("M-3 -10L-1.5 -5M3 -10L1.5 -5M0 -10.5V-6M-14 0H-9M-14 4L-9.5 3M14 0H9M14 4L9.5 3")
    return [round_ears(doc, o, d, inner=WHITE, spread=10, y=-8, r=4.6), head(doc, o, d),
            path(stripes, stroke=INK, stroke_width=1.8, stroke_linecap="round"),
            ellipse(0, 7.5, 7, 5, fill="#fff4e0"), dot_eyes(0.5), nose(5.5, "#ff6a7a", 1.8), smile(8.8, 1.8)]


FIGURES = [fox, cat, owl, frog, bear, penguin, robot, panda, bunny, pig, lion, monkey, chick, mouse,
           koala, alien, dino, tiger]


def avatar(doc, s, f):
    figure = FIGURES[f % len(FIGURES)]
    # The figure leaves a wide band of the disc free: the seat's colour is what tells pieces
    # apart, since figures repeat between seats.
    return group([disc(doc, s), group(figure(doc), transform="translate(0 1) scale(0.8)"),
                  shine_ellipse(-10, -14, 5, 2.2, opacity=0.5)])
