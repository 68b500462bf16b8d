"""Small scenery pieces the landscapes scatter: trees, bushes, rocks, tufts, pines, clouds."""

from palette import INK, WHITE
from shapes import cloud_d, outlined, shine_ellipse
from svg import circle, ellipse, group, num, path, polygon


def tree(doc, x, y, r, leaf="#4cc34a", dark="#23863a", light="#9bea6a"):
    fill = doc.radial([(0, light), (0.6, leaf), (1, dark)], cx=0.4, cy=0.35, r=0.75)
    blobs = [(x, y - r * 0.2, r), (x - r * 0.65, y + r * 0.2, r * 0.7), (x + r * 0.65, y + r * 0.25, r * 0.72)]
    return group([
        ellipse(x + 4, y + r * 0.95, r * 1.2, r * 0.35, fill=INK, opacity=0.2),
        path(f"M{num(x - r * 0.15)} {num(y + r * 0.5)}L{num(x - r * 0.2)} {num(y + r * 1.05)}"
             f"H{num(x + r * 0.2)}L{num(x + r * 0.15)} {num(y + r * 0.5)}Z", fill="#9a5a2a",
             stroke=INK, stroke_width=2.4),
        group([circle(bx, by, br, fill=INK) for bx, by, br in blobs],
              transform="translate(0 0)"),
        group([circle(bx, by, br - 2.6, fill=fill) for bx, by, br in blobs]),
        shine_ellipse(x - r * 0.35, y - r * 0.65, r * 0.35, r * 0.16, opacity=0.4),
    ])


def bush(doc, x, y, r, leaf="#5fd14a", dark="#2c9a3a", berries=None):
    fill = doc.radial([(0, "#b4f07a"), (0.6, leaf), (1, dark)], cx=0.4, cy=0.3, r=0.8)
    blobs = [(x - r * 0.55, y, r * 0.6), (x, y - r * 0.25, r * 0.7), (x + r * 0.55, y, r * 0.6)]
    parts = [ellipse(x + 3, y + r * 0.5, r * 1.2, r * 0.3, fill=INK, opacity=0.2),
             group([circle(bx, by, br, fill=INK) for bx, by, br in blobs]),
             group([circle(bx, by, br - 2.4, fill=fill) for bx, by, br in blobs])]
    if berries:
        parts += [circle(x + dx * r, y + dy * r, r * 0.1, fill=berries, stroke=INK, stroke_width=1.2)
                  for dx, dy in ((-0.5, -0.1), (0.1, -0.45), (0.45, 0.05), (-0.1, 0.15))]
    return group(parts)


def tuft(x, y, s, colour="#2f9a3a"):
    d = (f"M{num(x - s)} {num(y)}Q{num(x - s * 0.8)} {num(y - s)} {num(x - s * 1.1)} {num(y - s * 1.5)}"
         f"M{num(x)} {num(y)}Q{num(x)} {num(y - s)} {num(x + s * 0.1)} {num(y - s * 1.9)}"
         f"M{num(x + s)} {num(y)}Q{num(x + s * 0.8)} {num(y - s)} {num(x + s * 1.2)} {num(y - s * 1.4)}")
    return path(d, fill="none", stroke=colour, stroke_width=max(1.6, s * 0.35), stroke_linecap="round")


def little_flower(x, y, s, colour):
    petals = [circle(x + dx * s, y + dy * s, s * 0.7, fill=colour, stroke=INK, stroke_width=1.1)
              for dx, dy in ((0, -1), (0.95, -0.3), (0.6, 0.8), (-0.6, 0.8), (-0.95, -0.3))]
    return group(petals + [circle(x, y, s * 0.55, fill="#ffd84a", stroke=INK, stroke_width=1)])


def rock(doc, x, y, r, top="#8a7e90", bottom="#4e4658", seed=0.5):
    fill = doc.linear([(0, top), (1, bottom)])
    k = 0.8 + 0.4 * seed
    pts = [(x - r, y + r * 0.45), (x - r * 0.8 * k, y - r * 0.3), (x - r * 0.2, y - r * 0.75 * k),
           (x + r * 0.55, y - r * 0.55), (x + r, y + r * 0.05 * k), (x + r * 0.85, y + r * 0.5)]
    return group([ellipse(x + 3, y + r * 0.55, r * 1.05, r * 0.25, fill=INK, opacity=0.25),
                  polygon(pts, fill=fill, stroke=INK, stroke_width=2.4, stroke_linejoin="round"),
                  path(f"M{num(x - r * 0.55)} {num(y - r * 0.25)}L{num(x - r * 0.15)} {num(y - r * 0.55)}",
                       stroke=WHITE, stroke_width=2, opacity=0.35, stroke_linecap="round")])


def pine(doc, x, y, h, snow=True, green="#2f9a6a", dark="#17604a"):
    fill = doc.linear([(0, green), (1, dark)], x2=1, y2=0)
    w = h * 0.42
    tiers = []
    for i in range(3):
        top = y - h + i * h * 0.26
        bottom = top + h * 0.42
        half = w * (0.55 + i * 0.25)
        tiers.append(polygon([(x, top), (x + half, bottom), (x - half, bottom)], fill=fill,
                             stroke=INK, stroke_width=2.2, stroke_linejoin="round"))
        if snow:
            tiers.append(path(f"M{num(x - half * 0.5)} {num(top + h * 0.21)}L{num(x)} {num(top)}"
                              f"L{num(x + half * 0.5)} {num(top + h * 0.21)}Q{num(x)} {num(top + h * 0.15)} "
                              f"{num(x - half * 0.5)} {num(top + h * 0.21)}Z", fill=WHITE))
    return group([ellipse(x + 3, y + h * 0.2, w * 0.9, h * 0.07, fill=INK, opacity=0.2),
                  path(f"M{num(x - 3)} {num(y - 4)}V{num(y + h * 0.18)}H{num(x + 3)}V{num(y - 4)}Z",
                       fill="#8a5a30", stroke=INK, stroke_width=2)] + tiers)


def cloud(x, y, w, h, opacity=0.95, colour=WHITE):
    return group([path(cloud_d(x + 4, y + 5, w, h), fill=INK, opacity=0.12),
                  outlined(cloud_d(x, y, w, h), colour, width=2.6, opacity=opacity)])
