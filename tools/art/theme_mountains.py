"""Map 2: a cool mountain valley: sky and sun, snow-capped ranges, pines, clouds and birds."""

import creatures
import placement
from boarddata import HEIGHT, WIDTH
from palette import GOLD, GOLD_LIGHT, INK, WHITE
from scenery import cloud, pine, rock
from svg import circle, group, num, path, rect, scale, translate

TRACK = {"width": 24, "edge": "#8ab4d8", "band": "#f4fbff", "dash": "#7ab8e8"}


def landscape(doc, board, keep_out):
    sky = doc.linear([(0, "#6cc6ff"), (0.45, "#a8e2ff"), (1, "#dff6ff")])
    parts = [rect(0, 0, WIDTH, HEIGHT, fill=sky)]
    parts.append(group([circle(780, 90, 70, fill=GOLD_LIGHT, opacity=0.35),
                        circle(780, 90, 48, fill=GOLD, stroke=INK, stroke_width=3)]))
    bands = [(150, "#7a9fd8", "#4a6aa8", 1), (420, "#8ab0e0", "#5a7ab8", 2),
             (720, "#9cc0ea", "#6a8cc6", 3), (1020, "#b0d0f0", "#7a9cd0", 4)]
    for base, top, bottom, seed in bands:
        parts.append(range_band(doc, base, top, bottom, seed))
        parts.append(snow_field(doc, base + 230))
    for x, y, k in placement.scatter(31, 8, keep_out, 70, (0, 0, WIDTH, HEIGHT)):
        parts.append(cloud(x, y, 110 + 60 * k, 40 + 20 * k, opacity=0.9))
    for x, y, k in sorted(placement.scatter(32, 44, keep_out, 40, (0, 200, WIDTH, HEIGHT)), key=lambda s: s[1]):
        parts.append(pine(doc, x, y, 44 + 26 * k))
    for x, y, k in placement.scatter(33, 14, keep_out, 32, (0, 200, WIDTH, HEIGHT)):
        parts.append(rock(doc, x, y, 10 + 8 * k, top="#b8c4d8", bottom="#6a7a98", seed=k))
    for x, y, k in placement.scatter(34, 4, keep_out, 50, (60, 60, WIDTH - 60, HEIGHT - 60)):
        parts.append(group(creatures.bird(doc, 2, k - 0.5), transform=f"{translate(x, y)} {scale(0.8)}"))
    return parts


def range_band(doc, base, top, bottom, seed):
    fill = doc.linear([(0, top), (1, bottom)])
    peaks = [((i * 170 + seed * 60) % 1100 - 90, 150 + ((i * 37 + seed * 53) % 90)) for i in range(7)]
    d = f"M-40 {num(base + 260)}"
    caps = []
    for x, h in sorted(peaks):
        d += f"L{num(x - 90)} {num(base + 120)}L{num(x)} {num(base + 120 - h)}L{num(x + 90)} {num(base + 120)}"
        tip = base + 120 - h
        caps.append(path(f"M{num(x - 32)} {num(tip + 54)}L{num(x)} {num(tip)}L{num(x + 32)} {num(tip + 54)}"
                         f"L{num(x + 14)} {num(tip + 44)}L{num(x + 2)} {num(tip + 58)}L{num(x - 12)} {num(tip + 44)}Z",
                         fill=WHITE, stroke=INK, stroke_width=2, stroke_linejoin="round"))
    d += f"L{num(WIDTH + 40)} {num(base + 260)}Z"
    return group([path(d, fill=fill, stroke=INK, stroke_width=2.6, stroke_linejoin="round")] + caps)


def snow_field(doc, y):
    fill = doc.linear([(0, WHITE), (1, "#d8ecfa")])
    return path(f"M-20 {num(y)}Q230 {num(y - 40)} 460 {num(y - 10)}T940 {num(y - 20)}V{num(y + 80)}H-20Z",
                fill=fill, stroke=INK, stroke_width=2, opacity=0.9)
