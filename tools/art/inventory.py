"""Every picture the game asks for, by resource path, with its size in pixels.

make_art.py draws exactly these; check_art.py checks the committed files against this list and
against the frames that states.json names.
"""

import store
from boarddata import HEIGHT as BOARD_HEIGHT, WIDTH as BOARD_WIDTH
import dialogs

WORLD = "world"    # drawn at 100 px per scene unit
CANVAS = "canvas"  # stretched to its element on the 720 x 1280 canvas

DICE_SETS = 9
SEATS = 4
FIGURES = 18
EMOJI = 22
BUTTONS = ["BTN-Again", "BTN-Back", "BTN-Chat", "BTN-Close", "BTN-Send", "BTN-Sticker", "BTN-Eye-Zoom", "BTN-Eye-Zoomout", "BTN-Home",
           "BTN-Menu", "BTN-Music-On", "BTN-Music-Off", "BTN-Sound-On", "BTN-Sound-Off"]
PROP_SIZES = {"snake": (50, 50), "spider": (50, 50), "monster": (70, 70), "evil": (90, 90),
              "skeleton": (46, 46), "snowball": (26, 26), "portal": (80, 80), "powerup": (44, 44),
              "bird_0": (56, 56), "bird_1": (56, 56), "bird_2": (56, 56), "butterfly": (32, 32),
              "lava": (190, 70), "smoke": (90, 90), "bat": (56, 56), "rabbit": (52, 52),
              "flower": (64, 64)}


def game_pictures():
    """(path, width, height) of every picture the game code loads by name."""
    out = []
    add = lambda p, w, h: out.append((p, w, h))  # noqa: E731
    for k in range(12):
        add(f"Textures/board/square_{k}", 46, 46)
    for m in range(3):
        add(f"Textures/board/background_{m}", BOARD_WIDTH, BOARD_HEIGHT)
    for name, (w, h) in PROP_SIZES.items():
        add(f"Textures/props/{name}", w, h)
    for s in range(SEATS):
        add(f"Textures/board/piece_{s}", 66, 66)
        for f in range(FIGURES):
            add(f"Textures/avatar/img/{s}/{f}", 46, 46)
    for name in ("ice", "spider", "dc"):
        add(f"Textures/ui/{name}", 32, 32)
    for name in ["plus", "minus"] + [str(n) for n in range(10)]:
        add(f"Textures/ui/number/{name}", 26, 34)
    for s in range(SEATS):
        add(f"Textures/ui/panel/{s}", 220, 150)
    add("Textures/ui/timer", 200, 12)
    add("Textures/ui/timeout", 24, 24)
    for name in ("role", "myturn", "opturn"):
        add(f"Textures/ui/{name}", 40, 40)
    add("Textures/ui/chatballoon", 160, 80)
    for n in range(EMOJI):
        add(f"Textures/ui/chatsticker/emoji/{n}", 64, 64)
    for name in ("btn-TXT1", "btn-TXT2", "btn-eMOJI1", "btn-eMOJI2"):
        add(f"Textures/ui/chatsticker/{name}", 64, 64)
    add("Textures/ui/chatsticker/panel", 400, 540)
    add("Textures/ui/chatsticker/phrase", 176, 36)
    add("Textures/ui/chat/window", 660, 520)
    add("Textures/ui/chat/history", 593, 259)
    add("Textures/ui/chat/field", 510, 64)
    add("Textures/ui/chat/track", 14, 183)
    add("Textures/ui/chat/handle", 14, 183)
    add("Textures/ui/chat/up", 30, 30)
    add("Textures/ui/chat/down", 30, 30)
    add("Textures/ui/waiting", 660, 860)
    add("Textures/ui/endpanel", 640, 1080)
    for s in range(SEATS):
        add(f"Textures/ui/end/row_{s}", 590, 112)
    for place in range(1, SEATS + 1):
        add(f"Textures/ui/end/place_{place}", 64, 64)
    add("Textures/ui/end/bar", 28, 70)
    add("Textures/ui/end/fair", 210, 8)
    add("Textures/ui/turnglow", 240, 140)
    add("Textures/ui/turncue", 380, 56)
    add("Textures/ui/win_0", 500, 200)
    add("Textures/ui/win_1", 500, 200)
    add("Textures/ui/lose", 500, 200)
    for name in BUTTONS:
        add(f"Textures/ui/btn/{name}", 64, 64)
    for n in range(3):
        add(f"Textures/ui/help/{n}", 640, 900)
    add("Textures/ui/nomonry", 500, 300)
    add("Textures/ui/nonity/0", 300, 80)
    add("Textures/ui/nonity/1", 300, 80)
    for s in range(DICE_SETS):
        add(f"Textures/dice/img/{s}", 90, 90)
        for v in range(1, 7):
            add(f"Textures/dice/dice_{s}/end/{v}", 90, 90)
        for k in range(6):
            add(f"Textures/dice/dice_{s}/roll/{k}", 90, 90)
    add("Textures/icon", 64, 64)
    add("Textures/init/background", 720, 1280)
    add("Textures/init/logo", 620, 380)
    add("Textures/init/dc", 560, 240)
    import menu  # the menu's drawing module lists its own pictures

    out += menu.pictures()
    out.extend(dialogs.pictures())
    return out


ANIM_FRAMES = {
    # frame folder -> (count, width, height)
    "Textures/anim/ice/form": (3, 56, 56),
    "Textures/anim/ice/block": (1, 56, 56),
    "Textures/anim/ice/melt": (3, 56, 56),
    "Textures/anim/web": (1, 56, 56),
    "Textures/anim/effect_8": (4, 60, 60),
    "Textures/anim/effect_14": (4, 60, 60),
    "Textures/anim/effect_15": (4, 60, 60),
    "Textures/anim/effect_16": (4, 60, 60),
    "Textures/anim/effect_17": (4, 60, 60),
    "Textures/anim/butterfly": (4, 32, 32),
    "Textures/anim/rabbit": (4, 52, 52),
    "Textures/anim/smoke": (4, 90, 90),
    "Textures/anim/snake": (3, 50, 50),
    "Textures/anim/spider": (3, 50, 50),
    "Textures/anim/monster": (2, 70, 70),
}


def frames(folder):
    return [f"{folder}/{k}" for k in range(ANIM_FRAMES[folder][0])]


def anim_pictures():
    return [(p, w, h) for folder, (n, w, h) in ANIM_FRAMES.items() for p in frames(folder)]


def menu_pictures():
    import wheel  # the drawings' module knows its sizes; imported late, it imports this one
    return wheel.pictures()


def all_pictures():
    return game_pictures() + store.pictures() + anim_pictures() + menu_pictures()
