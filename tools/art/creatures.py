"""Creatures and ambience props, each drawn centred on the origin at its native pixel size."""

import math

from palette import (GOLD, GOLD_LIGHT, INK, ORANGE, PINK, PURPLE,
                     RED, RED_DARK, WHITE)
from shapes import burst_d, outlined, rounded_star_d, shine_ellipse, stroke_twice
from svg import circle, ellipse, group, num, path, polar, rotate


def eye(x, y, r, look=(0.15, 0.1), lid=None):
    parts = [circle(x, y, r, fill=WHITE, stroke=INK, stroke_width=max(1.2, r * 0.22)),
             circle(x + r * look[0], y + r * look[1], r * 0.55, fill=INK),
             circle(x + r * look[0] + r * 0.2, y + r * look[1] - r * 0.22, r * 0.2, fill=WHITE)]
    if lid:
        parts.append(path(f"M{num(x - r * 1.1)} {num(y - r * 0.9 + lid[0])}L{num(x + r * 1.1)} {num(y - r * 0.9 + lid[1])}",
                          stroke=INK, stroke_width=r * 0.45, stroke_linecap="round"))
    return group(parts)


def snake_head(doc, mouth=1.0, body="#74d94e", dark="#2f8f34"):
    """Front view with jaws agape; `mouth` 0..1 opens them (the bite frames snap them shut)."""
    fill = doc.radial([(0, "#d6ffb4"), (0.5, body), (1, dark)], cx=0.45, cy=0.3, r=0.75)
    jaw = 2 + 11 * mouth
    lower = (f"M-15 0C-16 {num(jaw + 4)} -8 {num(jaw + 9)} 0 {num(jaw + 9)}"
             f"C8 {num(jaw + 9)} 16 {num(jaw + 4)} 15 0Z")
    inside = (f"M-12 1C-12 {num(jaw + 2)} -6 {num(jaw + 6)} 0 {num(jaw + 6)}"
              f"C6 {num(jaw + 6)} 12 {num(jaw + 2)} 12 1Z")
    head = "M0 -22C15 -22 21 -12 20 -3C19.5 3 14 5 0 5C-14 5 -19.5 3 -20 -3C-21 -12 -15 -22 0 -22Z"
    parts = [outlined(lower, fill, width=2.6)]
    if mouth > 0.3:
        parts += [outlined(inside, "#a8123a", width=2),
                  path(f"M0 {num(jaw * 0.5 + 2)}V{num(jaw + 3)}M0 {num(jaw + 3)}L-3.5 {num(jaw + 8)}"
                       f"M0 {num(jaw + 3)}L3.5 {num(jaw + 8)}", fill="none", stroke=INK, stroke_width=4,
                       stroke_linecap="round"),
                  path(f"M0 {num(jaw * 0.5 + 2)}V{num(jaw + 3)}M0 {num(jaw + 3)}L-3.5 {num(jaw + 8)}"
                       f"M0 {num(jaw + 3)}L3.5 {num(jaw + 8)}", fill="none", stroke="#ff5a7a", stroke_width=2,
                       stroke_linecap="round")]
    parts += [
        outlined(head, fill, width=2.6),
        ellipse(0, -2, 10, 4, fill="#c8f59a", opacity=0.5),
        eye(-9, -11, 6, look=(0.1, 0.25)), eye(9, -11, 6, look=(-0.1, 0.25)),
        path("M-15 -19L-4 -15M15 -19L4 -15", stroke=INK, stroke_width=2.2, stroke_linecap="round"),
        circle(-3.5, 0, 1.3, fill=INK), circle(3.5, 0, 1.3, fill=INK),
        shine_ellipse(-7, -19, 4.5, 1.8, opacity=0.5),
    ]
    if mouth > 0.3:
        parts += [outlined(f"M-9 3.5L-7 {num(4 + jaw * 0.55)}L-5 4.5Z", WHITE, width=1.2),
                  outlined(f"M9 3.5L7 {num(4 + jaw * 0.55)}L5 4.5Z", WHITE, width=1.2)]
    return group(parts)


