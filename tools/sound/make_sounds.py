#!/usr/bin/env python3
"""Synthesizes every sound and music loop of the game into assets/audio/.

    python3 tools/sound/make_sounds.py [--out DIR] [--only NAME ...]

The output is committed, so the game never runs this. The same run gives the same files:
all randomness is seeded per clip, and Vorbis streams get fixed serial numbers.
"""

import argparse
import os
import sys
import zlib

import effects_creatures
import effects_ui
import effects_world
import music_meadow
import music_menu
import music_sky
import music_volcano
from audio_files import encode_ogg, write_wav
from catalogue import CLIPS, MUSIC
from levels import dbfs, peak, rms
from loudness import loudness
from mastering import master_effect, master_music
from noise import generator
from timebase import seconds

RECIPES = {
    "Sounds/button": effects_ui.button,
    "Sounds/Coin": effects_ui.coin,
    "Sounds/ding": effects_ui.ding,
    "Sounds/fingersnap": effects_ui.fingersnap,
    "Sounds/hissy_monster": effects_creatures.hissy_monster,
    "Sounds/hitOrthrow": effects_world.hit_or_throw,
    "Sounds/Ladder": effects_ui.ladder,
    "Sounds/map2_3": effects_world.lava_rumble,
    "Sounds/single_dice": effects_world.single_dice,
    "Sounds/snake_hiss": effects_creatures.snake_hiss,
    "Sounds/spider_bite": effects_creatures.spider_bite,
    "Sounds/teleport": effects_ui.teleport,
    "Sounds/winSound": effects_ui.win_sound,
    "Sounds/wrong": effects_ui.wrong,
    "Sounds/iced": effects_world.iced,
    "Sounds/ice_crack": effects_world.ice_crack,
    "Sounds/music/map_0": music_meadow.render,
    "Sounds/music/map_1": music_volcano.render,
    "Sounds/music/map_2": music_sky.render,
    "Sounds/music/menu": music_menu.render,
}

DEFAULT_OUT = os.path.normpath(
    os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "audio"))


def make(clip, out_dir):
    """Renders one clip, writes it and returns its mastered samples."""
    path = os.path.join(out_dir, clip.name + clip.extension)
    if clip.kind == MUSIC:
        x = master_music(RECIPES[clip.name]())
        encode_ogg(path, x, quality=3, serial=zlib.crc32(clip.name.encode()) & 0x7FFFFFFF,
                   loop=True)
    else:
        x = master_effect(RECIPES[clip.name](generator(clip.name)))
        write_wav(path, x)
    return path, x


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[1])
    parser.add_argument("--out", default=DEFAULT_OUT, help="folder to write into")
    parser.add_argument("--only", nargs="+", metavar="NAME", help="clip names to remake")
    args = parser.parse_args(argv)
    missing = set(c.name for c in CLIPS) ^ set(RECIPES)
    if missing:
        sys.exit(f"clips and recipes disagree about: {', '.join(sorted(missing))}")
    chosen = [c for c in CLIPS if not args.only or c.name in args.only]
    unknown = set(args.only or ()) - set(c.name for c in CLIPS)
    if unknown:
        sys.exit(f"no such clip: {', '.join(sorted(unknown))}")
    print(f"{'clip':24} {'seconds':>8} {'peak dBFS':>10} {'RMS dBFS':>9} {'loudness':>9} "
          f"{'bytes':>9}")
    for clip in chosen:
        path, x = make(clip, args.out)
        print(f"{clip.name:24} {seconds(len(x)):8.3f} {dbfs(peak(x)):10.1f} "
              f"{dbfs(rms(x)):9.1f} {loudness(x):9.1f} {os.path.getsize(path):9d}", flush=True)


if __name__ == "__main__":
    main(sys.argv[1:])
