"""Round 64 x 64 buttons with bold icons, and the two chat tab buttons."""

from glyphs import word
from palette import GOLD_DARK, GOLD_LIGHT, INK, RED, WHITE
from shapes import outlined, shine_ellipse, stroke_twice
from svg import circle, group, path, rect

BUTTON = 64


def round_button(doc, light="#8ad8ff", main="#2f9cff", dark="#1660c8"):
    fill = doc.radial([(0, light), (0.6, main), (1, dark)], cx=0.45, cy=0.3, r=0.75)
    return group([circle(32, 34.5, 28.5, fill=INK, opacity=0.35),
                  circle(32, 32, 28.5, fill=dark, stroke=INK, stroke_width=3),
                  circle(32, 30, 25.5, fill=fill),
                  shine_ellipse(22, 16, 10, 4.5, opacity=0.5)])


def _icon_stroke(d, width=6):
    return stroke_twice(d, WHITE, width, rim=2.2)


def again(doc):
    arc = "M44 22A15 15 0 1 0 47 36"
    return [_icon_stroke(arc), outlined("M38 12L52 16L45 28Z", WHITE, width=2.4)]


def back(doc):
    return [_icon_stroke("M44 32H22"), outlined("M14 32L30 18V46Z", WHITE, width=2.4)]


def chat(doc):
    return [outlined("M14 18C14 13 18 12 22 12H42C46 12 50 13 50 18V34C50 39 46 40 42 40H30L20 49V40H22"
                     "C18 40 14 39 14 34Z", WHITE, width=2.8),
            circle(23, 26, 3, fill=INK), circle(32, 26, 3, fill=INK), circle(41, 26, 3, fill=INK)]


def sticker(doc):
    """A balloon with a smiling face in it: the stickers."""
    face = doc.radial([(0, "#fff4a0"), (1, "#ffb800")], cx=0.4, cy=0.35)
    return [outlined("M12 16C12 11 16 10 20 10H44C48 10 52 11 52 16V36C52 41 48 42 44 42H30L19 51V42H20"
                     "C16 42 12 41 12 36Z", WHITE, width=2.8),
            circle(32, 26, 11, fill=face, stroke=INK, stroke_width=2.2),
            circle(28.5, 23.5, 1.8, fill=INK), circle(35.5, 23.5, 1.8, fill=INK),
            path("M27 28.5Q32 33.5 37 28.5", fill="none", stroke=INK, stroke_width=2,
                 stroke_linecap="round")]


def send(doc):
    return [outlined("M13 31L51 14L39 51L31 37Z", WHITE, width=2.8),
            path("M31 37L51 14", stroke=INK, stroke_width=2.4, stroke_linecap="round")]


def close(doc):
    return [_icon_stroke("M22 22L42 42M42 22L22 42", 6)]


def zoom(doc, plus):
    sign = "M20 28H36" + ("M28 20V36" if plus else "")
    return [_icon_stroke("M38 38L49 49", 8), circle(28, 28, 13, fill="#d8f2ff", stroke=INK, stroke_width=7),
            circle(28, 28, 13, fill="#d8f2ff", stroke=WHITE, stroke_width=3.5),
            path(sign, stroke=INK, stroke_width=4.2, stroke_linecap="round")]


def home(doc):
    return [outlined("M32 12L52 30H46V50H18V30H12Z", WHITE, width=2.8),
            outlined("M27 50V38H37V50Z", "#ffb02a", width=2.4)]


def menu(doc):
    return [_icon_stroke("M18 20H46M18 32H46M18 44H46", 6)]


def music(doc, on):
    parts = [outlined("M24 44A6 5 0 1 1 24 43.9ZM42 40A6 5 0 1 1 42 39.9Z", WHITE, width=2.4),
             _icon_stroke("M29 44V16L47 12V40", 4.5)]
    if not on:
        parts.append(stroke_twice("M14 14L50 50", RED, 5, rim=2.2))
    return parts


def sound(doc, on):
    parts = [outlined("M14 26H22L34 16V48L22 38H14Z", WHITE, width=2.8)]
    if on:
        parts.append(_icon_stroke("M40 24Q45 32 40 40M45 18Q54 32 45 46", 4))
    else:
        parts.append(stroke_twice("M40 25L52 39M52 25L40 39", RED, 5, rim=2.2))
    return parts


def button(doc, icon_parts, colours=None):
    base = round_button(doc, *(colours or ()))
    return group([base] + icon_parts)


GREEN_BTN = ("#b4ff8a", "#3ccf4a", "#1e8f34")
ORANGE_BTN = (GOLD_LIGHT, "#ffa21e", "#d86400")
PURPLE_BTN = ("#e0c8ff", "#9b5cff", "#5a2fb0")
RED_BTN = ("#ffb0b0", "#ff5a5a", "#c0242e")

BUTTONS = {
    "BTN-Again": (lambda d: again(d), GREEN_BTN),
    "BTN-Back": (lambda d: back(d), ORANGE_BTN),
    "BTN-Chat": (lambda d: chat(d), None),
    "BTN-Close": (lambda d: close(d), RED_BTN),
    "BTN-Send": (lambda d: send(d), GREEN_BTN),
    "BTN-Sticker": (lambda d: sticker(d), ORANGE_BTN),
    "BTN-Eye-Zoom": (lambda d: zoom(d, True), None),
    "BTN-Eye-Zoomout": (lambda d: zoom(d, False), None),
    "BTN-Home": (lambda d: home(d), ORANGE_BTN),
    "BTN-Menu": (lambda d: menu(d), PURPLE_BTN),
    "BTN-Music-On": (lambda d: music(d, True), GREEN_BTN),
    "BTN-Music-Off": (lambda d: music(d, False), ("#e0e4f0", "#9aa0b4", "#5d6278")),
    "BTN-Sound-On": (lambda d: sound(d, True), GREEN_BTN),
    "BTN-Sound-Off": (lambda d: sound(d, False), ("#e0e4f0", "#9aa0b4", "#5d6278")),
}


def round_icon_button(doc, name):
    icon, colours = BUTTONS[name]
    return button(doc, icon(doc), colours)


def tab(doc, kind, selected):
    """Chat tab buttons: a rounded tab, bright gold when selected, cool grey otherwise."""
    top, bottom = (GOLD_LIGHT, GOLD_DARK) if selected else ("#dfe4f2", "#8e96b0")
    fill = doc.linear([(0, top), (1, bottom)])
    parts = [rect(4, 7, 56, 54, 14, fill=INK, opacity=0.3),
             rect(4, 4, 56, 54, 14, fill=fill, stroke=INK, stroke_width=3),
             rect(10, 8, 44, 8, 4, fill=WHITE, opacity=0.4)]
    if kind == "TXT":
        parts.append(outlined("M13 18H51V42H28L19 50V42H13Z", WHITE, width=2.4))
        parts.append(word("ABC", 32, 30, 11, colour="#2f8cff" if selected else GREY_TXT, rim=1.0, weight=2.2))
    else:
        face = doc.radial([(0, "#fff4a0"), (1, "#ffb800")], cx=0.4, cy=0.35)
        parts += [circle(32, 31, 17, fill=face if selected else "#e8ecf4", stroke=INK, stroke_width=2.6),
                  circle(26, 27, 2.6, fill=INK), circle(38, 27, 2.6, fill=INK),
                  path("M24 35Q32 43 40 35", fill="none", stroke=INK, stroke_width=2.6, stroke_linecap="round")]
    if not selected:
        parts.append(rect(4, 4, 56, 54, 14, fill=WHITE, opacity=0.15))
    return group(parts)


GREY_TXT = "#6a7090"
