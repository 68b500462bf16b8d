"""Shared shape helpers: outlined blobs with a soft gradient and a shine, stars, arrows."""

import math

from palette import INK, WHITE
from svg import circle, ellipse, group, num, path, polar, poly_d, rect


def shine_ellipse(cx, cy, rx, ry, opacity=0.55, angle=-25):
    """The little highlight that makes round things look glossy."""
    return ellipse(cx, cy, rx, ry, fill=WHITE, opacity=opacity,
                   transform=f"rotate({num(angle)} {num(cx)} {num(cy)})")


def ball(doc, cx, cy, r, light, main, dark, stroke=INK, width=2.5, shine=True):
    fill = doc.radial([(0, light), (0.55, main), (1, dark)], cx=0.4, cy=0.35, r=0.7)
    parts = [circle(cx, cy, r, fill=fill, stroke=stroke, stroke_width=width)]
    if shine:
        parts.append(shine_ellipse(cx - r * 0.35, cy - r * 0.45, r * 0.38, r * 0.2))
    return group(parts)


def rounded_box(doc, x, y, w, h, rx, top, bottom, stroke=INK, width=2.5, shine=True):
    fill = doc.linear([(0, top), (1, bottom)])
    parts = [rect(x, y, w, h, rx, fill=fill, stroke=stroke, stroke_width=width)]
    if shine:
        parts.append(rect(x + w * 0.12, y + h * 0.07, w * 0.76, h * 0.16, h * 0.08,
                          fill=WHITE, opacity=0.35))
    return group(parts)


def star_points(cx, cy, outer, inner, tips=5, start=-90):
    pts = []
    for i in range(tips * 2):
        r = outer if i % 2 == 0 else inner
        pts.append(polar(cx, cy, r, start + i * 180 / tips))
    return pts


def star_d(cx, cy, outer, inner, tips=5, start=-90):
    return poly_d(star_points(cx, cy, outer, inner, tips, start))


def rounded_star_d(cx, cy, outer, inner, tips=5, start=-90):
    """A star whose tips are softened with curves, for the friendly look."""
    pts = star_points(cx, cy, outer, inner, tips, start)
    n = len(pts)
    d = []
    for i in range(n):
        p = pts[i]
        nxt = pts[(i + 1) % n]
        mid = ((p[0] + nxt[0]) / 2, (p[1] + nxt[1]) / 2)
        if i == 0:
            prev = pts[-1]
            first = ((prev[0] + p[0]) / 2, (prev[1] + p[1]) / 2)
            d.append(f"M{num(first[0])} {num(first[1])}")
        d.append(f"Q{num(p[0])} {num(p[1])} {num(mid[0])} {num(mid[1])}")
    return "".join(d) + "Z"


def heart_d(cx, cy, s):
    """A heart about 2s wide, centred on (cx, cy)."""
    def p(x, y):
        return f"{num(cx + x * s)} {num(cy + y * s)}"
    return (f"M{p(0, 0.95)}C{p(-0.2, 0.75)} {p(-1, 0.25)} {p(-1, -0.3)}"
            f"C{p(-1, -0.85)} {p(-0.35, -1.05)} {p(0, -0.55)}"
            f"C{p(0.35, -1.05)} {p(1, -0.85)} {p(1, -0.3)}"
            f"C{p(1, 0.25)} {p(0.2, 0.75)} {p(0, 0.95)}Z")


def diamond_d(cx, cy, w, h):
    return poly_d([(cx, cy - h), (cx + w, cy - h * 0.3), (cx, cy + h), (cx - w, cy - h * 0.3)])


def arrow_up_d(cx, cy, w, h):
    """A chunky arrow pointing up, w wide and h tall, centred."""
    top, bottom = cy - h / 2, cy + h / 2
    head = h * 0.5
    shaft = w * 0.42
    return poly_d([(cx, top), (cx + w / 2, top + head), (cx + shaft / 2, top + head),
                   (cx + shaft / 2, bottom), (cx - shaft / 2, bottom),
                   (cx - shaft / 2, top + head), (cx - w / 2, top + head)])


def outlined(shape_d, fill, stroke=INK, width=2.5, **extra):
    return path(shape_d, fill=fill, stroke=stroke, stroke_width=width, stroke_linejoin="round",
                **extra)


def stroke_twice(d, colour, width, outline=INK, rim=2.0, cap="round"):
    """A line drawn fat in ink and again thinner in colour: an outlined stroke."""
    return group([
        path(d, fill="none", stroke=outline, stroke_width=width + 2 * rim,
             stroke_linecap=cap, stroke_linejoin="round"),
        path(d, fill="none", stroke=colour, stroke_width=width,
             stroke_linecap=cap, stroke_linejoin="round"),
    ])


def ring_of(count, cx, cy, r, make, start=-90):
    return [make(*polar(cx, cy, r, start + i * 360 / count), start + i * 360 / count)
            for i in range(count)]


def burst_d(cx, cy, outer, inner, spikes, start=-90, wobble=None):
    pts = []
    for i in range(spikes * 2):
        r = outer if i % 2 == 0 else inner
        if wobble:
            r *= wobble[i % len(wobble)]
        pts.append(polar(cx, cy, r, start + i * 180 / spikes))
    return poly_d(pts)


def cloud_d(cx, cy, w, h):
    """A puffy cloud shape, w by h, centred."""
    x0, y0 = cx - w / 2, cy + h / 2
    def p(x, y):
        return f"{num(x0 + x * w)} {num(y0 - y * h)}"
    return (f"M{p(0.08, 0)}C{p(-0.06, 0)} {p(-0.04, 0.5)} {p(0.14, 0.48)}"
            f"C{p(0.12, 0.9)} {p(0.42, 1.02)} {p(0.5, 0.72)}"
            f"C{p(0.6, 1.05)} {p(0.92, 0.95)} {p(0.86, 0.5)}"
            f"C{p(1.05, 0.5)} {p(1.06, 0)} {p(0.92, 0)}Z")


def angle_of(a, b):
    return math.degrees(math.atan2(b[1] - a[1], b[0] - a[0]))
