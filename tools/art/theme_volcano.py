"""Map 1: volcanic ground with lava cracks and pools, dark rocks, smoke, a volcano and bats."""

import creatures
import placement
from boarddata import HEIGHT, WIDTH
from palette import GOLD_LIGHT, INK
from scenery import rock
from svg import ellipse, group, num, path, rect, scale, translate

TRACK = {"width": 24, "edge": "#6a5560", "band": "#a89098", "dash": "#ffcf7a"}


def landscape(doc, board, keep_out):
    ground = doc.linear([(0, "#5a2a32"), (0.5, "#7a3a30"), (1, "#4a2228")])
    parts = [rect(0, 0, WIDTH, HEIGHT, fill=ground)]
    parts.append(volcano(doc))
    for x, y, k in placement.scatter(21, 24, [], 0, (0, 0, WIDTH, HEIGHT)):
        parts.append(ellipse(x, y, 80 + 70 * k, 40 + 30 * k, fill="#ff7a3a" if k > 0.6 else "#2a1418",
                             opacity=0.18))
    for i, (x, y, k) in enumerate(placement.scatter(22, 16, keep_out, 45, (0, 160, WIDTH, HEIGHT))):
        parts.append(crack(x, y, 40 + 40 * k, i))
    for x, y, k in placement.scatter(23, 5, keep_out, 80, (60, 200, WIDTH - 60, HEIGHT - 80)):
        parts.append(group(creatures.lava(doc, 0.8), transform=f"{translate(x, y)} {scale(0.55 + 0.2 * k)}"))
    for x, y, k in placement.scatter(24, 34, keep_out, 40, (0, 140, WIDTH, HEIGHT)):
        parts.append(rock(doc, x, y, 14 + 14 * k, seed=k))
    for x, y, k in placement.scatter(25, 4, keep_out, 50, (60, 60, WIDTH - 60, HEIGHT - 60)):
        parts.append(group(creatures.smoke(doc, 0.55), transform=f"{translate(x, y)} {scale(0.6 + 0.3 * k)}"))
    for x, y, k in placement.scatter(26, 3, keep_out, 40, (60, 60, WIDTH - 60, HEIGHT - 60)):
        parts.append(group(creatures.bat(doc, k - 0.5), transform=f"{translate(x, y)} {scale(0.8)}"))
    return parts


def volcano(doc):
    cone = doc.linear([(0, "#6a4450"), (1, "#2e1a22")])
    flow = doc.linear([(0, GOLD_LIGHT), (0.5, "#ff8a1a"), (1, "#d8241a")])
    return group([
        path(f"M-20 190L300 40Q460 -10 620 40L940 190Z", fill=cone, stroke=INK, stroke_width=3),
        path("M380 24Q460 6 540 24L520 46Q460 34 400 46Z", fill=flow, stroke=INK, stroke_width=2.4),
        path("M420 40Q400 90 430 130Q450 170 420 190H470Q480 150 462 110Q450 70 470 40Z",
             fill=flow, stroke=INK, stroke_width=2.2),
        path("M500 40Q540 80 560 120Q580 160 610 190H650Q610 150 590 110Q560 70 520 38Z",
             fill=flow, stroke=INK, stroke_width=2.2),
        ellipse(460, 10, 110, 30, fill="#ff7a2a", opacity=0.35),
    ])


def crack(x, y, length, i):
    d = (f"M{num(x - length / 2)} {num(y)}L{num(x - length / 6)} {num(y - 6 + (i % 3) * 4)}"
         f"L{num(x + length / 8)} {num(y + 5)}L{num(x + length / 2)} {num(y - 3)}"
         f"M{num(x + length / 8)} {num(y + 5)}L{num(x + length / 5)} {num(y + 16)}")
    common = dict(fill="none", stroke_linecap="round", stroke_linejoin="round")
    return group([path(d, stroke="#ff6a1a", stroke_width=9, opacity=0.3, **common),
                  path(d, stroke=INK, stroke_width=5, **common),
                  path(d, stroke="#ffb02a", stroke_width=2.4, **common)])
