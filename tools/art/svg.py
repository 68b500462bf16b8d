"""A tiny SVG writer limited to what the game's SVG reader (nanosvg) understands.

Drawing functions take the document they draw into, so gradients land in that document's
<defs> with ids unique to it; the same drawing can then be placed inside a bigger picture
(the board previews do that) without id clashes.
"""

import math


def num(v):
    """Short, stable number text: rounding keeps regenerated files byte-identical."""
    if isinstance(v, str):
        return v
    r = round(float(v), 2)
    if r == 0:
        r = 0.0
    text = f"{r:.2f}".rstrip("0").rstrip(".")
    return "0" if text in ("", "-0") else text


def attrs(values):
    parts = []
    for key, value in values.items():
        if value is None:
            continue
        name = key.rstrip("_").replace("_", "-")
        parts.append(f'{name}="{num(value)}"')
    return (" " + " ".join(parts)) if parts else ""


def el(tag, **values):
    return f"<{tag}{attrs(values)}/>"


def group(children, transform=None, **values):
    if isinstance(children, str):
        children = [children]
    inner = "".join(c for c in children if c)
    return f"<g{attrs(dict(transform=transform, **values))}>{inner}</g>"


def path(d, **values):
    return el("path", d=d, **values)


def circle(cx, cy, r, **values):
    return el("circle", cx=cx, cy=cy, r=r, **values)


def ellipse(cx, cy, rx, ry, **values):
    return el("ellipse", cx=cx, cy=cy, rx=rx, ry=ry, **values)


def rect(x, y, w, h, rx=0, **values):
    return el("rect", x=x, y=y, width=w, height=h, rx=rx if rx else None, **values)


def line(x1, y1, x2, y2, **values):
    return el("line", x1=x1, y1=y1, x2=x2, y2=y2, **values)


def poly_d(points, closed=True):
    if not points:
        return ""
    head = f"M{num(points[0][0])} {num(points[0][1])}"
    rest = "".join(f"L{num(x)} {num(y)}" for x, y in points[1:])
    return head + rest + ("Z" if closed else "")


def polygon(points, **values):
    return path(poly_d(points, True), **values)


def polyline(points, **values):
    return path(poly_d(points, False), fill="none", **values)


def translate(x, y):
    return f"translate({num(x)} {num(y)})"


def rotate(deg, cx=0, cy=0):
    return f"rotate({num(deg)} {num(cx)} {num(cy)})"


def scale(sx, sy=None):
    return f"scale({num(sx)} {num(sx if sy is None else sy)})"


class Doc:
    def __init__(self, width, height):
        self.width = width
        self.height = height
        self._defs = []
        self._known = {}
        self.body = []

    def add(self, *elements):
        for e in elements:
            if isinstance(e, (list, tuple)):
                self.add(*e)
            elif e:
                self.body.append(e)

    def _define(self, key, make):
        if key not in self._known:
            ident = f"g{len(self._known)}"
            self._known[key] = ident
            self._defs.append(make(ident))
        return f"url(#{self._known[key]})"

    @staticmethod
    def _stops(stops):
        out = []
        for stop in stops:
            offset, colour = stop[0], stop[1]
            opacity = stop[2] if len(stop) > 2 else None
            out.append(el("stop", offset=offset, stop_color=colour, stop_opacity=opacity))
        return "".join(out)

    def linear(self, stops, x1=0, y1=0, x2=0, y2=1, user=False):
        """A linear gradient; by default across the shape's box, top to bottom."""
        stops = tuple(tuple(s) for s in stops)
        key = ("L", stops, x1, y1, x2, y2, user)
        units = "userSpaceOnUse" if user else None
        return self._define(key, lambda i: (
            f'<linearGradient id="{i}"{attrs(dict(x1=x1, y1=y1, x2=x2, y2=y2, gradientUnits=units))}>'
            f"{self._stops(stops)}</linearGradient>"))

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, user=False):
        stops = tuple(tuple(s) for s in stops)
        key = ("R", stops, cx, cy, r, fx, fy, user)
        units = "userSpaceOnUse" if user else None
        return self._define(key, lambda i: (
            f'<radialGradient id="{i}"{attrs(dict(cx=cx, cy=cy, r=r, fx=fx, fy=fy, gradientUnits=units))}>'
            f"{self._stops(stops)}</radialGradient>"))

    def text(self):
        defs = f"<defs>{''.join(self._defs)}</defs>" if self._defs else ""
        w, h = num(self.width), num(self.height)
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
                f'viewBox="0 0 {w} {h}">{defs}{"".join(self.body)}</svg>\n')


def smooth_d(points, closed=False, tension=1.0):
    """A Catmull-Rom curve through the points, as cubic Bezier path data."""
    if len(points) < 2:
        return ""
    pts = list(points)
    n = len(pts)
    d = [f"M{num(pts[0][0])} {num(pts[0][1])}"]
    count = n if closed else n - 1
    for i in range(count):
        p0 = pts[(i - 1) % n] if closed else pts[max(i - 1, 0)]
        p1 = pts[i % n]
        p2 = pts[(i + 1) % n]
        p3 = pts[(i + 2) % n] if closed else pts[min(i + 2, n - 1)]
        c1 = (p1[0] + (p2[0] - p0[0]) * tension / 6, p1[1] + (p2[1] - p0[1]) * tension / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) * tension / 6, p2[1] - (p3[1] - p1[1]) * tension / 6)
        d.append(f"C{num(c1[0])} {num(c1[1])} {num(c2[0])} {num(c2[1])} {num(p2[0])} {num(p2[1])}")
    if closed:
        d.append("Z")
    return "".join(d)


def catmull_samples(points, per_segment=12):
    """Points along the same Catmull-Rom curve, for shapes built around it (snake bodies)."""
    pts = list(points)
    n = len(pts)
    out = []
    for i in range(n - 1):
        p0, p1, p2, p3 = pts[max(i - 1, 0)], pts[i], pts[i + 1], pts[min(i + 2, n - 1)]
        for s in range(per_segment):
            t = s / per_segment
            t2, t3 = t * t, t * t * t
            out.append(tuple(
                0.5 * (2 * p1[k] + (-p0[k] + p2[k]) * t + (2 * p0[k] - 5 * p1[k] + 4 * p2[k] - p3[k]) * t2
                       + (-p0[k] + 3 * p1[k] - 3 * p2[k] + p3[k]) * t3) for k in (0, 1)))
    out.append(tuple(pts[-1]))
    return out


def polar(cx, cy, r, deg):
    a = math.radians(deg)
    return (cx + r * math.cos(a), cy + r * math.sin(a))
