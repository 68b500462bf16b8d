"""The main menu's shell: the header plate, the panel plate, the home panel's tiles, the help
arrows, the coin, and the map pictures (open, and locked for maps 1 and 2)."""

import avatars
import dice
from glyphs import word, word_width
from palette import (GOLD, GOLD_DARK, GOLD_LIGHT, GREEN, GREEN_DARK, GREY, GREY_DARK, INK, ORANGE,
                     PURPLE, PURPLE_DARK, RED, RED_DARK, SKY, TEAL, WHITE)
from scenery import cloud, pine, rock, tree, tuft
from shapes import outlined, rounded_star_d, shine_ellipse, stroke_twice
from svg import circle, ellipse, group, path, polar, polygon, rect, translate
from ui import coin as coin_shape

HEADER = (700, 130)
PANEL = (680, 1000)
PLAY = (310, 170)
TILE = (310, 200)
HELP_TILE = (630, 110)
MAP = (560, 200)
ARROW = (80, 80)
COIN = (40, 40)

# Tile colours: (light, main, dark).
BLUE_TILE = ("#9fd6ff", "#2f8cff", "#1657c7")
GREEN_TILE = ("#b4ff8a", GREEN, GREEN_DARK)
ORANGE_TILE = (GOLD_LIGHT, ORANGE, GOLD_DARK)
PURPLE_TILE = ("#e0c8ff", PURPLE, PURPLE_DARK)
TEAL_TILE = ("#b0fff4", TEAL, "#138a86")
RED_TILE = ("#ffb0b0", RED, RED_DARK)


def _plate(doc, w, h, colours, radius=34):
    light, main, dark = colours
    fill = doc.linear([(0, light), (0.45, main), (1, dark)])
    return [rect(6, 10, w - 10, h - 14, radius, fill=INK, opacity=0.3),
            rect(3, 4, w - 10, h - 14, radius, fill=fill, stroke=INK, stroke_width=5),
            rect(24, 12, w - 52, 16, 8, fill=WHITE, opacity=0.3)]


def header(doc):
    """A deep blue bar: the avatar sits in the well at the left, name and coins beside it."""
    w, h = HEADER
    parts = _plate(doc, w, h, ("#6f7fe0", "#3b3f9e", "#252866"), radius=40)
    well = doc.radial([(0, "#1b1d4a"), (1, INK)])
    parts += [circle(70, 62, 54, fill=well, stroke=INK, stroke_width=4),
              rect(130, 72, 220, 42, 20, fill=INK, opacity=0.45)]
    return group(parts)


def panel(doc):
    """The plate every panel but home lies on: a night-blue card with a lighter rim."""
    w, h = PANEL
    fill = doc.linear([(0, "#4a4fb8"), (1, "#262a6e")])
    return group([rect(8, 14, w - 14, h - 20, 48, fill=INK, opacity=0.35),
                  rect(4, 6, w - 14, h - 20, 48, fill=fill, stroke=INK, stroke_width=6),
                  rect(18, 20, w - 42, h - 48, 38, fill="none", stroke=WHITE, stroke_width=3, opacity=0.25)])


def coin(doc):
    return coin_shape(doc, 20, 20, 17)


def _label(text, w, y, size):
    """A word as large as `size` allows within the tile's width."""
    while word_width(text, size) > w - 40 and size > 12:
        size -= 2
    return word(text, w / 2, y, size, colour=WHITE, weight=size * 0.2, rim=size * 0.09)


def _tile(doc, size, colours, icon, text):
    w, h = size
    parts = _plate(doc, w, h, colours)
    parts.append(icon)
    parts.append(_label(text, w, h - 42, 34))
    return group(parts)


