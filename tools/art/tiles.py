"""Square tiles: one round token per square kind, with the kind's icon, readable at ~29 px."""

from glyphs import word
from palette import (BROWN, CREAM, GOLD, GOLD_DARK, GREEN, GREEN_DARK, GREY_DARK,
                     ICE, ICE_DARK, INK, ORANGE, PINK, PURPLE, PURPLE_DARK, RED, RED_DARK,
                     TEAL, WHITE, WOOD)
from shapes import arrow_up_d, outlined, shine_ellipse, stroke_twice
from svg import circle, group, num, path, polar, rect

TILE_SIZE = 46

# Kind -> (light, main, dark) of the token.
TILE_COLOURS = {
    0: ("#fffaf0", CREAM, "#e8cf9c"),
    1: ("#b8ffb0", GREEN, GREEN_DARK),
    2: ("#e4c8ff", PURPLE, PURPLE_DARK),
    3: ("#ffe0a0", ORANGE, "#d86a00"),
    4: ("#e6e8f2", "#a8acc2", GREY_DARK),
    5: ("#ffb0b0", RED, RED_DARK),
    6: ("#b8e4ff", "#3c9cff", "#1a5fcc"),
    7: ("#ffc8ec", PINK, "#d0408a"),
    8: ("#b4fff4", TEAL, "#138a86"),
    9: ("#f4fdff", ICE, ICE_DARK),
    10: ("#fff6a8", GOLD, GOLD_DARK),
    11: ("#ffe2c0", WOOD, BROWN),
}

KIND_NAMES = ["normal", "ladder", "snake", "plusMinus", "spider", "monster", "dicePlus",
              "random", "changePosition", "snow", "cutWay", "cutWayPoint"]


def token(doc, kind, r=21):
    light, main, dark = TILE_COLOURS[kind]
    fill = doc.radial([(0, light), (0.45, main), (0.82, main), (1, dark)], cx=0.42, cy=0.35, r=0.72)
    parts = [
        circle(0, 1.5, r, fill=INK, opacity=0.35),
        circle(0, 0, r, fill=fill, stroke=INK, stroke_width=2.6),
        circle(0, 0, r - 3.2, fill="none", stroke=WHITE, stroke_width=1.2, opacity=0.45),
    ]
    parts.append(icon(doc, kind, r * 0.62))
    parts.append(shine_ellipse(-r * 0.38, -r * 0.55, r * 0.36, r * 0.16, opacity=0.6))
    return group(parts)


def tile(doc, kind):
    return token(doc, kind)


def icon(doc, kind, s):
    """The kind's mark, about 2s across, centred on the origin."""
    return ICONS[kind](doc, s)


def _normal(doc, s):
    return circle(0, 0, s * 0.28, fill=WHITE, opacity=0.7)


def _ladder(doc, s):
    rails = f"M{num(-s * 0.45)} {num(s * 0.95)}V{num(-s * 0.55)}M{num(s * 0.45)} {num(s * 0.95)}V{num(-s * 0.55)}"
    rungs = "".join(f"M{num(-s * 0.45)} {num(y)}H{num(s * 0.45)}"
                    for y in (s * 0.65, s * 0.2, -s * 0.25))
    arrow = outlined(arrow_up_d(0, -s * 0.62, s * 1.2, s * 0.75), WHITE, width=2)
    return group([stroke_twice(rails + rungs, "#ffe3b0", s * 0.16, rim=1.4), arrow])


def snake_head(doc, s, body="#7be05a", dark="#2f9a34"):
    """A front-facing snake head with big eyes; used by the tile and the help pages."""
    fill = doc.radial([(0, "#d8ffb0"), (0.5, body), (1, dark)], cx=0.45, cy=0.3, r=0.75)
    head = (f"M0 {num(-s * 0.95)}C{num(s * 0.9)} {num(-s * 0.95)} {num(s * 1.05)} {num(s * 0.2)} "
            f"{num(s * 0.55)} {num(s * 0.75)}C{num(s * 0.3)} {num(s * 1.0)} {num(-s * 0.3)} "
            f"{num(s * 1.0)} {num(-s * 0.55)} {num(s * 0.75)}C{num(-s * 1.05)} {num(s * 0.2)} "
            f"{num(-s * 0.9)} {num(-s * 0.95)} 0 {num(-s * 0.95)}Z")
    tongue = (f"M0 {num(s * 0.85)}V{num(s * 1.2)}M0 {num(s * 1.2)}L{num(-s * 0.18)} {num(s * 1.42)}"
              f"M0 {num(s * 1.2)}L{num(s * 0.18)} {num(s * 1.42)}")
    return group([
        path(tongue, fill="none", stroke=RED, stroke_width=s * 0.13, stroke_linecap="round"),
        outlined(head, fill, width=2),
        _eye(-s * 0.38, -s * 0.25, s * 0.26), _eye(s * 0.38, -s * 0.25, s * 0.26),
        circle(-s * 0.15, s * 0.45, s * 0.06, fill=INK), circle(s * 0.15, s * 0.45, s * 0.06, fill=INK),
    ])


