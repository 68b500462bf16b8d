"""The chat's pictures: the sticker panel and its phrase buttons, and the end-of-match chat
window with its history well, scroll bar and input field."""

from palette import GOLD_LIGHT, INK, WHITE
from shapes import arrow_up_d, outlined, rounded_star_d
from svg import group, rect

STICKER_PANEL = (400, 540)
PHRASE = (176, 36)
WINDOW = (660, 520)
HISTORY = (593, 259)
FIELD = (510, 64)
TRACK = (14, 183)
ARROW = 30


def sticker_panel(doc):
    """A card in the end panel's blue with a lighter well under the tabs, which stand at the
    top (picture y 38) and the page below them."""
    w, h = STICKER_PANEL
    fill = doc.linear([(0, "#7ac8ff"), (0.3, "#3f86ee"), (1, "#2a56c0")])
    return group([rect(6, 10, w - 8, h - 12, 30, fill=INK, opacity=0.3),
                  rect(3, 4, w - 8, h - 12, 30, fill=fill, stroke=INK, stroke_width=4),
                  rect(26, 10, w - 56, 12, 6, fill=WHITE, opacity=0.3),
                  rect(12, 78, w - 26, h - 96, 22, fill="#1e4aa8", stroke=INK, stroke_width=3,
                       opacity=0.9)])


def phrase_button(doc):
    w, h = PHRASE
    fill = doc.linear([(0, WHITE), (1, "#dfe6f6")])
    return group([rect(2, 4, w - 4, h - 5, (h - 5) / 2, fill=INK, opacity=0.3),
                  rect(2, 2, w - 4, h - 5, (h - 5) / 2, fill=fill, stroke=INK, stroke_width=2.4),
                  rect(14, 5, w - 28, 5, 2.5, fill=WHITE, opacity=0.8)])


def chat_window(doc):
    """Laid out for its children (canvas y up from the middle, picture y = 260 - y): the title
    band at y 214, the history at y 50, the typing notice at -100 and the input row at -170."""
    w, h = WINDOW
    fill = doc.linear([(0, "#7ac8ff"), (0.3, "#3f86ee"), (1, "#2a56c0")])
    band = doc.linear([(0, "#9b5cff"), (1, "#5a2fb0")])
    parts = [rect(8, 12, w - 12, h - 14, 40, fill=INK, opacity=0.3),
             rect(4, 4, w - 12, h - 14, 40, fill=fill, stroke=INK, stroke_width=5),
             rect(150, 20, w - 312, 52, 26, fill=band, stroke=INK, stroke_width=3.5),
             rect(170, 25, w - 352, 10, 5, fill=WHITE, opacity=0.3),
             rect(18, 342, w - 36, 36, 18, fill="#1e4aa8", opacity=0.6)]
    for x, y, r in ((40, 46, 11), (w - 44, 48, 9), (120, 44, 6)):
        parts.append(outlined(rounded_star_d(x, y, r, r * 0.45), GOLD_LIGHT, width=2))
    return group(parts)


def history_well(doc):
    w, h = HISTORY
    fill = doc.linear([(0, "#fffaf0"), (1, "#ffe8c0")])
    return group([rect(2, 2, w - 4, h - 4, 18, fill=fill, stroke=INK, stroke_width=3.5)])


def input_field(doc):
    w, h = FIELD
    return group([rect(2, 2, w - 4, h - 4, 22, fill=WHITE, stroke=INK, stroke_width=3.5),
                  rect(10, 8, w - 20, 7, 3.5, fill="#e8ecf6")])


def scroll_track(doc):
    w, h = TRACK
    return group([rect(1.5, 1.5, w - 3, h - 3, (w - 3) / 2, fill="#163a88", stroke=INK,
                       stroke_width=2)])


def scroll_handle(doc):
    w, h = TRACK
    fill = doc.linear([(0, GOLD_LIGHT), (1, "#ffa21e")], x2=1, y2=0)
    return group([rect(1.5, 1.5, w - 3, h - 3, (w - 3) / 2, fill=fill, stroke=INK, stroke_width=2)])


def scroll_arrow(doc, up):
    fill = doc.linear([(0, GOLD_LIGHT), (1, "#ffa21e")])
    arrow = outlined(arrow_up_d(15, 15, 22, 20), fill, width=2.4)
    return arrow if up else group([arrow], transform="rotate(180 15 15)")