def spider(doc, legs_up=0.0, fangs=False):
    legs = ""
    for side in (-1, 1):
        for i, (a, k) in enumerate(((-40, 1.0), (-10, 1.1), (20, 1.05), (50, 0.9))):
            ang = math.radians(a - legs_up * 25 * (1 if i < 2 else 0.4))
            knee = (side * (10 + 9 * math.cos(ang) * k), -2 + 12 * math.sin(ang) * k - 7)
            foot = (side * (13 + 11 * math.cos(ang) * k), 4 + 16 * math.sin(ang) * k)
            legs += f"M{num(side * 5)} 1Q{num(knee[0])} {num(knee[1])} {num(foot[0])} {num(foot[1])}"
    body = doc.radial([(0, "#8f7bd6"), (0.6, "#4b3a8c"), (1, "#241a4a")], cx=0.4, cy=0.3, r=0.75)
    parts = [
        path("M0 -25V-12", stroke=WHITE, stroke_width=1.2, opacity=0.9),
        stroke_twice(legs, "#4b3a8c", 3, rim=1.3),
        circle(0, 6, 11, fill=body, stroke=INK, stroke_width=2.4),
        path("M-5 3L0 9L5 3M0 9V14", fill="none", stroke=RED, stroke_width=2, stroke_linecap="round"),
        circle(0, -8, 8, fill=body, stroke=INK, stroke_width=2.4),
        eye(-3.6, -9, 3.6, look=(0.1, 0.3)), eye(3.6, -9, 3.6, look=(-0.1, 0.3)),
        shine_ellipse(-5, 1, 4, 2, opacity=0.45),
    ]
    if fangs:
        parts += [outlined("M-3 -2L-2 3L-0.5 -2Z", WHITE, width=1),
                  outlined("M3 -2L2 3L0.5 -2Z", WHITE, width=1)]
    else:
        parts.append(path("M-3 -3Q0 -1 3 -3", fill="none", stroke=WHITE, stroke_width=1.4,
                          stroke_linecap="round"))
    return group(parts)


def monster(doc, anger=0.0):
    fill = doc.radial([(0, "#c6f26a"), (0.55, "#7ac331"), (1, "#3d7d1a")], cx=0.45, cy=0.3, r=0.75)
    horn = doc.linear([(0, "#fff6d8"), (1, "#e0b36a")])
    body = ("M-26 22C-31 6 -28 -16 -14 -24C-6 -29 6 -29 14 -24C28 -16 31 6 26 22"
            "C20 26 14 22 9 26C4 29 -4 29 -9 26C-14 22 -20 26 -26 22Z")
    brow = 3 * anger
    parts = [
        outlined("M-17 -20C-22 -27 -23 -33 -19 -36C-16 -30 -12 -27 -9 -25Z", horn, width=2.2),
        outlined("M17 -20C22 -27 23 -33 19 -36C16 -30 12 -27 9 -25Z", horn, width=2.2),
        outlined(body, fill, width=2.8),
        outlined("M-30 4C-36 2 -36 14 -29 14Z", fill, width=2.4),
        outlined("M30 4C36 2 36 14 29 14Z", fill, width=2.4),
        circle(-16, 10, 3, fill="#9be04a"), circle(18, -6, 2.4, fill="#9be04a"),
        circle(12, 14, 2, fill="#9be04a"),
        eye(0, -10, 10, look=(0, 0.25)),
        path(f"M-12 {num(-20 + brow)}Q0 {num(-24 - brow)} 12 {num(-20 + brow)}", fill="none",
             stroke=INK, stroke_width=3, stroke_linecap="round"),
        outlined("M-14 6C-8 18 8 18 14 6C6 9 -6 9 -14 6Z", "#7a1030", width=2.2),
        outlined("M-10 7L-7 12L-5 8Z", WHITE, width=1.2),
        outlined("M10 7L7 12L5 8Z", WHITE, width=1.2),
        outlined("M-2 8.5L0 13L2 8.5Z", WHITE, width=1.2),
        shine_ellipse(-14, -16, 6, 3, opacity=0.4),
    ]
    return group(parts)