def _globe(cx, cy, r):
    return group([circle(cx, cy, r, fill=SKY, stroke=INK, stroke_width=4),
                  path(f"M{cx - r * 0.6} {cy - r * 0.5}C{cx - r * 0.1} {cy - r * 0.7} {cx} {cy - r * 0.1} "
                       f"{cx - r * 0.35} {cy + r * 0.2}C{cx - r * 0.7} {cy + r * 0.35} {cx - r * 0.9} {cy} "
                       f"{cx - r * 0.6} {cy - r * 0.5}Z", fill=GREEN, stroke=INK, stroke_width=2.5),
                  path(f"M{cx + r * 0.2} {cy + r * 0.1}C{cx + r * 0.7} {cy - r * 0.1} {cx + r * 0.8} {cy + r * 0.5} "
                       f"{cx + r * 0.3} {cy + r * 0.7}Z", fill=GREEN, stroke=INK, stroke_width=2.5),
                  path(f"M{cx - r} {cy}H{cx + r}M{cx} {cy - r}C{cx - r * 0.6} {cy - r * 0.4} {cx - r * 0.6} "
                       f"{cy + r * 0.4} {cx} {cy + r}M{cx} {cy - r}C{cx + r * 0.6} {cy - r * 0.4} {cx + r * 0.6} "
                       f"{cy + r * 0.4} {cx} {cy + r}", fill="none", stroke=INK, stroke_width=2, opacity=0.5),
                  shine_ellipse(cx - r * 0.35, cy - r * 0.5, r * 0.35, r * 0.15)])


def _robot(cx, cy, s):
    """The computer seats: a friendly robot head."""
    return group([path(f"M{cx} {cy - s * 1.1}V{cy - s * 0.7}", stroke=INK, stroke_width=4),
                  circle(cx, cy - s * 1.15, s * 0.14, fill=RED, stroke=INK, stroke_width=2.5),
                  rect(cx - s, cy - s * 0.7, s * 2, s * 1.45, s * 0.35, fill="#d7dbe8", stroke=INK, stroke_width=4),
                  circle(cx - s * 0.42, cy - s * 0.08, s * 0.24, fill=TEAL, stroke=INK, stroke_width=3),
                  circle(cx + s * 0.42, cy - s * 0.08, s * 0.24, fill=TEAL, stroke=INK, stroke_width=3),
                  rect(cx - s * 0.45, cy + s * 0.38, s * 0.9, s * 0.18, s * 0.09, fill=INK)])


def play_online(doc):
    w, h = PLAY
    return _tile(doc, PLAY, BLUE_TILE, _globe(w / 2, 62, 40), "ONLINE")


def play_offline(doc):
    w, h = PLAY
    return _tile(doc, PLAY, GREEN_TILE, _robot(w / 2, 70, 34), "OFFLINE")


def _icon(doc, draw, cx, cy, scale_to):
    return group(draw, transform=f"{translate(cx, cy)} scale({scale_to})")


def tile_store(doc):
    w, _ = TILE
    icons = group([group(dice.die(doc, 2, 5), transform=f"{translate(w / 2 - 95, 28)} scale(0.9)"),
                   group(avatars.avatar(doc, 0, 3), transform=f"{translate(w / 2 + 45, 72)} scale(1.6)")])
    return _tile(doc, TILE, ORANGE_TILE, icons, "STORE")


def tile_wheel(doc):
    w, _ = TILE
    cx, cy, r = w / 2, 78, 52
    colours = [RED, GOLD, GREEN, SKY, PURPLE, ORANGE, TEAL, "#ff7eb6"]
    parts = [circle(cx, cy + 4, r + 4, fill=INK, opacity=0.3)]
    for k, colour in enumerate(colours):
        a0, a1 = -90 + 45 * k, -45 + 45 * k
        x0, y0 = polar(cx, cy, r, a0)
        x1, y1 = polar(cx, cy, r, a1)
        parts.append(path(f"M{cx} {cy}L{x0:.1f} {y0:.1f}A{r} {r} 0 0 1 {x1:.1f} {y1:.1f}Z", fill=colour,
                          stroke=INK, stroke_width=2.5))
    parts += [circle(cx, cy, r, fill="none", stroke=INK, stroke_width=5),
              circle(cx, cy, 10, fill=GOLD_LIGHT, stroke=INK, stroke_width=3),
              outlined(f"M{cx - 11} {cy - r - 14}H{cx + 11}L{cx} {cy - r + 8}Z", RED, width=3)]
    return _tile(doc, TILE, PURPLE_TILE, group(parts), "WHEEL")


def tile_profile(doc):
    w, _ = TILE
    return _tile(doc, TILE, TEAL_TILE, group(avatars.avatar(doc, 2, 7), transform=f"{translate(w / 2, 78)} scale(2.2)"),
                 "PROFILE")


