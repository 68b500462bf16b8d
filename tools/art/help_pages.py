"""Three illustrated help pages: throw the dice, pick which die to walk, what each square does."""

import avatars
import dice
from glyphs import word
from palette import GOLD, GOLD_DARK, GOLD_LIGHT, INK, ORANGE, WHITE
from shapes import outlined, rounded_star_d, stroke_twice
from svg import circle, group, num, path, rect
from tiles import tile
from ui import hand

W, H = 640, 900

LABELS = ["STEP", "LADDER", "SNAKE", "PLUS MINUS", "SPIDER", "MONSTER", "DICE +", "RANDOM",
          "SWAP", "SNOW", "SHORTCUT", "FORK"]


def frame(doc, title, colour):
    paper = doc.linear([(0, "#fffaf0"), (1, "#ffeccc")])
    head = doc.linear([(0, colour[0]), (1, colour[1])])
    return group([rect(8, 14, 628, 880, 44, fill=INK, opacity=0.3),
                  rect(4, 6, 628, 880, 44, fill=paper, stroke=INK, stroke_width=5),
                  rect(4, 6, 628, 120, 44, fill=head, stroke=INK, stroke_width=5),
                  rect(30, 16, 580, 20, 10, fill=WHITE, opacity=0.3),
                  word(title, 320, 68, 44, colour=WHITE, weight=8.5, rim=3.6)])


def arrow_right(x1, y, x2, colour=ORANGE):
    return group([stroke_twice(f"M{num(x1)} {num(y)}H{num(x2 - 20)}", colour, 12, rim=3),
                  outlined(f"M{num(x2 - 26)} {num(y - 22)}L{num(x2)} {num(y)}L{num(x2 - 26)} {num(y + 22)}Z",
                           colour, width=3.5)])


def row_of_tiles(doc, y, count, x0=110, step=105):
    parts = [stroke_twice(f"M{num(x0)} {num(y)}H{num(x0 + step * (count - 1))}", "#fbe2a8", 26, rim=3)]
    for i in range(count):
        parts.append(group(tile(doc, 0), transform=f"translate({num(x0 + i * step)} {num(y)}) scale(1.7)"))
        parts.append(word(str(i + 1), x0 + i * step, y + 56, 22, colour=WHITE, weight=4.4, rim=2.4))
    return group(parts)


def page_throw(doc):
    parts = [frame(doc, "THROW", ("#7ac8ff", "#2f6ae0"))]
    parts.append(circle(320, 330, 170, fill=GOLD_LIGHT, opacity=0.35))
    parts.append(group(dice.roll_frame(doc, 1, 1), transform="translate(150 200) scale(1.9)"))
    parts.append(group(dice.roll_frame(doc, 0, 3), transform="translate(320 240) scale(1.9)"))
    parts.append(hand(doc, 300, 420, 1.8, -25))
    for x, y, r in ((140, 190, 16), (510, 200, 13), (520, 420, 10)):
        parts.append(outlined(rounded_star_d(x, y, r, r * 0.45), GOLD_LIGHT, width=2.6))
    parts.append(word("TAP", 320, 600, 56, colour=ORANGE, weight=10, rim=4.5))
    parts.append(row_of_tiles(doc, 730, 5))
    parts.append(group(avatars.avatar(doc, 0, 0), transform="translate(110 690) scale(1.6)"))
    parts.append(arrow_right(170, 650, 450))
    return group(parts)


def page_pick(doc):
    parts = [frame(doc, "PICK", ("#9be86a", "#2a9a3a"))]
    glow = doc.radial([(0, GOLD_LIGHT, 0.95), (1, GOLD, 0)])
    parts.append(circle(180, 280, 150, fill=glow))
    parts.append(group(dice.die(doc, 0, 4), transform="translate(90 190) scale(2)"))
    parts.append(rect(82, 182, 196, 196, 44, fill="none", stroke=GOLD, stroke_width=8))
    parts.append(group(dice.die(doc, 0, 2), transform="translate(370 190) scale(2)"))
    parts.append(hand(doc, 200, 360, 1.6, -15))
    parts.append(word("FIRST", 180, 560, 40, colour=GOLD, weight=8, rim=3.6, shade=GOLD_DARK))
    parts.append(word("THEN", 460, 560, 40, colour="#2f8cff", weight=8, rim=3.6))
    parts.append(row_of_tiles(doc, 740, 5))
    parts.append(group(avatars.avatar(doc, 2, 3), transform="translate(530 690) scale(1.6)"))
    parts.append(path("M120 680Q220 600 320 680Q420 600 520 660", fill="none", stroke=INK, stroke_width=5,
                      stroke_dasharray="4 14", stroke_linecap="round"))
    return group(parts)


def page_squares(doc):
    parts = [frame(doc, "SQUARES", ("#ffb86a", "#e0602a"))]
    for kind in range(12):
        col, row = kind % 2, kind // 2
        x, y = 40 + col * 300, 150 + row * 122
        parts.append(rect(x, y, 280, 106, 28, fill=WHITE, stroke=INK, stroke_width=3, opacity=0.95))
        parts.append(group(tile(doc, kind), transform=f"translate({num(x + 56)} {num(y + 53)}) scale(1.8)"))
        label = LABELS[kind]
        size = 22 if len(label) <= 7 else 17
        parts.append(word(label, x + 190, y + 53, size, colour=INK, outline=GOLD_LIGHT, weight=size * 0.2, rim=1.6))
    return group(parts)


PAGES = [page_throw, page_pick, page_squares]