def evil(doc, grow=1.0):
    """The poof when a piece is knocked back: a spiky burst with a puff ring and stars."""
    outer = doc.radial([(0, GOLD_LIGHT), (0.6, ORANGE), (1, RED)], r=0.55)
    inner = doc.radial([(0, WHITE), (1, GOLD_LIGHT)])
    wob = [1, 0.9, 1.08, 0.94, 1.02, 0.88]
    parts = [
        outlined(burst_d(0, 0, 43 * grow, 27 * grow, 11, wobble=wob), outer, width=3),
        outlined(burst_d(0, 0, 26 * grow, 17 * grow, 9, start=-70), inner, width=2.2),
    ]
    for i, (r, a) in enumerate(((36, -30), (34, 140), (30, 250))):
        x, y = polar(0, 0, r * grow, a)
        parts.append(outlined(rounded_star_d(x, y, 7, 3.2), WHITE, width=1.8))
    parts.append(eye(-6, -2, 5) + eye(6, -2, 5))
    return group(parts)


def skeleton(doc):
    bone = doc.linear([(0, WHITE), (1, "#d9d6e6")])
    skull = ("M0 -20C12 -20 18 -12 18 -3C18 4 14 7 12 9V15H-12V9C-14 7 -18 4 -18 -3"
             "C-18 -12 -12 -20 0 -20Z")
    return group([
        path("M-18 20L18 -2M-18 -2L18 20", stroke=INK, stroke_width=7, stroke_linecap="round"),
        path("M-18 20L18 -2M-18 -2L18 20", stroke=WHITE, stroke_width=4, stroke_linecap="round"),
        outlined(skull, bone, width=2.5),
        ellipse(-7, -3, 5, 5.5, fill=INK), ellipse(7, -3, 5, 5.5, fill=INK),
        path("M0 3L-2.5 7H2.5Z", fill=INK),
        path("M-6 11V15M-2 11V15M2 11V15M6 11V15", stroke=INK, stroke_width=1.6),
        circle(-5.5, -4.5, 1.5, fill=WHITE), circle(8.5, -4.5, 1.5, fill=WHITE),
    ])


def snowball(doc):
    fill = doc.radial([(0, WHITE), (0.6, "#e6f7ff"), (1, "#8fcfee")], cx=0.4, cy=0.35, r=0.7)
    return group([circle(0, 0, 11, fill=fill, stroke=INK, stroke_width=2.2),
                  circle(3, 3, 2, fill="#bfe6f8"), circle(-4, 4, 1.4, fill="#bfe6f8"),
                  shine_ellipse(-4, -5, 4, 2, opacity=0.9)])


def portal(doc, turn=0):
    ring = doc.radial([(0, "#1a0f3a"), (0.55, PURPLE), (0.85, "#c79bff"), (1, "#5a2bb8")])
    arms = ""
    for k in range(4):
        pts = [polar(0, 0, 4 + i * 2.4, turn + k * 90 + i * 22) for i in range(14)]
        arms += f"M{num(pts[0][0])} {num(pts[0][1])}" + "".join(
            f"L{num(x)} {num(y)}" for x, y in pts[1:])
    sparkles = [outlined(rounded_star_d(*polar(0, 0, 35, turn + a), 5, 2), WHITE, width=1.2)
                for a in (20, 140, 260)]
    return group([
        circle(0, 0, 37, fill=ring, stroke=INK, stroke_width=3),
        path(arms, fill="none", stroke="#f1e0ff", stroke_width=3.2, stroke_linecap="round", opacity=0.9),
        circle(0, 0, 6, fill=WHITE, opacity=0.9),
    ] + sparkles)


def powerup(doc, size=1.0):
    fill = doc.radial([(0, WHITE), (0.4, GOLD_LIGHT), (1, GOLD)], cx=0.45, cy=0.4)
    return group([
        outlined(rounded_star_d(0, 1, 19 * size, 9 * size), fill, width=2.6),
        outlined(rounded_star_d(15, -14, 5, 2), WHITE, width=1.4),
        outlined(rounded_star_d(-16, -12, 4, 1.8), WHITE, width=1.4),
        circle(-4, -1, 2, fill=INK), circle(4, -1, 2, fill=INK),
        path("M-3 4Q0 7 3 4", fill="none", stroke=INK, stroke_width=1.6, stroke_linecap="round"),
    ])


