"""The end-of-match panel and the pieces of its account: a row plate per seat, a medal per
place, the bar of a die face and the line of what fair dice give."""

from glyphs import word
from palette import GOLD, GOLD_DARK, GOLD_LIGHT, GREY, GREY_DARK, INK, WHITE, seat
from shapes import outlined, rounded_star_d, shine_ellipse
from svg import circle, group, path, rect

PANEL = (640, 1080)
ROW = (590, 112)
BAR = (28, 70)
FAIR = (210, 8)
PLACE = 64
# Medal colours for 1st to 4th: (light, main, dark).
MEDALS = [(GOLD_LIGHT, GOLD, GOLD_DARK), ("#ffffff", "#cfd6e6", "#8a94b0"),
          ("#ffd2a0", "#e0904a", "#9a5420"), ("#e8ecf6", GREY, GREY_DARK)]


def end_panel(doc):
    """Laid out for its children (canvas y up from the middle, so picture y = 540 - y): the
    banner at y 452, the winner's card from y 340 down to 170, the four rows at y 90, -35,
    -160 and -285, the legend at -388, and the buttons with the player's avatar at -462."""
    fill = doc.linear([(0, "#7ac8ff"), (0.35, "#3f86ee"), (1, "#2a56c0")])
    card = doc.linear([(0, "#fffaf0"), (1, "#ffe8c0")])
    well = doc.linear([(0, "#2a5cc8"), (1, "#1e4aa8")])
    rays = doc.radial([(0, WHITE, 0.6), (1, WHITE, 0)])
    parts = [rect(10, 30, 624, 1046, 52, fill=INK, opacity=0.3),
             rect(6, 22, 628, 1046, 52, fill=fill, stroke=INK, stroke_width=6),
             rect(46, 34, 548, 22, 11, fill=WHITE, opacity=0.3),
             rect(120, 60, 400, 120, 60, fill=rays),
             rect(22, 190, 596, 186, 34, fill=card, stroke=INK, stroke_width=4),
             rect(22, 386, 596, 510, 30, fill=well, stroke=INK, stroke_width=4, opacity=0.9),
             rect(56, 956, 528, 100, 50, fill="#1e4aa8", stroke=INK, stroke_width=4)]
    for x in (135, 505):
        parts.append(circle(x, 1006, 54, fill="#163a88", stroke=INK, stroke_width=3))
    parts.append(circle(320, 1002, 62, fill="#163a88", stroke=INK, stroke_width=3))
    for x, y, r in ((40, 96, 12), (600, 104, 10), (44, 930, 9), (596, 930, 9), (300, 196, 7)):
        parts.append(outlined(rounded_star_d(x, y, r, r * 0.45), GOLD_LIGHT, width=2.2))
    return group(parts)


def row_plate(doc, s):
    """A seat's row: a cream plate edged in the seat's colour, with a lighter well behind the
    face bars (the right 226 px)."""
    main, dark, light = seat(s)
    w, h = ROW
    edge = doc.linear([(0, light), (1, main)])
    plate = doc.linear([(0, "#fffdf6"), (1, "#fff0d6")])
    return group([rect(3, 5, w - 6, h - 7, 22, fill=INK, opacity=0.3),
                  rect(3, 2, w - 6, h - 7, 22, fill=edge, stroke=INK, stroke_width=3),
                  rect(12, 9, w - 24, h - 21, 16, fill=plate),
                  rect(w - 226, 14, 214, h - 31, 12, fill=light, opacity=0.45),
                  rect(22, 12, 120, 6, 3, fill=WHITE, opacity=0.7)])


def place_medal(doc, place):
    light, main, dark = MEDALS[place - 1]
    c = PLACE / 2
    fill = doc.radial([(0, light), (0.6, main), (1, dark)], cx=0.4, cy=0.35)
    return group([circle(c, c + 2, 27, fill=INK, opacity=0.3),
                  circle(c, c, 27, fill=fill, stroke=INK, stroke_width=3),
                  circle(c, c, 21, fill="none", stroke=WHITE, stroke_width=2, opacity=0.6),
                  word(str(place), c, c + 1, 26, colour=WHITE, weight=5, rim=2.4, shade=dark),
                  shine_ellipse(c - 10, c - 14, 7, 3, opacity=0.6)])


def face_bar(doc):
    """White, so the game tints it in the seat's colour; stretched to the count it shows."""
    w, h = BAR
    return group([rect(0, 0, w, h, 6, fill=WHITE),
                  rect(4, 3, 6, h - 6, 3, fill=WHITE, opacity=0.5)])


def fair_line(doc):
    w, h = FAIR
    dashes = "".join(f"M{x} {h / 2}H{x + 10}" for x in range(4, w - 8, 16))
    return group([rect(0, 1, w, h - 2, 3, fill=INK, opacity=0.8),
                  path(dashes, stroke=GOLD_LIGHT, stroke_width=3, stroke_linecap="round")])
