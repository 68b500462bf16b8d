"""The main menu's profile panel, problem report and news dialog: their cards, the name field,
the report's paper and typing line, the count plates, the frames of the avatar and dice face,
the green pill of the save and send controls, the sent notice and the dim cover of the news."""

from palette import GOLD_LIGHT, GREEN, GREEN_DARK, INK, WHITE
from shapes import outlined, rounded_star_d
from svg import group, rect

FOLDER = "Textures/menu/dialogs"
SIZES = {
    "card": (680, 1000),
    "well": (600, 300),
    "frame": (210, 210),
    "plate": (196, 124),
    "field": (540, 84),
    "pill": (260, 96),
    "paper": (600, 420),
    "line": (600, 84),
    "notice": (540, 340),
    "news": (600, 700),
    "dim": (72, 128),
}


def blue_card(doc, w, h, band_w):
    """The menu's blue card with a purple title band at the top (picture y 30 to 90)."""
    fill = doc.linear([(0, "#7ac8ff"), (0.25, "#3f86ee"), (1, "#2a56c0")])
    band = doc.linear([(0, "#9b5cff"), (1, "#5a2fb0")])
    x = (w - band_w) / 2
    parts = [rect(10, 14, w - 14, h - 16, 44, fill=INK, opacity=0.3),
             rect(4, 4, w - 14, h - 16, 44, fill=fill, stroke=INK, stroke_width=5),
             rect(30, 12, w - 74, 10, 5, fill=WHITE, opacity=0.3),
             rect(x, 30, band_w, 60, 30, fill=band, stroke=INK, stroke_width=3.5),
             rect(x + 20, 36, band_w - 40, 10, 5, fill=WHITE, opacity=0.3)]
    for sx, sy, r in ((40, h - 60, 11), (w - 52, h - 70, 9), (w - 94, h - 44, 6), (78, h - 40, 6)):
        parts.append(outlined(rounded_star_d(sx, sy, r, r * 0.45), GOLD_LIGHT, width=2))
    return parts


def card(doc):
    return group(blue_card(doc, *SIZES["card"], 440))


def news(doc):
    w, h = SIZES["news"]
    paper = doc.linear([(0, "#fffaf0"), (1, "#ffe8c0")])
    return group(blue_card(doc, w, h, 300) +
                 [rect(30, 110, w - 60, h - 140, 26, fill=paper, stroke=INK, stroke_width=3.5)])


def well(doc):
    w, h = SIZES["well"]
    fill = doc.linear([(0, "#fffaf0"), (1, "#ffe8c0")])
    return group([rect(2, 2, w - 4, h - 4, 30, fill=fill, stroke=INK, stroke_width=3.5)])


def frame(doc):
    w, h = SIZES["frame"]
    ring = doc.linear([(0, GOLD_LIGHT), (1, "#ffa21e")])
    inner = doc.radial([(0, "#eaf4ff"), (1, "#a8c8f0")])
    return group([rect(6, 10, w - 10, h - 12, 40, fill=INK, opacity=0.3),
                  rect(3, 3, w - 10, h - 12, 40, fill=ring, stroke=INK, stroke_width=4),
                  rect(17, 17, w - 38, h - 40, 30, fill=inner, stroke=INK, stroke_width=3)])


def plate(doc):
    w, h = SIZES["plate"]
    fill = doc.linear([(0, "#3f74d8"), (1, "#1e4aa8")])
    return group([rect(4, 6, w - 6, h - 8, 22, fill=INK, opacity=0.3),
                  rect(2, 2, w - 6, h - 8, 22, fill=fill, stroke=INK, stroke_width=3),
                  rect(14, 8, w - 34, 8, 4, fill=WHITE, opacity=0.25)])


def field(doc):
    w, h = SIZES["field"]
    return group([rect(2, 2, w - 4, h - 4, 24, fill=WHITE, stroke=INK, stroke_width=3.5),
                  rect(12, 9, w - 24, 8, 4, fill="#e8ecf6")])


def pill(doc):
    w, h = SIZES["pill"]
    fill = doc.linear([(0, "#7ee88a"), (0.5, GREEN), (1, GREEN_DARK)])
    return group([rect(4, 8, w - 6, h - 10, (h - 10) / 2, fill=INK, opacity=0.35),
                  rect(2, 2, w - 6, h - 10, (h - 10) / 2, fill=fill, stroke=INK, stroke_width=4),
                  rect(26, 10, w - 58, 12, 6, fill=WHITE, opacity=0.45)])


def paper(doc):
    w, h = SIZES["paper"]
    fill = doc.linear([(0, "#fffaf0"), (1, "#ffe8c0")])
    parts = [rect(2, 2, w - 4, h - 4, 24, fill=fill, stroke=INK, stroke_width=3.5)]
    for y in range(66, h - 20, 44):  # faint ruled lines under the preview
        parts.append(rect(24, y, w - 48, 2, 1, fill="#e8cfa0"))
    return group(parts)


def typing_line(doc):
    w, h = SIZES["line"]
    return group([rect(2, 2, w - 4, h - 4, 24, fill="#163a88", stroke=INK, stroke_width=3.5),
                  rect(16, h - 20, w - 32, 4, 2, fill="#7ac8ff", opacity=0.7)])


def notice(doc):
    w, h = SIZES["notice"]
    fill = doc.linear([(0, "#b98cff"), (1, "#6a35c9")])
    parts = [rect(8, 12, w - 12, h - 14, 36, fill=INK, opacity=0.35),
             rect(4, 4, w - 12, h - 14, 36, fill=fill, stroke=INK, stroke_width=5),
             rect(30, 14, w - 72, 10, 5, fill=WHITE, opacity=0.3)]
    for sx, sy, r in ((44, 60, 12), (w - 60, 250, 10), (80, 270, 7)):
        parts.append(outlined(rounded_star_d(sx, sy, r, r * 0.45), GOLD_LIGHT, width=2))
    return group(parts)


def dim(doc):
    w, h = SIZES["dim"]
    return group([rect(0, 0, w, h, 0, fill="#0c0818", opacity=0.62)])


DRAW = {"card": card, "well": well, "frame": frame, "plate": plate, "field": field,
        "pill": pill, "paper": paper, "line": typing_line, "notice": notice, "news": news,
        "dim": dim}


def pictures():
    """(path, width, height) of the dialogs' pictures, for the inventory."""
    return [(f"{FOLDER}/{name}", w, h) for name, (w, h) in SIZES.items()]


def drawings():
    """Resource path -> drawing, for make_art."""
    return {f"{FOLDER}/{name}": draw for name, draw in DRAW.items()}