BIRD_COLOURS = [("#ffd84a", "#ff9a2e", "#e07000"),   # jungle: sunny canary
                ("#ff7a3c", "#c8243a", "#7a1020"),   # volcano: firebird
                ("#9fe0ff", "#3c9cff", "#1a5fcc")]   # mountains: blue swallow


def bird(doc, theme, wing=0.0):
    """Flying right; wing -1 (down) .. 1 (up)."""
    light, main, dark = BIRD_COLOURS[theme]
    body = doc.radial([(0, light), (0.6, main), (1, dark)], cx=0.4, cy=0.35, r=0.75)
    wy = -16 * wing
    tail = "M-14 0L-27 -8L-24 2L-28 9Z"
    parts = [
        outlined(tail, dark, width=2.2),
        outlined(f"M-4 2C-8 {num(wy + 4)} -2 {num(wy - 2)} 6 {num(wy)}C4 {num(wy * 0.5 + 2)} 6 2 4 4Z", dark, width=2.2),
        outlined("M-18 2C-18 -10 2 -14 14 -8C22 -4 22 6 12 10C0 14 -18 12 -18 2Z", body, width=2.6),
        outlined("M19 -4L27 -1L19 3Z", GOLD, width=2),
        ellipse(0, 6, 9, 4, fill=WHITE, opacity=0.45),
        eye(12, -3, 3.6, look=(0.3, 0)),
        outlined(f"M-6 -2C-10 {num(wy - 6)} 0 {num(wy - 10)} 8 {num(wy - 6)}C6 {num(wy * 0.4 - 2)} 4 0 2 0Z", main, width=2.2),
        shine_ellipse(-4, -7, 6, 2, opacity=0.45),
    ]
    if theme == 1:
        parts.insert(0, outlined("M-14 -2C-20 -14 -10 -16 -6 -9Z", ORANGE, width=1.8))
    if theme == 2:
        parts.insert(0, outlined("M-26 -8L-36 -14L-30 -4Z", dark, width=1.8))
    return group(parts)


def butterfly(doc, flap=1.0, hue=0):
    colours = [(PINK, "#ffc2e0"), ("#ffb21e", "#ffe89a"), ("#7a6cff", "#cfc8ff")][hue % 3]
    k = max(0.15, flap)
    wing_top = doc.radial([(0, colours[1]), (1, colours[0])], cx=0.5, cy=0.6)
    parts = []
    for side in (-1, 1):
        t = f"scale({num(side * k)} 1)"
        parts.append(group([
            outlined("M0 -1C3 -14 14 -15 14 -7C14 -2 8 1 0 1Z", wing_top, width=2),
            outlined("M0 1C6 1 12 4 10 10C8 13 2 11 0 4Z", colours[0], width=2),
            circle(8.5, -7, 2.2, fill=WHITE, opacity=0.8),
        ], transform=t))
    parts += [
        ellipse(0, 0, 2, 8, fill=INK),
        path("M-1 -7Q-4 -13 -6 -14M1 -7Q4 -13 6 -14", fill="none", stroke=INK, stroke_width=1.2,
             stroke_linecap="round"),
    ]
    return group(parts)


