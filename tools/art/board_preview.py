"""Writes each map as the game will layer it (background, tiles, props, numbers) in one SVG.

Only for looking at the art: `python3 tools/art/board_preview.py /tmp` then rasterise the
files with the preview program. Nothing here is committed as a picture.
"""

import os
import sys

import board
import creatures
from boarddata import HEIGHT, WIDTH, Board, to_px
from svg import Doc, group, translate
from tiles import tile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def composed(mapid):
    doc = Doc(WIDTH, HEIGHT)
    board.background(ROOT, mapid, doc)
    data = Board.load(ROOT, mapid)
    for sid, s in sorted(data.squares.items()):
        doc.add(group(tile(doc, s["item"]), transform=translate(*data.at(sid))))
    for kind, where in (("spider", data.data["spiders"]), ("monster", data.data["monsters"])):
        for p in where:
            doc.add(group(creatures.PROPS[kind][2](doc), transform=translate(*to_px(p["x"], p["y"]))))
    for s in data.data["snakes"]:
        doc.add(group(creatures.PROPS["snake"][2](doc), transform=translate(*to_px(s["head"]["x"], s["head"]["y"]))))
    return doc


def main(out_dir):
    for mapid in range(3):
        with open(os.path.join(out_dir, f"board_{mapid}.svg"), "w") as f:
            f.write(composed(mapid).text())


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "/tmp")