def _eye(x, y, r):
    return group([circle(x, y, r, fill=WHITE, stroke=INK, stroke_width=1.4),
                  circle(x + r * 0.15, y + r * 0.1, r * 0.52, fill=INK),
                  circle(x + r * 0.32, y - r * 0.15, r * 0.2, fill=WHITE)])


def _snake(doc, s):
    return group(snake_head(doc, s * 0.9), transform=f"translate(0 {num(-s * 0.12)})")


def _plus_minus(doc, s):
    return word("+", 0, -s * 0.3, s * 1.25, colour=WHITE, weight=s * 0.3, rim=1.5) + \
        word("-", 0, s * 0.55, s * 1.25, colour=WHITE, weight=s * 0.3, rim=1.5)


def web(s, colour=WHITE, width=1.4, spokes=8, rings=3):
    parts = []
    d = "".join(f"M0 0L{num(x)} {num(y)}" for x, y in
                (polar(0, 0, s, -90 + i * 360 / spokes) for i in range(spokes)))
    for k in range(1, rings + 1):
        r = s * k / (rings + 0.3)
        pts = [polar(0, 0, r, -90 + i * 360 / spokes) for i in range(spokes + 1)]
        d += f"M{num(pts[0][0])} {num(pts[0][1])}"
        for a, b in zip(pts, pts[1:]):
            mid = ((a[0] + b[0]) * 0.42, (a[1] + b[1]) * 0.42)
            d += f"Q{num(mid[0])} {num(mid[1])} {num(b[0])} {num(b[1])}"
    parts.append(path(d, fill="none", stroke=INK, stroke_width=width + 1.6, stroke_linecap="round",
                      opacity=0.55))
    parts.append(path(d, fill="none", stroke=colour, stroke_width=width, stroke_linecap="round"))
    return group(parts)


def _spider(doc, s):
    body = [web(s * 1.05), circle(0, s * 0.15, s * 0.32, fill=INK),
            circle(0, -s * 0.22, s * 0.2, fill=INK)]
    legs = "".join(f"M{num(sx * s * 0.2)} {num(s * 0.1)}L{num(sx * s * 0.55)} {num(y)}L{num(sx * s * 0.7)} {num(y + s * 0.3)}"
                   for sx in (-1, 1) for y in (-s * 0.35, 0, s * 0.3))
    body.insert(1, path(legs, fill="none", stroke=INK, stroke_width=s * 0.09, stroke_linecap="round"))
    body += [circle(-s * 0.08, -s * 0.25, s * 0.06, fill=RED), circle(s * 0.08, -s * 0.25, s * 0.06, fill=RED)]
    return group(body)


def _monster(doc, s):
    claw = ""
    for i, x in enumerate((-0.55, 0, 0.55)):
        cx = x * s
        claw += (f"M{num(cx - s * 0.22)} {num(s * 0.75)}C{num(cx - s * 0.2)} {num(-s * 0.1)} "
                 f"{num(cx + s * 0.05)} {num(-s * 0.7)} {num(cx + s * 0.3)} {num(-s * 0.95)}"
                 f"C{num(cx + s * 0.18)} {num(-s * 0.4)} {num(cx + s * 0.2)} {num(s * 0.2)} "
                 f"{num(cx + s * 0.22)} {num(s * 0.75)}Z")
    return outlined(claw, WHITE, width=1.8)


def die_face(doc, s, value, face=WHITE, pip=INK, rx=None):
    """A small flat die; the tiles and help pages use it."""
    rx = rx if rx is not None else s * 0.35
    parts = [rect(-s, -s, 2 * s, 2 * s, rx, fill=face, stroke=INK, stroke_width=1.8)]
    for x, y in PIPS[value]:
        parts.append(circle(x * s * 0.55, y * s * 0.55, s * 0.2, fill=pip))
    return group(parts)


