"""The animator states' look, written to assets/art/states.json."""

import json

from inventory import DICE_SETS, frames

SNAKE = "Textures/props/snake"
SPIDER = "Textures/props/spider"
MONSTER = "Textures/props/monster"
SMOKE = "Textures/props/smoke"
RABBIT = "Textures/props/rabbit"
EVIL = "Textures/props/evil"
WHEEL_HUB = "Textures/menu/wheel/hub"


def states():
    s = {
        # States that show nothing or just the object's own picture are listed too, so the
        # file says every state was thought about.
        "idle": {},
        "end": {},
        "none": {},
        "walk": {"motion": "hop"},
        "ice": {"frames": frames("Textures/anim/ice/form")},
        "iceEnd": {"frames": frames("Textures/anim/ice/block")},
        "melt": {"frames": frames("Textures/anim/ice/melt"), "motion": "fadeOut"},
        "web": {"frames": frames("Textures/anim/web")},
        "webOff": {"frames": frames("Textures/anim/web"), "motion": "fadeOut"},
    }
    for effect in (8, 14, 15, 16, 17):
        s[f"player_extra_{effect}"] = {"frames": frames(f"Textures/anim/effect_{effect}")}
    for d in range(DICE_SETS):
        # 15 fps over 0.8 s runs the six tumbling frames twice: a quick, lively spin.
        s[f"roll_{d}"] = {"frames": [f"Textures/dice/dice_{d}/roll/{k}" for k in range(6)], "fps": 15}
    s.update({
        f"{SNAKE}#rest": {},
        f"{SNAKE}#bite": {"frames": frames("Textures/anim/snake"), "fps": 5, "motion": "pulse"},
        f"{SPIDER}#rest": {"motion": "sway"},
        f"{SPIDER}#attack": {"frames": frames("Textures/anim/spider"), "motion": "shake"},
        f"{MONSTER}#hidden": {"hide": True},
        f"{MONSTER}#attack": {"motion": "popIn"},
        f"{MONSTER}#angry": {"frames": frames("Textures/anim/monster"), "fps": 4, "motion": "shake"},
        f"{MONSTER}#fade": {"motion": "fadeOut"},
        "lava": {"motion": "pulse"},
        "butterfly": {"frames": frames("Textures/anim/butterfly"), "fps": 8, "motion": "bob"},
        f"{SMOKE}#none": {"hide": True},
        f"{SMOKE}#puff": {"frames": frames("Textures/anim/smoke"), "motion": "rise"},
        f"{RABBIT}#sit": {},
        f"{RABBIT}#run": {"frames": frames("Textures/anim/rabbit"), "fps": 8, "motion": "hop"},
        # The knock-back burst pops up, fades and is gone until the next knock.
        f"{EVIL}#burst": {"motion": "popIn"},
        f"{EVIL}#fade": {"motion": "fadeOut"},
        f"{EVIL}#gone": {"hide": True},
        # The wheel's hub button beckons while a free spin is due.
        f"{WHEEL_HUB}#idle": {},
        f"{WHEEL_HUB}#btnChance": {"motion": "pulse"},
    })
    return s


def states_json():
    return json.dumps({"states": states()}, indent=2) + "\n"
