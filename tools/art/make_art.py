#!/usr/bin/env python3
"""Draws every picture of the game into assets/art/ as SVG, and writes assets/art/states.json.

    python3 tools/art/make_art.py            # regenerate everything (same input, same bytes)
    python3 tools/art/make_art.py --only Textures/dice   # just the paths starting so

Pictures under assets/art/Textures that the inventory no longer names are removed, so the
folder always matches what this script draws.
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import avatars  # noqa: E402
import board  # noqa: E402
import buttons  # noqa: E402
import chat  # noqa: E402
import creatures  # noqa: E402
import dialogs  # noqa: E402
import dice  # noqa: E402
import effects  # noqa: E402
import emoji  # noqa: E402
import endscreen  # noqa: E402
import help_pages  # noqa: E402
import inventory  # noqa: E402
import menu  # noqa: E402
import pieces  # noqa: E402
import startup  # noqa: E402
import states  # noqa: E402
import store  # noqa: E402
import turncue  # noqa: E402
import ui  # noqa: E402
import wheel  # noqa: E402
from svg import Doc, group, translate  # noqa: E402
from tiles import tile  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ART = os.path.join(ROOT, "assets", "art")


def centred(draw):
    """A drawing made around the origin, moved to the middle of its picture."""
    return lambda doc: group(draw(doc), transform=translate(doc.width / 2, doc.height / 2))


def drawings():
    """Resource path -> function drawing it into a Doc of the inventory's size."""
    out = {}
    for k in range(12):
        out[f"Textures/board/square_{k}"] = centred(lambda d, k=k: tile(d, k))
    for m in range(3):
        out[f"Textures/board/background_{m}"] = ("board", lambda d, m=m: board.background(ROOT, m, d))
    for name, (_, _, draw) in creatures.PROPS.items():
        out[f"Textures/props/{name}"] = centred(draw)
    for s in range(inventory.SEATS):
        out[f"Textures/board/piece_{s}"] = lambda d, s=s: pieces.stand(d, s)
        for f in range(inventory.FIGURES):
            out[f"Textures/avatar/img/{s}/{f}"] = centred(lambda d, s=s, f=f: avatars.avatar(d, s, f))
    for name in ("ice", "spider", "dc"):
        out[f"Textures/ui/{name}"] = lambda d, name=name: ui.badge(d, name)
    for name in ["plus", "minus"] + [str(n) for n in range(10)]:
        out[f"Textures/ui/number/{name}"] = lambda d, name=name: ui.number_glyph(d, name)
    for s in range(inventory.SEATS):
        out[f"Textures/ui/panel/{s}"] = lambda d, s=s: ui.panel(d, s)
    out["Textures/ui/timer"] = ui.timer_bar
    out["Textures/ui/timeout"] = ui.timeout_light
    out["Textures/ui/role"] = ui.role
    out["Textures/ui/myturn"] = ui.my_turn
    out["Textures/ui/opturn"] = ui.op_turn
    out["Textures/ui/chatballoon"] = ui.chat_balloon
    for n in range(inventory.EMOJI):
        out[f"Textures/ui/chatsticker/emoji/{n}"] = lambda d, n=n: emoji.sticker(d, n)
    for kind, label in (("TXT", "TXT"), ("EMOJI", "eMOJI")):
        for selected, suffix in ((True, "1"), (False, "2")):
            out[f"Textures/ui/chatsticker/btn-{label}{suffix}"] = (
                lambda d, kind=kind, selected=selected: buttons.tab(d, kind, selected))
    out["Textures/ui/chatsticker/panel"] = chat.sticker_panel
    out["Textures/ui/chatsticker/phrase"] = chat.phrase_button
    out["Textures/ui/chat/window"] = chat.chat_window
    out["Textures/ui/chat/history"] = chat.history_well
    out["Textures/ui/chat/field"] = chat.input_field
    out["Textures/ui/chat/track"] = chat.scroll_track
    out["Textures/ui/chat/handle"] = chat.scroll_handle
    out["Textures/ui/chat/up"] = lambda d: chat.scroll_arrow(d, True)
    out["Textures/ui/chat/down"] = lambda d: chat.scroll_arrow(d, False)
    out["Textures/ui/waiting"] = ui.waiting_card
    out["Textures/ui/endpanel"] = endscreen.end_panel
    for s in range(inventory.SEATS):
        out[f"Textures/ui/end/row_{s}"] = lambda d, s=s: endscreen.row_plate(d, s)
    for place in range(1, inventory.SEATS + 1):
        out[f"Textures/ui/end/place_{place}"] = lambda d, place=place: endscreen.place_medal(d, place)
    out["Textures/ui/end/bar"] = endscreen.face_bar
    out["Textures/ui/end/fair"] = endscreen.fair_line
    out["Textures/ui/turnglow"] = turncue.glow
    out["Textures/ui/turncue"] = turncue.plate
    out["Textures/ui/win_0"] = lambda d: ui.win_banner(d, 0)
    out["Textures/ui/win_1"] = lambda d: ui.win_banner(d, 1)
    out["Textures/ui/lose"] = ui.lose_banner
    for name in inventory.BUTTONS:
        out[f"Textures/ui/btn/{name}"] = lambda d, name=name: buttons.round_icon_button(d, name)
    for n, page in enumerate(help_pages.PAGES):
        out[f"Textures/ui/help/{n}"] = page
    out["Textures/ui/nomonry"] = ui.no_money
    out["Textures/ui/nonity/0"] = lambda d: ui.nonity(d, 0)
    out["Textures/ui/nonity/1"] = lambda d: ui.nonity(d, 1)
    for s in range(inventory.DICE_SETS):
        out[f"Textures/dice/img/{s}"] = lambda d, s=s: dice.still(d, s)
        for v in range(1, 7):
            out[f"Textures/dice/dice_{s}/end/{v}"] = lambda d, s=s, v=v: dice.die(d, s, v)
        for k in range(6):
            out[f"Textures/dice/dice_{s}/roll/{k}"] = lambda d, s=s, k=k: dice.roll_frame(d, s, k)
    out["Textures/icon"] = ui.window_icon
    out["Textures/init/background"] = startup.background
    out["Textures/init/logo"] = startup.logo
    out["Textures/init/dc"] = startup.notice
    out.update(menu.drawings())
    out.update({p: draw for p, (_, _, draw) in store.drawings().items()})
    out.update(dialogs.drawings())
    out.update(anim_drawings())
    out.update(wheel.drawings())
    return out