def tile_report(doc):
    w, _ = TILE
    cx, cy = w / 2, 76
    note = group([outlined(f"M{cx - 44} {cy - 44}H{cx + 30}L{cx + 44} {cy - 30}V{cy + 44}H{cx - 44}Z", WHITE, width=4),
                  path(f"M{cx - 28} {cy - 18}H{cx + 26}M{cx - 28} {cy + 2}H{cx + 26}M{cx - 28} {cy + 22}H{cx + 8}",
                       stroke=GREY, stroke_width=5, stroke_linecap="round"),
                  circle(cx + 36, cy + 36, 20, fill=RED, stroke=INK, stroke_width=3.5),
                  word("!", cx + 36, cy + 36, 26, colour=WHITE)])
    return _tile(doc, TILE, RED_TILE, note, "REPORT")


def tile_help(doc):
    w, h = HELP_TILE
    parts = _plate(doc, w, h, BLUE_TILE, radius=30)
    parts.append(circle(70, h / 2 - 2, 32, fill=GOLD, stroke=INK, stroke_width=4))
    parts.append(word("?", 70, h / 2 - 2, 38, colour=WHITE))
    parts.append(word("HOW TO PLAY", w / 2 + 30, h / 2 - 2, 40, colour=WHITE, weight=8, rim=3.6))
    return group(parts)


def arrow(doc, right):
    tip = "M22 18L58 40L22 62Z" if right else "M58 18L22 40L58 62Z"
    fill = doc.radial([(0, GOLD_LIGHT), (0.6, GOLD), (1, GOLD_DARK)], cx=0.45, cy=0.3, r=0.75)
    return group([circle(40, 43, 36, fill=INK, opacity=0.35),
                  circle(40, 40, 36, fill=fill, stroke=INK, stroke_width=4),
                  outlined(tip, WHITE, width=3.5)])


# ---- map pictures ------------------------------------------------------------------------

def _jungle(doc, w, h):
    sky = doc.linear([(0, "#6fd0ff"), (1, "#c8f2ff")], y2=h * 0.6, user=True)
    parts = [rect(0, 0, w, h, fill=sky), cloud(110, 50, 120, 44), cloud(420, 40, 90, 36),
             path(f"M0 {h * 0.55}C160 {h * 0.45} 360 {h * 0.6} {w} {h * 0.5}V{h}H0Z", fill="#7ad85a"),
             path(f"M0 {h * 0.7}C200 {h * 0.62} 380 {h * 0.78} {w} {h * 0.68}V{h}H0Z", fill="#4cbf46")]
    for x, y, r in ((60, 120, 36), (170, 140, 30), (470, 118, 40), (530, 150, 28)):
        parts.append(tree(doc, x, y, r))
    for x in range(30, w, 60):
        parts.append(tuft(x, h - 24, 7))
    return parts


def _mountains(doc, w, h):
    sky = doc.linear([(0, "#7fb8ff"), (1, "#e4f2ff")], y2=h * 0.7, user=True)
    parts = [rect(0, 0, w, h, fill=sky), cloud(450, 46, 110, 40)]
    for x0, peak, x1, top, colour in ((-40, 120, 300, 40, "#8a8fb8"), (180, 360, 560, 30, "#6a70a0"),
                                       (380, 520, 680, 60, "#9aa0c8")):
        parts.append(polygon([(x0, h), (peak, top), (x1, h)], fill=colour, stroke=INK, stroke_width=3))
        parts.append(polygon([(peak - 38, top + 40), (peak, top), (peak + 38, top + 40), (peak + 12, top + 32),
                              (peak - 10, top + 44)], fill=WHITE, stroke=INK, stroke_width=2))
    parts.append(path(f"M0 {h * 0.8}C200 {h * 0.72} 380 {h * 0.86} {w} {h * 0.76}V{h}H0Z", fill="#e8f4ff",
                      stroke=INK, stroke_width=2))
    for x, y in ((60, 176), (120, 186), (470, 178), (520, 190)):
        parts.append(pine(doc, x, y, 56))
    return parts


def _volcano(doc, w, h):
    sky = doc.linear([(0, "#3a1f4a"), (1, "#ff8a4a")], y2=h, user=True)
    parts = [rect(0, 0, w, h, fill=sky),
             polygon([(120, h), (250, 60), (320, 60), (450, h)], fill="#4e3a4a", stroke=INK, stroke_width=4),
             path("M250 60Q285 90 320 60L300 120Q290 100 282 140Q272 100 262 120Z", fill=ORANGE,
                  stroke=INK, stroke_width=2.5),
             path("M282 60C262 20 300 10 290 -10", fill="none", stroke="#7a6a7a", stroke_width=22,
                  stroke_linecap="round", opacity=0.6),
             path(f"M0 {h * 0.82}C160 {h * 0.74} 380 {h * 0.9} {w} {h * 0.8}V{h}H0Z", fill="#2b2030")]
    parts.append(path(f"M0 {h - 20}C120 {h - 34} 240 {h - 10} 360 {h - 28}S520 {h - 14} {w} {h - 24}", fill="none",
                      stroke=ORANGE, stroke_width=10, stroke_linecap="round"))
    for x, y, r in ((70, 170, 24), (500, 176, 20)):
        parts.append(rock(doc, x, y, r))
    return parts


