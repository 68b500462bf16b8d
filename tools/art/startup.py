"""The startup scene: its backdrop, the game's logo that slides down into place, and the
no-connection notice shown while the check-in with the backend fails."""

import math

import dice
import placement
from glyphs import word, word_width
from palette import GOLD, GOLD_DARK, GOLD_LIGHT, INK, ORANGE, RED, SEATS, WHITE
from scenery import bush, cloud, tree, tuft
from shapes import outlined, rounded_star_d, shine_ellipse, stroke_twice
from svg import catmull_samples, circle, ellipse, group, num, path, rect, rotate, smooth_d, translate

BACKGROUND = (720, 1280)
LOGO = (620, 380)
NOTICE = (560, 240)

# Where the logo rests on the backdrop (pixels from the top): 2.17 scene units above the
# middle, so the winding path below never runs behind it.
LOGO_REST_Y = BACKGROUND[1] / 2 - 217
# The winding race track the backdrop shows below the logo, top to bottom.
TRACK = [(560, 700), (420, 760), (220, 740), (140, 860), (260, 960), (470, 940),
         (600, 1040), (520, 1160), (300, 1190), (120, 1250)]


def background(doc):
    w, h = BACKGROUND
    # In picture coordinates: SDL2_image's reader draws a box-relative gradient on a shape
    # at the picture's corner in its last colour only.
    sky = doc.linear([(0, "#6fd0ff"), (0.45, "#bdeeff"), (0.62, "#dff7ff"), (0.63, "#9be86a"),
                      (1, "#4cbf46")], y2=h, user=True)
    parts = [rect(0, 0, w, h, fill=sky)]
    sun = doc.radial([(0, "#fff8c0"), (0.5, "#ffe680", 0.6), (1, "#ffe680", 0)], cx=600, cy=120, r=150,
                     user=True)
    parts.append(circle(600, 120, 150, fill=sun))
    for x, y, cw in ((110, 150, 150), (520, 300, 120), (250, 520, 170), (640, 620, 110)):
        parts.append(cloud(x, y, cw, cw * 0.42))
    parts.append(path(f"M0 {num(h * 0.63)}C180 {num(h * 0.58)} 420 {num(h * 0.6)} 720 {num(h * 0.56)}"
                      f"V{num(h)}H0Z", fill="#7ad85a", opacity=0.6))
    parts += _track(doc)
    keep = [(x, y) for x, y in _track_points()]
    for x, y, k in placement.scatter(31, 70, keep, 30, (0, 830, w, h)):
        parts.append(tuft(x, y, 5 + 3 * k, "#2f9a3a" if k > 0.4 else "#aef07a"))
    for x, y, k in placement.scatter(32, 6, keep, 70, (20, 860, w - 20, h - 20)):
        parts.append(bush(doc, x, y, 22 + 8 * k, berries=RED if k > 0.6 else None))
    for x, y in ((50, 820), (680, 850), (40, 1150)):
        parts.append(tree(doc, x, y, 40))
    parts += _tumbling_dice(doc)
    return group(parts)


def _track_points(step=46):
    """Square centres spaced evenly along the track."""
    samples = catmull_samples(TRACK)
    out, left = [samples[0]], 0.0
    for (x0, y0), (x1, y1) in zip(samples, samples[1:]):
        left += math.hypot(x1 - x0, y1 - y0)
        if left >= step:
            out.append((x1, y1))
            left = 0.0
    return out


def _track(doc):
    d = smooth_d(TRACK)
    parts = [path(d, fill="none", stroke=INK, stroke_width=44, stroke_linecap="round", opacity=0.25,
                  transform="translate(0 5)"),
             stroke_twice(d, "#fbe2a8", 36, outline="#c89050", rim=3)]
    for i, (x, y) in enumerate(_track_points()):
        colour = SEATS[i % len(SEATS)][0] if i % 5 == 0 else WHITE
        parts.append(circle(x, y, 9, fill=colour, stroke=INK, stroke_width=2, opacity=0.9))
    return parts


def _tumbling_dice(doc):
    parts = []
    for x, y, angle, s, value in ((590, 820, 18, 0.8, 6), (130, 1040, -22, 0.7, 3), (620, 1200, 8, 0.65, 5)):
        parts.append(ellipse(x + 4, y + 34 * s, 36 * s, 9 * s, fill=INK, opacity=0.2))
        parts.append(group(dice.die(doc, 0, value),
                           transform=f"{translate(x, y)} {rotate(angle)} scale({num(s)}) translate(-45 -45)"))
    return parts