def anim_drawings():
    out = {}
    for k in range(effects.ICE_FRAMES):
        out[f"Textures/anim/ice/form/{k}"] = lambda d, k=k: effects.ice_block(d, grow=0.45 + 0.55 * k / 2)
        out[f"Textures/anim/ice/melt/{k}"] = lambda d, k=k: effects.ice_block(d, grow=1 - 0.15 * k, fade=1 - 0.3 * k)
    out["Textures/anim/ice/block/0"] = lambda d: effects.ice_block(d)
    out["Textures/anim/web/0"] = lambda d: effects.web_overlay(d)
    for effect in effects.EFFECT_IDS:
        for k in range(effects.SPARKLE_FRAMES):
            out[f"Textures/anim/effect_{effect}/{k}"] = lambda d, e=effect, k=k: effects.sparkle(d, e, k)
    for k in range(4):
        out[f"Textures/anim/butterfly/{k}"] = centred(lambda d, k=k: effects.butterfly_frame(d, k))
        out[f"Textures/anim/rabbit/{k}"] = centred(lambda d, k=k: group(effects.rabbit_frame(d, k), transform="translate(-2 4)"))
        out[f"Textures/anim/smoke/{k}"] = centred(lambda d, k=k: effects.smoke_frame(d, k))
    for k in range(3):
        out[f"Textures/anim/snake/{k}"] = centred(lambda d, k=k: group(effects.snake_bite_frame(d, k), transform="translate(0 3)"))
        out[f"Textures/anim/spider/{k}"] = centred(lambda d, k=k: effects.spider_attack_frame(d, k))
    for k in range(2):
        out[f"Textures/anim/monster/{k}"] = centred(lambda d, k=k: group(effects.monster_angry_frame(d, k), transform="translate(0 -1)"))
    return out


def render(path, width, height, draw):
    doc = Doc(width, height)
    if isinstance(draw, tuple):  # draws straight into the document it is given
        draw[1](doc)
    else:
        doc.add(draw(doc))
    return doc.text()


def write_if_changed(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return False
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)
    return True


def remove_stale(wanted):
    textures = os.path.join(ART, "Textures")
    removed = 0
    for folder, _, files in os.walk(textures, topdown=False):
        for name in files:
            full = os.path.join(folder, name)
            rel = os.path.relpath(full, ART).replace(os.sep, "/")
            if rel.endswith(".svg") and rel[:-4] not in wanted:
                os.remove(full)
                removed += 1
        if folder != textures and not os.listdir(folder):
            os.rmdir(folder)
    return removed


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--only", default="", help="draw only paths starting with this")
    args = parser.parse_args(argv)
    table = drawings()
    pictures = inventory.all_pictures()
    missing = [p for p, _, _ in pictures if p not in table]
    unknown = sorted(set(table) - {p for p, _, _ in pictures})
    if missing or unknown:
        print("inventory and drawings disagree:", missing, unknown, file=sys.stderr)
        return 1
    changed = 0
    for path, width, height in pictures:
        if path.startswith(args.only):
            changed += write_if_changed(os.path.join(ART, path + ".svg"), render(path, width, height, table[path]))
    changed += write_if_changed(os.path.join(ART, "states.json"), states.states_json())
    removed = 0 if args.only else remove_stale({p for p, _, _ in pictures})
    print(f"{len(pictures)} pictures, {changed} files written, {removed} stale removed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