SCENES = [_jungle, _mountains, _volcano]


def _lock(cx, cy, s):
    return group([path(f"M{cx - s * 0.55} {cy}V{cy - s * 0.45}A{s * 0.55} {s * 0.55} 0 0 1 {cx + s * 0.55} "
                       f"{cy - s * 0.45}V{cy}", fill="none", stroke=INK, stroke_width=s * 0.34),
                  path(f"M{cx - s * 0.55} {cy}V{cy - s * 0.45}A{s * 0.55} {s * 0.55} 0 0 1 {cx + s * 0.55} "
                       f"{cy - s * 0.45}V{cy}", fill="none", stroke=GREY, stroke_width=s * 0.2),
                  rect(cx - s * 0.85, cy - s * 0.05, s * 1.7, s * 1.2, s * 0.2, fill=GOLD, stroke=INK,
                       stroke_width=s * 0.1),
                  circle(cx, cy + s * 0.45, s * 0.16, fill=INK)])


def map_picture(doc, m, locked):
    w, h = MAP
    frame_parts = [rect(6, 10, w - 10, h - 14, 30, fill=INK, opacity=0.35)]
    art = group(SCENES[m](doc, w - 16, h - 20), transform=translate(5, 5))
    # nanosvg has no clip paths: the scene is drawn inside a frame that covers its edges.
    frame = path(f"M0 0H{w}V{h}H0Z M33 4H{w - 43}A30 30 0 0 1 {w - 13} 34V{h - 40}A30 30 0 0 1 {w - 43} {h - 10}"
                 f"H33A30 30 0 0 1 3 {h - 40}V34A30 30 0 0 1 33 4Z", fill="#262a6e", fill_rule="evenodd")
    parts = frame_parts + [art, frame,
                           rect(3, 4, w - 16, h - 14, 30, fill="none", stroke=INK, stroke_width=6),
                           rect(10, 11, w - 30, h - 28, 24, fill="none", stroke=WHITE, stroke_width=3, opacity=0.4)]
    if locked:
        parts.append(rect(6, 7, w - 22, h - 20, 28, fill=GREY_DARK, opacity=0.62))
        parts.append(_lock(w / 2 - 5, h / 2 - 12, 56))
    return group(parts)


def map_drawings():
    out = {}
    for m in range(3):
        out[f"Textures/mapselect/{m}"] = lambda d, m=m: map_picture(d, m, False)
    for m in (1, 2):
        out[f"Textures/mapselect/{m}_1"] = lambda d, m=m: map_picture(d, m, True)
    return out


def drawings():
    out = {"Textures/menu/header": header, "Textures/menu/panel": panel, "Textures/menu/coin": coin,
           "Textures/menu/play_online": play_online, "Textures/menu/play_offline": play_offline,
           "Textures/menu/tile_store": tile_store, "Textures/menu/tile_wheel": tile_wheel,
           "Textures/menu/tile_profile": tile_profile, "Textures/menu/tile_report": tile_report,
           "Textures/menu/tile_help": tile_help,
           "Textures/menu/arrow_left": lambda d: arrow(d, False),
           "Textures/menu/arrow_right": lambda d: arrow(d, True)}
    out.update(map_drawings())
    return out


def pictures():
    """(path, width, height) of every picture of the menu's shell."""
    sizes = {"header": HEADER, "panel": PANEL, "coin": COIN, "play_online": PLAY, "play_offline": PLAY,
             "tile_store": TILE, "tile_wheel": TILE, "tile_profile": TILE, "tile_report": TILE,
             "tile_help": HELP_TILE, "arrow_left": ARROW, "arrow_right": ARROW}
    out = [(f"Textures/menu/{name}", w, h) for name, (w, h) in sizes.items()]
    out += [(f"Textures/mapselect/{m}", *MAP) for m in range(3)]
    out += [(f"Textures/mapselect/{m}_1", *MAP) for m in (1, 2)]
    return out
