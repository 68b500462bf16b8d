#!/usr/bin/env python3
"""Checks the committed art: every inventory picture exists, is well-formed SVG the game's reader
can draw (width and height set, no unsupported elements, gradients that resolve), and
states.json only names pictures and motions that exist.

    python3 tools/art/check_art.py [assets/art]     # exit status 1 and a list when anything is off
"""

import json
import os
import re
import sys
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import inventory  # noqa: E402

SVG_NS = "{http://www.w3.org/2000/svg}"
# What nanosvg (inside SDL2_image) draws; anything else would be silently dropped or broken.
SUPPORTED = {"svg", "g", "path", "rect", "circle", "ellipse", "line", "polyline", "polygon",
             "defs", "linearGradient", "radialGradient", "stop", "title", "desc"}
MOTIONS = {"bob", "hop", "pulse", "shake", "sway", "spin", "rise", "fadeIn", "fadeOut", "popIn"}
STATE_KEYS = {"frames", "fps", "motion", "hide"}
LENGTH = re.compile(r"^\s*([0-9]*\.?[0-9]+)\s*(px)?\s*$")
URL = re.compile(r"url\(#([^)]+)\)")


def local(tag):
    return tag[len(SVG_NS):] if tag.startswith(SVG_NS) else tag


def picture_file(art, path):
    for ext in (".svg", ".png"):
        full = os.path.join(art, path + ext)
        if os.path.isfile(full):
            return full
    return None


def check_svg(full, size=None):
    """Problems with one SVG file, as sentences; empty when it is fine."""
    try:
        root = ET.parse(full).getroot()
    except ET.ParseError as e:
        return [f"not well-formed XML ({e})"]
    except OSError as e:
        return [f"cannot be read ({e})"]
    problems = []
    if local(root.tag) != "svg":
        problems.append(f"root element is <{local(root.tag)}>, not <svg>")
    dims = []
    for name in ("width", "height"):
        m = LENGTH.match(root.get(name, ""))
        if not m or float(m.group(1)) <= 0:
            problems.append(f"no usable {name} (got {root.get(name)!r})")
        else:
            dims.append(float(m.group(1)))
    if size and len(dims) == 2 and (abs(dims[0] - size[0]) > 0.5 or abs(dims[1] - size[1]) > 0.5):
        problems.append(f"is {dims[0]:g}x{dims[1]:g}, expected {size[0]}x{size[1]}")
    ids, refs = set(), set()
    for node in root.iter():
        tag = local(node.tag)
        if tag not in SUPPORTED:
            problems.append(f"uses <{tag}>, which the game cannot draw")
        if node.get("id"):
            ids.add(node.get("id"))
        for key, value in node.attrib.items():
            if key.endswith("href"):
                problems.append(f"<{tag}> links to {value!r}; links are not followed")
            refs.update(URL.findall(value))
    for ref in sorted(refs - ids):
        problems.append(f"refers to #{ref}, which is not defined")
    return problems


def check_states(art, problems):
    full = os.path.join(art, "states.json")
    try:
        with open(full, encoding="utf-8") as f:
            data = json.load(f)
    except (OSError, ValueError) as e:
        problems.append(f"states.json: cannot be read as JSON ({e})")
        return
    table = data.get("states") if isinstance(data, dict) else None
    if not isinstance(table, dict):
        problems.append("states.json: no \"states\" object")
        return
    for name, state in table.items():
        where = f"states.json: {name}"
        if not isinstance(state, dict):
            problems.append(f"{where}: is not an object")
            continue
        for key in sorted(set(state) - STATE_KEYS):
            problems.append(f"{where}: unknown field {key!r}")
        if "#" in name and not picture_file(art, name.split("#", 1)[0]):
            problems.append(f"{where}: names a picture that does not exist")
        frames = state.get("frames", [])
        if not isinstance(frames, list) or not all(isinstance(p, str) for p in frames):
            problems.append(f"{where}: frames is not a list of paths")
            frames = []
        for p in frames:
            if not picture_file(art, p):
                problems.append(f"{where}: frame {p} does not exist")
        if "motion" in state and state["motion"] not in MOTIONS:
            problems.append(f"{where}: unknown motion {state['motion']!r}")
        fps = state.get("fps", 1)
        if not isinstance(fps, (int, float)) or isinstance(fps, bool) or fps <= 0:
            problems.append(f"{where}: fps must be a positive number")
        if "hide" in state and not isinstance(state["hide"], bool):
            problems.append(f"{where}: hide must be true or false")


def check(art):
    problems = []
    checked = set()
    for path, w, h in inventory.all_pictures():
        full = picture_file(art, path)
        if not full:
            problems.append(f"{path}: missing")
        elif full.endswith(".svg"):
            checked.add(os.path.normpath(full))
            problems += [f"{path}: {p}" for p in check_svg(full, (w, h))]
    for folder, _, files in os.walk(os.path.join(art, "Textures")):
        for name in files:
            if name.endswith(".svg"):
                full = os.path.join(folder, name)
                if os.path.normpath(full) in checked:
                    continue
                rel = os.path.relpath(full, art).replace(os.sep, "/")
                problems += [f"{rel}: {p}" for p in check_svg(full)]
    check_states(art, problems)
    return sorted(set(problems))


def main(argv):
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    art = argv[1] if len(argv) > 1 else os.path.join(root, "assets", "art")
    problems = check(art)
    for p in problems:
        print(p)
    count = len(inventory.all_pictures())
    print(f"{count} pictures checked: " + ("all good" if not problems else f"{len(problems)} problems"))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