PIPS = {
    1: [(0, 0)],
    2: [(-1, -1), (1, 1)],
    3: [(-1, -1), (0, 0), (1, 1)],
    4: [(-1, -1), (1, -1), (-1, 1), (1, 1)],
    5: [(-1, -1), (1, -1), (0, 0), (-1, 1), (1, 1)],
    6: [(-1, -1), (1, -1), (-1, 0), (1, 0), (-1, 1), (1, 1)],
}


def _dice_plus(doc, s):
    return group([
        group(die_face(doc, s * 0.62, 5), transform=f"translate({num(-s * 0.18)} {num(s * 0.12)}) rotate(-12)"),
        word("+", s * 0.62, -s * 0.55, s * 0.95, colour=GOLD, weight=s * 0.28, rim=1.4),
    ])


def _random(doc, s):
    return word("?", 0, 0, s * 1.55, colour=WHITE, weight=s * 0.3, rim=1.6)


def _swap(doc, s):
    top = (f"M{num(-s * 0.75)} {num(-s * 0.05)}C{num(-s * 0.7)} {num(-s * 0.6)} "
           f"{num(s * 0.4)} {num(-s * 0.75)} {num(s * 0.55)} {num(-s * 0.3)}")
    bottom = (f"M{num(s * 0.75)} {num(s * 0.05)}C{num(s * 0.7)} {num(s * 0.6)} "
              f"{num(-s * 0.4)} {num(s * 0.75)} {num(-s * 0.55)} {num(s * 0.3)}")
    heads = [
        outlined(f"M{num(s * 0.28)} {num(-s * 0.2)}L{num(s * 0.95)} {num(-s * 0.5)}L{num(s * 0.78)} {num(s * 0.2)}Z", WHITE, width=1.6),
        outlined(f"M{num(-s * 0.28)} {num(s * 0.2)}L{num(-s * 0.95)} {num(s * 0.5)}L{num(-s * 0.78)} {num(-s * 0.2)}Z", WHITE, width=1.6),
    ]
    return group([stroke_twice(top, WHITE, s * 0.22, rim=1.5, cap="butt"),
                  stroke_twice(bottom, WHITE, s * 0.22, rim=1.5, cap="butt")] + heads)


def snowflake(s, colour=WHITE, width=None, outline=INK):
    width = width if width is not None else s * 0.2
    d = ""
    for i in range(6):
        a = -90 + i * 60
        x, y = polar(0, 0, s, a)
        d += f"M0 0L{num(x)} {num(y)}"
        for side in (-1, 1):
            bx, by = polar(0, 0, s * 0.55, a)
            tx, ty = polar(bx, by, s * 0.33, a + side * 50)
            d += f"M{num(bx)} {num(by)}L{num(tx)} {num(ty)}"
    return stroke_twice(d, colour, width, outline=outline, rim=1.3)


def _snow(doc, s):
    return snowflake(s * 0.95, colour=WHITE)


def _cut_way(doc, s):
    curve = (f"M{num(-s * 0.6)} {num(s * 0.85)}C{num(-s * 0.6)} {num(-s * 0.2)} "
             f"{num(-s * 0.1)} {num(-s * 0.35)} {num(s * 0.35)} {num(-s * 0.35)}")
    head = outlined(f"M{num(s * 0.2)} {num(-s * 0.85)}L{num(s * 0.95)} {num(-s * 0.35)}"
                    f"L{num(s * 0.2)} {num(s * 0.15)}Z", WHITE, width=1.6)
    return group([stroke_twice(curve, WHITE, s * 0.3, rim=1.5, cap="butt"), head])


def _junction(doc, s):
    fork = (f"M0 {num(s * 0.95)}V{num(s * 0.05)}M0 {num(s * 0.1)}L{num(-s * 0.5)} {num(-s * 0.45)}"
            f"M0 {num(s * 0.1)}L{num(s * 0.5)} {num(-s * 0.45)}")
    heads = [
        outlined(f"M{num(-s * 0.85)} {num(-s * 0.85)}L{num(-s * 0.2)} {num(-s * 0.7)}L{num(-s * 0.7)} {num(-s * 0.2)}Z", WHITE, width=1.5),
        outlined(f"M{num(s * 0.85)} {num(-s * 0.85)}L{num(s * 0.2)} {num(-s * 0.7)}L{num(s * 0.7)} {num(-s * 0.2)}Z", WHITE, width=1.5),
    ]
    return group([stroke_twice(fork, WHITE, s * 0.26, rim=1.5, cap="butt")] + heads)


ICONS = {0: _normal, 1: _ladder, 2: _snake, 3: _plus_minus, 4: _spider, 5: _monster,
         6: _dice_plus, 7: _random, 8: _swap, 9: _snow, 10: _cut_way, 11: _junction}