def lava(doc, glow=1.0):
    pool = doc.linear([(0, GOLD_LIGHT), (0.35, "#ffb020"), (0.75, "#ff5a1a"), (1, RED_DARK)])
    crust = doc.linear([(0, "#5a3a3a"), (1, "#2a1a22")])
    rim = ("M-92 6C-96 -14 -70 -26 -40 -24C-20 -30 10 -31 36 -25C66 -27 96 -16 92 4"
           "C96 22 60 31 30 28C6 33 -28 33 -50 28C-76 30 -98 24 -92 6Z")
    surface = ("M-80 5C-82 -9 -62 -17 -38 -15C-16 -21 12 -21 34 -16C60 -18 84 -8 80 4"
               "C82 16 54 21 28 18C6 23 -26 23 -46 18C-68 20 -84 16 -80 5Z")
    bubbles = [circle(-40, 0, 5, fill=GOLD_LIGHT, stroke=RED_DARK, stroke_width=1.4),
               circle(22, 6, 4, fill=GOLD_LIGHT, stroke=RED_DARK, stroke_width=1.4),
               circle(52, -4, 3, fill=GOLD_LIGHT, stroke=RED_DARK, stroke_width=1.2),
               circle(-10, -8, 2.5, fill=WHITE, opacity=0.8)]
    return group([
        ellipse(0, 4, 94, 30, fill="#ff6a00", opacity=0.25 * glow),
        outlined(rim, crust, width=3),
        path(surface, fill=pool, stroke="#ff3a10", stroke_width=2),
        path("M-60 -2C-40 -10 -20 4 0 -4C20 -12 40 2 62 -4", fill="none", stroke=WHITE,
             stroke_width=2.4, stroke_linecap="round", opacity=0.55),
    ] + bubbles)


def smoke(doc, fade=1.0, lift=0.0):
    """A smoke cloud; fade < 1 breaks it into smaller drifting puffs (the reader cannot fade
    overlapping shapes as one, so thinning out stands in for transparency)."""
    fill = doc.radial([(0, WHITE), (0.5, "#d9d3e0"), (1, "#9a90a8")], cx=0.4, cy=0.3, r=0.75)
    spread = 1 + (1 - fade) * 0.55
    shrink = 0.45 + 0.55 * fade
    base = [(-16, 14, 20), (14, 12, 18), (0, -4, 22), (-10, -22, 13), (12, -24, 11)]
    puffs = [(x * spread, y * spread - lift, r * shrink) for x, y, r in base]
    parts = [circle(x, y, r, fill=INK_SOFT_SMOKE) for x, y, r in puffs]
    parts += [circle(x, y, r - 2.6 * shrink, fill=fill) for x, y, r in puffs]
    parts += [ellipse(x - r * 0.3, y - r * 0.45, r * 0.35, r * 0.18, fill=WHITE, opacity=0.5)
              for x, y, r in puffs[:3]]
    return group(parts)


INK_SOFT_SMOKE = "#5d5370"


def bat(doc, wing=0.0):
    body = doc.radial([(0, "#8a6ab8"), (0.6, "#4a3470"), (1, "#241838")], cx=0.45, cy=0.35, r=0.7)
    wy = 8 * wing
    wing_d = (f"M4 -2C10 {num(-12 - wy)} 20 {num(-14 - wy)} 27 {num(-8 - wy)}C24 {num(-3 - wy * 0.5)} 25 1 26 {num(6 - wy * 0.3)}"
              f"C22 3 19 4 17 8C14 4 10 5 8 8C7 4 5 3 4 3Z")
    parts = []
    for side in (-1, 1):
        parts.append(outlined(wing_d, body, width=2.4, transform=f"scale({side} 1)"))
    parts += [
        outlined("M-6 -7L-8 -16L-2 -10Z", body, width=2),
        outlined("M6 -7L8 -16L2 -10Z", body, width=2),
        ellipse(0, 1, 8, 9, fill=body, stroke=INK, stroke_width=2.4),
        eye(-3.4, -2, 3, look=(0.1, 0.2)), eye(3.4, -2, 3, look=(-0.1, 0.2)),
        outlined("M-2.5 4L-1.5 7L-0.5 4Z", WHITE, width=0.8),
        outlined("M2.5 4L1.5 7L0.5 4Z", WHITE, width=0.8),
    ]
    return group(parts)


