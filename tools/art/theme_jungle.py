"""Map 0: a sunny jungle meadow with trees, bushes, flowers, a pond, butterflies and birds."""

import creatures
import placement
from boarddata import HEIGHT, WIDTH
from palette import INK, PINK, WHITE
from scenery import bush, little_flower, tree, tuft
from svg import ellipse, group, num, path, rect, rotate, scale, translate

TRACK = {"width": 24, "edge": "#e0b070", "band": "#fbe2a8", "dash": WHITE}


def landscape(doc, board, keep_out):
    ground = doc.linear([(0, "#9be86a"), (0.5, "#6fd64e"), (1, "#4cbf46")])
    parts = [rect(0, 0, WIDTH, HEIGHT, fill=ground)]
    for x, y, k in placement.scatter(1, 26, [], 0, (0, 0, WIDTH, HEIGHT)):
        parts.append(ellipse(x, y, 90 + 80 * k, 50 + 40 * k, fill="#c6f58a" if k > 0.5 else "#3fae3e",
                             opacity=0.28))
    parts.append(pond(doc, keep_out))
    for x, y, k in placement.scatter(2, 140, keep_out, 26, (0, 0, WIDTH, HEIGHT)):
        parts.append(tuft(x, y, 5 + 3 * k, "#2f9a3a" if k > 0.3 else "#aef07a"))
    for x, y, k in placement.scatter(3, 60, keep_out, 28, (0, 0, WIDTH, HEIGHT)):
        parts.append(little_flower(x, y, 4 + 2 * k, [PINK, WHITE, "#ffd84a", "#ff7a5a", "#b07cff"][int(k * 5)]))
    for x, y, k in placement.scatter(4, 22, keep_out, 56, (0, 0, WIDTH, HEIGHT)):
        parts.append(bush(doc, x, y, 22 + 10 * k, berries="#ff4d5a" if k > 0.6 else None))
    edge = [(x, y, k) for x, y, k in placement.scatter(5, 40, keep_out, 80, (0, 0, WIDTH, HEIGHT))
            if x < 150 or x > WIDTH - 150 or y < 130 or y > HEIGHT - 110]
    for x, y, k in sorted(edge, key=lambda s: s[1]):
        parts.append(tree(doc, x, y, 34 + 16 * k))
    for i, (x, y, k) in enumerate(placement.scatter(6, 6, keep_out, 40, (40, 40, WIDTH - 40, HEIGHT - 40))):
        parts.append(group(creatures.butterfly(doc, 0.8, hue=i), transform=f"{translate(x, y)} {rotate(-20 + 40 * k)}"))
    for x, y, k in placement.scatter(7, 3, keep_out, 50, (60, 60, WIDTH - 60, HEIGHT * 0.5)):
        parts.append(group(creatures.bird(doc, 0, 0.5), transform=f"{translate(x, y)} {scale(0.8)}"))
    return parts


def pond(doc, keep_out):
    spots = placement.scatter(11, 1, keep_out, 95, (120, 200, WIDTH - 120, HEIGHT - 200))
    if not spots:
        return ""
    x, y, _ = spots[0]
    water = doc.radial([(0, "#bff4ff"), (0.7, "#4cc8f0"), (1, "#2a8ad0")], cx=0.4, cy=0.35)
    return group([
        ellipse(x, y, 70, 40, fill="#3a9a3a", stroke=INK, stroke_width=2.5),
        ellipse(x, y, 62, 33, fill=water),
        path(f"M{num(x - 30)} {num(y - 10)}Q{num(x - 10)} {num(y - 18)} {num(x + 10)} {num(y - 12)}",
             fill="none", stroke=WHITE, stroke_width=3, stroke_linecap="round", opacity=0.7),
        ellipse(x + 28, y + 10, 12, 7, fill="#5fd14a", stroke=INK, stroke_width=1.8),
        ellipse(x - 34, y + 6, 9, 5, fill="#5fd14a", stroke=INK, stroke_width=1.6),
    ])
