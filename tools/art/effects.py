"""Animation frames for states.json: ice forming and melting, webs, sparkles, wings, hops."""

import math

import creatures
from palette import GOLD_LIGHT, ICE, ICE_DARK, INK, PINK, TEAL, WHITE
from shapes import outlined, rounded_star_d
from svg import circle, group, num, path, polar, rect
from tiles import web

ICE_FRAMES = 3
SPARKLE_FRAMES = 4
EFFECT_IDS = [8, 14, 15, 16, 17]
EFFECT_COLOURS = {8: (TEAL, "#b4fff4"), 14: ("#ffc928", GOLD_LIGHT), 15: (PINK, "#ffd0e8"),
                  16: ("#9b5cff", "#e0ccff"), 17: ("#47cf5a", "#c8ffb8")}


def ice_block(doc, grow=1.0, fade=1.0):
    """An ice cube over a piece (56 px); grow < 1 is the ice still forming."""
    fill = doc.linear([(0, "#f4fdff", 0.85), (0.5, ICE, 0.75), (1, ICE_DARK, 0.8)])
    s = 24 * grow
    parts = [rect(28 - s, 30 - s, 2 * s, 2 * s, 9 * grow, fill=fill, stroke=INK, stroke_width=2.6),
             path(f"M{num(28 - s * 0.7)} {num(30 - s * 0.5)}L{num(28 - s * 0.3)} {num(30 - s * 0.85)}",
                  stroke=WHITE, stroke_width=3, stroke_linecap="round", opacity=0.9),
             path(f"M{num(28 + s * 0.5)} {num(30 + s * 0.6)}L{num(28 + s * 0.75)} {num(30 + s * 0.35)}",
                  stroke=WHITE, stroke_width=2.4, stroke_linecap="round", opacity=0.8),
             path(f"M{num(28 - s * 0.1)} {num(30 + s * 0.1)}L{num(28 + s * 0.25)} {num(30 - s * 0.3)}L{num(28 + s * 0.45)} {num(30 - s * 0.15)}",
                  fill="none", stroke=WHITE, stroke_width=1.4, opacity=0.7)]
    if grow < 1:
        parts += [outlined(rounded_star_d(*polar(28, 30, 27, a), 4, 1.8), WHITE, width=1.4)
                  for a in (-60 + 90 * grow, 60 + 90 * grow, 180 + 90 * grow)]
    return group(parts, opacity=fade if fade < 1 else None)


def web_overlay(doc, fade=1.0):
    return group([group(web(25, colour=WHITE, width=1.8, spokes=10, rings=4), transform="translate(28 28)"),
                  group(creatures.spider(doc), transform="translate(44 12) scale(0.4)")],
                 opacity=fade if fade < 1 else None)


def sparkle(doc, effect_id, k):
    """Bonus bursts (60 px): stars flying outwards; the swap (8) spins round arrows instead."""
    main, light = EFFECT_COLOURS[effect_id]
    t = (k + 1) / SPARKLE_FRAMES
    parts = [circle(30, 30, 8 + 18 * t, fill=light, opacity=0.5 * (1 - t) + 0.1)]
    if effect_id == 8:
        turn = 90 * k
        for a in (0, 180):
            x1, y1 = polar(30, 30, 20, turn + a)
            x2, y2 = polar(30, 30, 20, turn + a + 120)
            parts.append(path(f"M{num(x1)} {num(y1)}A20 20 0 0 1 {num(x2)} {num(y2)}", fill="none", stroke=INK,
                              stroke_width=7, stroke_linecap="round"))
            parts.append(path(f"M{num(x1)} {num(y1)}A20 20 0 0 1 {num(x2)} {num(y2)}", fill="none", stroke=main,
                              stroke_width=4, stroke_linecap="round"))
            hx, hy = polar(30, 30, 20, turn + a + 128)
            parts.append(circle(hx, hy, 4.5, fill=light, stroke=INK, stroke_width=1.8))
    tips = 5 + effect_id % 3
    for i in range(6):
        ang = i * 60 + k * 12 + effect_id * 7
        x, y = polar(30, 30, 8 + 20 * t, ang)
        r = 6.5 * (1 - 0.5 * t) if i % 2 == 0 else 4.5 * (1 - 0.4 * t)
        parts.append(outlined(rounded_star_d(x, y, r, r * 0.45, tips=tips if i % 2 else 4), light if i % 2 else main,
                              width=1.6))
    return group(parts)


def butterfly_frame(doc, k):
    return creatures.butterfly(doc, [1.0, 0.55, 0.2, 0.55][k])


def rabbit_frame(doc, k):
    return creatures.rabbit(doc, stride=[-1, 0, 1, 0][k], hop=[0, 4, 6, 3][k])


def smoke_frame(doc, k):
    return creatures.smoke(doc, fade=[1.0, 0.8, 0.55, 0.3][k], lift=[0, 4, 8, 12][k])


def snake_bite_frame(doc, k):
    return creatures.snake_head(doc, mouth=[1.0, 0.1, 1.0][k])


def spider_attack_frame(doc, k):
    return creatures.spider(doc, legs_up=[0.0, 1.0, 0.5][k], fangs=k > 0)


def monster_angry_frame(doc, k):
    return creatures.monster(doc, anger=[1.0, 0.4][k])


def butterfly_count():
    return 4


_ = (math,)