def rabbit(doc, stride=0.0, hop=0.0):
    fur = doc.radial([(0, WHITE), (0.7, "#f1ebf2"), (1, "#cfc2d6")], cx=0.4, cy=0.3, r=0.75)
    y = -hop
    back = stride * 6
    parts = [
        outlined(f"M{num(-14 - back)} {num(18 + y)}C{num(-20 - back)} {num(18 + y)} {num(-20 - back)} {num(12 + y)} {num(-12 - back)} {num(12 + y)}Z", fur, width=2.2),
        outlined(f"M-16 {num(10 + y)}C-18 {num(-4 + y)} 0 {num(-8 + y)} 8 {num(0 + y)}C14 {num(6 + y)} 10 {num(18 + y)} -2 {num(18 + y)}C-10 {num(19 + y)} -15 {num(16 + y)} -16 {num(10 + y)}Z", fur, width=2.4),
        circle(-17, 6 + y, 4.5, fill=WHITE, stroke=INK, stroke_width=2),
        outlined(f"M{num(6 + back)} {num(17 + y)}C{num(10 + back)} {num(20 + y)} {num(14 + back)} {num(19 + y)} {num(13 + back)} {num(15 + y)}Z", fur, width=2),
        outlined(f"M4 {num(-10 + y)}C0 {num(-30 + y)} 6 {num(-30 + y)} 9 {num(-11 + y)}Z", fur, width=2.2),
        path(f"M5 {num(-12 + y)}C3.5 {num(-24 + y)} 6 {num(-24 + y)} 7 {num(-12 + y)}", fill=PINK, opacity=0.8),
        outlined(f"M10 {num(-10 + y)}C12 {num(-30 + y)} 18 {num(-28 + y)} 15 {num(-9 + y)}Z", fur, width=2.2),
        path(f"M11.5 {num(-11 + y)}C13 {num(-24 + y)} 15.5 {num(-23 + y)} 14 {num(-11 + y)}", fill=PINK, opacity=0.8),
        ellipse(11, -2 + y, 11, 9.5, fill=fur, stroke=INK, stroke_width=2.4),
        eye(14, -4 + y, 3, look=(0.3, 0)),
        circle(21, 0 + y, 1.8, fill=PINK),
        circle(8, 2 + y, 2.4, fill=PINK, opacity=0.5),
    ]
    return group(parts)


def flower(doc):
    petal = doc.radial([(0, "#ffe0f0"), (1, PINK)], cx=0.5, cy=0.8, r=0.8)
    centre = doc.radial([(0, GOLD_LIGHT), (1, ORANGE)], cx=0.4, cy=0.35)
    petals = [outlined("M0 -4C-9 -10 -9 -28 0 -29C9 -28 9 -10 0 -4Z", petal, width=2.4,
                       transform=rotate(a)) for a in range(0, 360, 45)]
    return group(petals + [circle(0, 0, 10, fill=centre, stroke=INK, stroke_width=2.4),
                           circle(-3, -1.5, 1.6, fill=INK), circle(3, -1.5, 1.6, fill=INK),
                           path("M-3 3Q0 5.5 3 3", fill="none", stroke=INK, stroke_width=1.4,
                                stroke_linecap="round"),
                           shine_ellipse(-4, -5, 3, 1.4, opacity=0.7)])


# Path -> (width, height, drawing): the pictures written under Textures/props.
PROPS = {
    "snake": (50, 50, lambda d: group(snake_head(d), transform="translate(0 1)")),
    "spider": (50, 50, lambda d: spider(d)),
    "monster": (70, 70, lambda d: group(monster(d), transform="translate(0 -1)")),
    "evil": (90, 90, lambda d: evil(d)),
    "skeleton": (46, 46, lambda d: skeleton(d)),
    "snowball": (26, 26, lambda d: snowball(d)),
    "portal": (80, 80, lambda d: portal(d)),
    "powerup": (44, 44, lambda d: powerup(d)),
    "bird_0": (56, 56, lambda d: bird(d, 0, 0.6)),
    "bird_1": (56, 56, lambda d: bird(d, 1, 0.6)),
    "bird_2": (56, 56, lambda d: bird(d, 2, 0.6)),
    "butterfly": (32, 32, lambda d: butterfly(d)),
    "lava": (190, 70, lambda d: lava(d)),
    "smoke": (90, 90, lambda d: smoke(d)),
    "bat": (56, 56, lambda d: bat(d, 0.5)),
    "rabbit": (52, 52, lambda d: group(rabbit(d), transform="translate(-2 4)")),
    "flower": (64, 64, lambda d: flower(d)),
}
