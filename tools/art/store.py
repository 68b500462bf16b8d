"""The store's pictures: its card, the item boxes (plain and selected), the three tabs in their
on and off looks, the price and balance plates, the coins page's picture, and the dialogs'
shade, card and buy button. Canvas pictures, stretched to their elements."""

import avatars
import dice
from glyphs import word
from palette import (GOLD, GOLD_DARK, GOLD_LIGHT, GREEN, GREEN_DARK, INK, ORANGE, WHITE)
from shapes import outlined, rounded_star_d
from svg import circle, ellipse, group, rect
from ui import coin

PANEL = (680, 1000)
BOX = (200, 120)
TAB = (200, 96)
PRICE = (96, 44)
BALANCE = (200, 64)
EARN = (320, 200)
SHADE = (72, 128)
DIALOG = (560, 340)
BUY = (200, 80)

TAB_KINDS = ("avatar", "dice", "coin")


def store_card(doc):
    """The store's backdrop: a warm card with a darker well where the pages sit (from y 190
    to y 980 in picture pixels, which is the pages' area on the canvas)."""
    fill = doc.linear([(0, "#ffd27a"), (0.3, "#ffb347"), (1, "#f08a2a")])
    well = doc.linear([(0, "#fff4dc"), (1, "#ffe6b8")])
    parts = [rect(10, 14, 664, 980, 48, fill=INK, opacity=0.3),
             rect(6, 6, 664, 980, 48, fill=fill, stroke=INK, stroke_width=6),
             rect(46, 18, 584, 18, 9, fill=WHITE, opacity=0.35),
             rect(24, 198, 632, 784, 32, fill=well, stroke=INK, stroke_width=4)]
    for x, y, r in ((36, 36, 12), (644, 40, 10), (40, 170, 8), (640, 170, 8)):
        parts.append(outlined(rounded_star_d(x, y, r, r * 0.45), GOLD_LIGHT, width=2.2))
    return group(parts)


def box(doc, selected):
    """An item's box: the item's picture goes on the left half, its price plate on the right."""
    if selected:
        fill = doc.linear([(0, "#b4f5a0"), (0.5, GREEN), (1, GREEN_DARK)])
    else:
        fill = doc.linear([(0, WHITE), (1, "#dfe6f5")])
    return group([rect(5, 8, 192, 110, 22, fill=INK, opacity=0.25),
                  rect(3, 3, 192, 110, 22, fill=fill, stroke=INK, stroke_width=4),
                  rect(18, 8, 160, 12, 6, fill=WHITE, opacity=0.45)])


def tab(doc, kind, on):
    """A tab with its kind's icon: bright gold when it is the open tab, muted blue-grey else."""
    if on:
        fill = doc.linear([(0, GOLD_LIGHT), (0.5, GOLD), (1, GOLD_DARK)])
    else:
        fill = doc.linear([(0, "#c8d2ea"), (1, "#8e9ac0")])
    parts = [rect(5, 9, 192, 84, 24, fill=INK, opacity=0.25),
             rect(3, 4, 192, 84, 24, fill=fill, stroke=INK, stroke_width=4),
             rect(20, 9, 158, 12, 6, fill=WHITE, opacity=0.45)]
    if kind == "avatar":
        parts.append(group(avatars.avatar(doc, 0, 0), transform="translate(100 46) scale(1.45)"))
    elif kind == "dice":
        parts.append(group(dice.still(doc, 0), transform="translate(66 12) scale(0.76)"))
    else:
        parts += [coin(doc, 88, 54, 22), coin(doc, 112, 40, 22)]
    if not on:
        parts.append(rect(3, 4, 192, 84, 24, fill="#8e9ac0", opacity=0.35))
    return group(parts)


def price_plate(doc):
    """A price: a coin at the left end of a cream plate; the number sits right of the coin."""
    fill = doc.linear([(0, WHITE), (1, "#ffeec4")])
    return group([rect(2, 4, 92, 36, 18, fill=fill, stroke=INK, stroke_width=3),
                  coin(doc, 20, 22, 15)])


def balance_plate(doc):
    """The player's coins: a big coin on the left of a dark plate; the count on its right."""
    fill = doc.linear([(0, "#5a4a86"), (1, "#2e2550")])
    return group([rect(4, 8, 192, 52, 26, fill=INK, opacity=0.3),
                  rect(2, 4, 192, 52, 26, fill=fill, stroke=INK, stroke_width=4),
                  coin(doc, 32, 30, 24)])


def coin_icon(doc):
    return coin(doc, 24, 24, 21)


def earn(doc):
    """The coins page's picture: a heap of coins with a sparkle."""
    parts = [ellipse(160, 176, 130, 18, fill=INK, opacity=0.18)]
    for x, y, r in ((90, 150, 30), (230, 150, 30), (160, 156, 32), (122, 116, 30), (198, 116, 30),
                    (160, 80, 32)):
        parts.append(coin(doc, x, y, r))
    for x, y, r in ((60, 60, 14), (262, 50, 12), (276, 120, 9)):
        parts.append(outlined(rounded_star_d(x, y, r, r * 0.45), GOLD_LIGHT, width=2.2))
    return group(parts)


def shade(doc):
    """Dims everything behind an open dialog (and takes the presses meant for it)."""
    return rect(0, 0, SHADE[0], SHADE[1], fill=INK, opacity=0.55)


def dialog_card(doc):
    fill = doc.linear([(0, "#fff8e8"), (1, "#ffe0b0")])
    return group([rect(10, 14, 544, 320, 40, fill=INK, opacity=0.3),
                  rect(6, 6, 544, 320, 40, fill=fill, stroke=INK, stroke_width=5),
                  rect(46, 16, 464, 16, 8, fill=WHITE, opacity=0.6),
                  outlined(rounded_star_d(40, 40, 12, 5.4), GOLD, width=2.2),
                  outlined(rounded_star_d(520, 300, 10, 4.5), ORANGE, width=2.2)])


def buy_button(doc):
    fill = doc.linear([(0, "#b4f5a0"), (0.45, GREEN), (1, GREEN_DARK)])
    return group([rect(5, 9, 192, 68, 30, fill=INK, opacity=0.3),
                  rect(3, 4, 192, 68, 30, fill=fill, stroke=INK, stroke_width=4),
                  rect(24, 9, 150, 12, 6, fill=WHITE, opacity=0.45),
                  coin(doc, 46, 38, 18),
                  word("BUY", 120, 38, 34, colour=WHITE, weight=6.5, rim=3)])


def drawings():
    """Resource path -> (width, height, function drawing it)."""
    out = {"Textures/store/panel": (*PANEL, store_card),
           "Textures/store/box": (*BOX, lambda d: box(d, False)),
           "Textures/store/box_green": (*BOX, lambda d: box(d, True)),
           "Textures/store/price": (*PRICE, price_plate),
           "Textures/store/balance": (*BALANCE, balance_plate),
           "Textures/store/coin": (48, 48, coin_icon),
           "Textures/store/earn": (*EARN, earn),
           "Textures/store/shade": (*SHADE, shade),
           "Textures/store/dialog": (*DIALOG, dialog_card),
           "Textures/store/btn_buy": (*BUY, buy_button)}
    for kind in TAB_KINDS:
        for on, suffix in ((True, "on"), (False, "off")):
            out[f"Textures/store/{kind}_{suffix}"] = (*TAB, lambda d, kind=kind, on=on: tab(d, kind, on))
    return out


def pictures():
    """(path, width, height) of every store picture, for the inventory."""
    return [(p, w, h) for p, (w, h, _) in drawings().items()]