def logo(doc):
    """DICE over RACE on a golden plate, a die tumbling in from each side."""
    w, h = LOGO
    cx = w / 2
    glow = doc.radial([(0, GOLD_LIGHT, 0.85), (1, GOLD_LIGHT, 0)])
    plate = doc.linear([(0, "#6a9cff"), (1, "#2446c0")], y1=92, y2=306, user=True)
    parts = [ellipse(cx, h / 2, cx, h / 2, fill=glow),
             rect(58, 92, w - 116, 214, 60, fill=INK, opacity=0.3, transform="translate(0 10)"),
             rect(58, 92, w - 116, 214, 60, fill=plate, stroke=INK, stroke_width=6),
             rect(80, 106, w - 160, 40, 20, fill=WHITE, opacity=0.18)]
    parts.append(word("DICE", cx, 160, 88, colour=GOLD_LIGHT, weight=17, rim=5, shade=GOLD_DARK))
    parts.append(word("RACE", cx, 262, 80, colour=WHITE, weight=16, rim=5, shade="#9ac0ff"))
    parts += _speed_lines(cx + word_width("RACE", 80) / 2 + 10, 262)
    for x, y, angle, value, set_index in ((70, 90, -18, 5, 0), (w - 70, 300, 14, 6, 3)):
        parts.append(group(dice.die(doc, set_index, value),
                           transform=f"{translate(x, y)} {rotate(angle)} scale(1.15) translate(-45 -45)"))
    for x, y, r in ((170, 40, 16), (470, 52, 12), (560, 170, 10), (40, 230, 11), (300, 350, 13)):
        parts.append(outlined(rounded_star_d(x, y, r, r * 0.45), GOLD_LIGHT if r > 12 else WHITE, width=2.6))
    parts.append(shine_ellipse(130, 126, 24, 9, opacity=0.45))
    return group(parts)


def _speed_lines(x, y):
    return [stroke_twice(f"M{num(x)} {num(y + dy)}h{num(length)}", WHITE, 6, rim=2.2)
            for dy, length in ((-18, 22), (0, 34), (18, 18))]


def notice(doc):
    """No connection: an unplugged cable on a cloud-grey card, waiting."""
    w, h = NOTICE
    card = doc.linear([(0, "#fff8ee"), (1, "#ffe2c0")], y1=8, y2=h - 16, user=True)
    parts = [rect(10, 16, w - 16, h - 24, 40, fill=INK, opacity=0.3),
             rect(6, 8, w - 16, h - 24, 40, fill=card, stroke=INK, stroke_width=5)]
    # The lower strip of the card stays clear for the line that counts the tries.
    parts += _unplugged(120, 96)
    parts.append(word("NO", 360, 62, 50, colour=RED, weight=10, rim=4))
    parts.append(word("CONNECTION", 360, 134, 34, colour=ORANGE, weight=7, rim=3, shade=GOLD_DARK))
    return group(parts)


def _unplugged(cx, cy):
    plug = [rect(cx - 62, cy - 22, 44, 44, 10, fill="#9aa0b4", stroke=INK, stroke_width=4),
            path(f"M{num(cx - 18)} {num(cy - 10)}h16M{num(cx - 18)} {num(cy + 10)}h16", stroke=INK,
                 stroke_width=6, stroke_linecap="round"),
            path(f"M{num(cx - 62)} {num(cy)}C{num(cx - 100)} {num(cy)} {num(cx - 90)} {num(cy + 70)} {num(cx - 60)} {num(cy + 80)}",
                 fill="none", stroke=INK, stroke_width=8, stroke_linecap="round")]
    socket = [rect(cx + 14, cy - 28, 52, 56, 12, fill=GOLD, stroke=INK, stroke_width=4),
              circle(cx + 40, cy - 10, 4.5, fill=INK), circle(cx + 40, cy + 10, 4.5, fill=INK),
              path(f"M{num(cx + 66)} {num(cy)}C{num(cx + 96)} {num(cy)} {num(cx + 86)} {num(cy - 60)} {num(cx + 60)} {num(cy - 76)}",
                   fill="none", stroke=INK, stroke_width=8, stroke_linecap="round")]
    sparks = [path(f"M{num(cx - 4)} {num(cy - 40)}l4 12M{num(cx + 2)} {num(cy + 30)}l-4 12", stroke=GOLD,
                   stroke_width=5, stroke_linecap="round")]
    return plug + socket + sparks + [shine_ellipse(cx + 28, cy - 20, 8, 3, opacity=0.6)]
