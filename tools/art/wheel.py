"""The daily prize wheel of the main menu: the wheel with its eight prize sectors, the pin
above it, the hub button, the spin buttons, the countdown plate, the coin counter's plate,
the dialog card and the flying coin. Canvas pictures, under Textures/menu/wheel/."""

from glyphs import word
from palette import (GOLD, GOLD_DARK, GOLD_LIGHT, GREEN, GREEN_DARK, INK, INK_SOFT,
                     ORANGE, PINK, PURPLE, PURPLE_DARK, RED, RED_DARK, SKY, TEAL, WHITE)
from shapes import rounded_box, shine_ellipse
from svg import circle, group, num, path, polar, rect, rotate
import ui

# Clockwise from the top; the scene's sectors pay the same, in the same order.
PRIZES = [50, 300, 100, 1000, 100, 200, 150, 500]
SECTOR_COLOURS = [(RED, RED_DARK), (SKY, "#2f8cd8"), (GOLD, GOLD_DARK), (PURPLE, PURPLE_DARK),
                  (GREEN, GREEN_DARK), (ORANGE, "#d86400"), (TEAL, "#14918c"), (PINK, "#d8508a")]

SIZES = {"wheel": (560, 560), "pin": (64, 88), "hub": (150, 150), "free": (320, 110),
         "paid": (320, 110), "timer": (340, 84), "plate": (220, 64), "dialog": (560, 360),
         "coin": (60, 60)}


def _screen_angle(clockwise_from_top):
    """The SVG angle (from +x, y down) of a direction given clockwise from the top."""
    return clockwise_from_top - 90


def _sector_d(cx, cy, r, start, end):
    x0, y0 = polar(cx, cy, r, _screen_angle(start))
    x1, y1 = polar(cx, cy, r, _screen_angle(end))
    return (f"M{num(cx)} {num(cy)}L{num(x0)} {num(y0)}"
            f"A{num(r)} {num(r)} 0 0 1 {num(x1)} {num(y1)}Z")


def wheel(doc):
    cx = cy = 280
    parts = [circle(cx + 6, cy + 10, 272, fill=INK, opacity=0.3),
             circle(cx, cy, 272, fill=doc.linear([(0, "#ffd866"), (1, GOLD_DARK)]),
                    stroke=INK, stroke_width=6)]
    for i, prize in enumerate(PRIZES):
        light, dark = SECTOR_COLOURS[i]
        fill = doc.radial([(0, WHITE), (0.35, light), (1, dark)], cx=280, cy=280, r=250, user=True)
        parts.append(path(_sector_d(cx, cy, 246, 45 * i, 45 * (i + 1)), fill=fill, stroke=INK,
                          stroke_width=3, stroke_linejoin="round"))
        middle = 45 * i + 22.5
        tx, ty = polar(cx, cy, 178, _screen_angle(middle))
        size = 34 if prize >= 1000 else 40
        parts.append(group(word(str(prize), tx, ty, size, colour=WHITE, weight=6.5, rim=3),
                           transform=rotate(middle, tx, ty)))
    for k in range(16):
        bx, by = polar(cx, cy, 259, _screen_angle(11.25 + 22.5 * k))
        colour = WHITE if k % 2 == 0 else GOLD_LIGHT
        parts.append(circle(bx, by, 6, fill=colour, stroke=INK, stroke_width=2))
    parts.append(circle(cx, cy, 60, fill=INK, opacity=0.25))
    return group(parts)


def pin(doc):
    fill = doc.linear([(0, "#ff8a8a"), (0.5, RED), (1, RED_DARK)], x1=0, y1=0, x2=1, y2=0)
    body = "M32 84C26 70 6 46 6 30A26 26 0 0 1 58 30C58 46 38 70 32 84Z"
    return group([path(body, fill=INK, opacity=0.3, transform="translate(3 3)"),
                  path(body, fill=fill, stroke=INK, stroke_width=4, stroke_linejoin="round"),
                  circle(32, 30, 10, fill=GOLD_LIGHT, stroke=INK, stroke_width=3),
                  shine_ellipse(22, 18, 8, 4)])


def hub(doc):
    fill = doc.radial([(0, GOLD_LIGHT), (0.6, GOLD), (1, GOLD_DARK)], cx=0.4, cy=0.35, r=0.7)
    return group([circle(78, 80, 70, fill=INK, opacity=0.3),
                  circle(75, 75, 70, fill=fill, stroke=INK, stroke_width=5),
                  circle(75, 75, 56, fill="none", stroke=WHITE, stroke_width=3, opacity=0.6),
                  word("SPIN", 75, 77, 34, colour=WHITE, weight=6, rim=3, shade=GOLD_DARK),
                  shine_ellipse(52, 38, 24, 10)])


def _wide_button(doc, top, bottom, children):
    return group([rect(6, 12, 308, 94, 40, fill=INK, opacity=0.3),
                  rounded_box(doc, 4, 4, 308, 94, 40, top, bottom, width=4)] + children)


def free(doc):
    return _wide_button(doc, "#b4ff8a", GREEN_DARK,
                        [word("FREE SPIN", 158, 52, 40, colour=WHITE, weight=7, rim=3.5)])


def paid(doc):
    return _wide_button(doc, GOLD_LIGHT, "#d86400",
                        [word("SPIN", 104, 52, 40, colour=WHITE, weight=7, rim=3.5),
                         ui.coin(doc, 184, 52, 22),
                         word("500", 250, 52, 38, colour=WHITE, weight=7, rim=3.5)])


def _dark_plate(doc, w, h):
    fill = doc.linear([(0, INK_SOFT), (1, INK)])
    return [rect(4, 6, w - 6, h - 8, (h - 8) / 2, fill=INK, opacity=0.3),
            rect(2, 2, w - 6, h - 8, (h - 8) / 2, fill=fill, stroke=GOLD, stroke_width=3)]


def timer(doc):
    parts = _dark_plate(doc, 340, 84)
    face = doc.radial([(0, WHITE), (1, "#d7dbe8")], cx=0.4, cy=0.35)
    parts += [circle(46, 39, 26, fill=face, stroke=INK, stroke_width=3),
              path("M46 24V39L56 46", fill="none", stroke=INK, stroke_width=4,
                   stroke_linecap="round", stroke_linejoin="round")]
    return group(parts)


def plate(doc):
    return group(_dark_plate(doc, 220, 64))


def dialog(doc):
    board = doc.linear([(0, "#fff8e8"), (1, "#ffe0b0")])
    parts = [rect(10, 16, 544, 338, 40, fill=INK, opacity=0.3),
             rect(4, 6, 544, 338, 40, fill=board, stroke=INK, stroke_width=5),
             rect(40, 40, 472, 8, 4, fill=GOLD, opacity=0.6)]
    return group(parts)


def coin(doc):
    return ui.coin(doc, 30, 30, 27)


DRAW = {"wheel": wheel, "pin": pin, "hub": hub, "free": free, "paid": paid, "timer": timer,
        "plate": plate, "dialog": dialog, "coin": coin}


def drawings():
    return {f"Textures/menu/wheel/{name}": draw for name, draw in DRAW.items()}


def pictures():
    return [(f"Textures/menu/wheel/{name}", w, h) for name, (w, h) in SIZES.items()]

