"""Animation frames for states.json: ice forming and melting, webs, sparkles, wings, hops."""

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
    fill = doc.linear([(0, "#f4fdff", 0.75), (0.5, ICE, 0.55), (1, ICE_DARK, 0.7)])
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
    """Bonus bursts (60 px): a ring and stars flying out; the swap (8) spins round arrows too."""
    main, light = EFFECT_COLOURS[effect_id]
    t = (k + 1) / SPARKLE_FRAMES
    parts = [circle(30, 30, 10 + 14 * t, fill=light, opacity=0.45 * (1 - t) + 0.1),
             circle(30, 30, 12 + 15 * t, fill="none", stroke=main, stroke_width=4 * (1 - t) + 1,
                    opacity=1 - 0.6 * t)]
    if effect_id == 8:
        turn = 90 * k
        for a in (0, 180):
            x1, y1 = polar(30, 30, 18, turn + a)
            x2, y2 = polar(30, 30, 18, turn + a + 120)
            arc = f"M{num(x1)} {num(y1)}A18 18 0 0 1 {num(x2)} {num(y2)}"
            parts.append(path(arc, fill="none", stroke=INK, stroke_width=8, stroke_linecap="round"))
            parts.append(path(arc, fill="none", stroke=main, stroke_width=4.5, stroke_linecap="round"))
            tip = polar(30, 30, 18, turn + a + 138)
            back1 = polar(30, 30, 12, turn + a + 116)
            back2 = polar(30, 30, 24, turn + a + 116)
            parts.append(outlined(f"M{num(tip[0])} {num(tip[1])}L{num(back1[0])} {num(back1[1])}L{num(back2[0])} {num(back2[1])}Z",
                                  main, width=2))
    for i in range(6):
        ang = i * 60 + k * 15 + effect_id * 7
        x, y = polar(30, 30, 9 + 17 * t, ang)
        r = (8.5 if i % 2 == 0 else 6) * (1.1 - 0.45 * t)
        parts.append(outlined(rounded_star_d(x, y, r, r * 0.45), main if i % 2 == 0 else WHITE, width=1.8))
    return group(parts)


def butterfly_frame(doc, k):
    return creatures.butterfly(doc, [1.0, 0.55, 0.2, 0.55][k])


def rabbit_frame(doc, k):
    return creatures.rabbit(doc, stride=[-1, 0, 1, 0][k], hop=[0, 4, 6, 3][k])


def smoke_frame(doc, k):
    return creatures.smoke(doc, fade=[1.0, 0.75, 0.5, 0.25][k], lift=[0, 1, 2, 3][k])


def snake_bite_frame(doc, k):
    return creatures.snake_head(doc, mouth=[1.0, 0.1, 1.0][k])


def spider_attack_frame(doc, k):
    return creatures.spider(doc, legs_up=[0.0, 1.0, 0.5][k], fangs=k > 0)


def monster_angry_frame(doc, k):
    return creatures.monster(doc, anger=[1.0, 0.4][k])


def butterfly_count():
    return 4
