#!/usr/bin/env python3
"""Checks that every clip the game asks for is in assets/audio/ and fit to play.

    python3 tools/sound/check_sounds.py [--dir DIR]

For each name it finds the file the way the game does (N.ogg, else N.wav), checks it opens
as what it claims to be, that its length is sane, that it stays under the peak ceiling and
does not click, that effects are about equally loud and the music loops sit under them, and
that each loop joins its end to its start without a step in level or a click. Exits with 1
when anything fails; warnings alone leave it at 0.
"""

import argparse
import math
import os
import sys
from dataclasses import dataclass, field

from audio_files import AudioFileError, decode_ogg, ogg_info, read_wav
from catalogue import (CLIPS, EFFECT_LOUDNESS_DB, EFFECT_LOUDNESS_SLACK_DB, MUSIC,
                       MUSIC_LOUDNESS_DB, MUSIC_LOUDNESS_SLACK_DB, MUSIC_SECONDS,
                       MUSIC_UNDER_EFFECTS_DB, PEAK_CEILING_DB, SIZE_BUDGET_BYTES)
from levels import dbfs, peak, rms
from loudness import loudness
from seams import level_step_db, sample_step, usual_step

DEFAULT_DIR = os.path.normpath(
    os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "audio"))

CLIPPING_DB = -0.1
EDGE_DB = -40.0  # an effect starting or ending louder than this clicks
LENGTH_SLACK = 0.25
DC_LIMIT = 0.01
SEAM_LEVEL_DB = 3.0  # the level either side of a loop's seam may differ by this much
SEAM_STEP_SLACK = 1.5  # the seam's sample step against the steps the wave makes near it


@dataclass
class Verdict:
    name: str
    kind: str = "-"
    seconds: float = 0.0
    peak_db: float = float("nan")
    rms_db: float = float("nan")
    loudness_db: float = float("nan")
    seam_level_db: float = float("nan")
    seam_step: float = float("nan")
    usual_step: float = float("nan")
    failures: list = field(default_factory=list)
    warnings: list = field(default_factory=list)


def locate(folder, name):
    for extension in (".ogg", ".wav"):
        path = os.path.join(folder, name + extension)
        if os.path.isfile(path):
            return path
    return None


def _load(path, verdict):
    """Samples (None when they cannot be decoded here) after checking the container."""
    if path.endswith(".ogg"):
        rate, _channels, count = ogg_info(path)
        verdict.kind, verdict.seconds = "ogg", count / rate
        decoded = decode_ogg(path)
        if decoded is None:
            verdict.warnings.append("oggdec not installed: levels not measured")
            return None
        return decoded[2]
    rate, channels, x = read_wav(path)
    verdict.kind, verdict.seconds = f"wav/{channels}ch", len(x) / rate
    return x


def _check_length(clip, verdict):
    if clip.kind == MUSIC:
        low, high = MUSIC_SECONDS
    else:
        low, high = clip.seconds * (1 - LENGTH_SLACK), clip.seconds * (1 + LENGTH_SLACK)
    if not low <= verdict.seconds <= high:
        verdict.failures.append(f"{verdict.seconds:.2f} s long, {low:.2f}-{high:.2f} s expected")


def _check_levels(clip, x, verdict):
    if not x:
        verdict.failures.append("no samples")
        return
    verdict.peak_db, verdict.rms_db = dbfs(peak(x)), dbfs(rms(x))
    verdict.loudness_db = loudness(x)
    if verdict.peak_db >= CLIPPING_DB:
        verdict.failures.append(f"peaks at {verdict.peak_db:.1f} dBFS: clipping")
    elif verdict.peak_db >= PEAK_CEILING_DB:
        verdict.failures.append(
            f"peaks at {verdict.peak_db:.1f} dBFS, over the {PEAK_CEILING_DB} dBFS ceiling")
    offset = sum(x) / len(x)
    if abs(offset) > DC_LIMIT:
        verdict.warnings.append(f"DC offset {offset:+.3f}")
    if clip.kind == MUSIC:
        _check_loudness(verdict, MUSIC_LOUDNESS_DB, MUSIC_LOUDNESS_SLACK_DB)
        _check_seam(x, verdict)
        return
    _check_loudness(verdict, EFFECT_LOUDNESS_DB, EFFECT_LOUDNESS_SLACK_DB)
    for edge, value in (("starts", x[0]), ("ends", x[-1])):
        if dbfs(abs(value)) > EDGE_DB:
            verdict.failures.append(f"{edge} at {dbfs(abs(value)):.0f} dBFS: clicks")


def _check_loudness(verdict, target, slack):
    if not abs(verdict.loudness_db - target) <= slack:
        verdict.failures.append(f"loudness {verdict.loudness_db:.1f} dB, {target:.0f} "
                                f"\u00b1{slack:g} wanted")


def _check_seam(x, verdict):
    """A loop's end must run into its start as smoothly as the loop runs anywhere else."""
    verdict.seam_level_db = level_step_db(x)
    verdict.seam_step, verdict.usual_step = sample_step(x), usual_step(x)
    if abs(verdict.seam_level_db) > SEAM_LEVEL_DB:
        verdict.failures.append(f"level steps {verdict.seam_level_db:+.1f} dB at the loop seam, "
                                f"at most {SEAM_LEVEL_DB:g} dB allowed")
    if verdict.seam_step > SEAM_STEP_SLACK * verdict.usual_step:
        verdict.failures.append(f"loop seam jumps {verdict.seam_step:.3f}, steps near it rarely "
                                f"exceed {verdict.usual_step:.3f}: clicks")


def check_balance(clips, verdicts):
    """Music must sit under every effect, so that effects read over it."""
    # A silent or unreadable clip has failed already; it says nothing about the balance.
    effects = [v.loudness_db for c, v in zip(clips, verdicts)
               if c.kind != MUSIC and math.isfinite(v.loudness_db)]
    if not effects:
        return
    quietest = min(effects)
    for clip, verdict in zip(clips, verdicts):
        if clip.kind != MUSIC or not math.isfinite(verdict.loudness_db):
            continue
        margin = quietest - verdict.loudness_db
        if margin < MUSIC_UNDER_EFFECTS_DB:
            verdict.failures.append(f"only {margin:.1f} dB under the quietest effect, at least "
                                    f"{MUSIC_UNDER_EFFECTS_DB:g} dB wanted")


def check_clip(folder, clip):
    verdict = Verdict(clip.name)
    path = locate(folder, clip.name)
    if path is None:
        verdict.failures.append("missing (no .ogg or .wav)")
        return verdict
    try:
        x = _load(path, verdict)
    except AudioFileError as err:
        verdict.failures.append(str(err))
        return verdict
    _check_length(clip, verdict)
    if x is not None:
        _check_levels(clip, x, verdict)
    return verdict


def stray_files(folder):
    """Audio files nobody asks for: usually a misspelt name."""
    wanted = {os.path.normpath(c.name) for c in CLIPS}
    strays = []
    for root, _dirs, files in os.walk(folder):
        for file in files:
            relative = os.path.relpath(os.path.join(root, file), folder)
            stem, _ext = os.path.splitext(relative)
            if stem not in wanted:
                strays.append(relative)
    return sorted(strays)


def folder_bytes(folder):
    return sum(os.path.getsize(os.path.join(root, f))
               for root, _dirs, files in os.walk(folder) for f in files)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[1])
    parser.add_argument("--dir", default=DEFAULT_DIR, help="the audio folder to check")
    args = parser.parse_args(argv)
    verdicts = [check_clip(args.dir, clip) for clip in CLIPS]
    check_balance(CLIPS, verdicts)
    print(f"{'clip':24} {'format':7} {'seconds':>8} {'peak dBFS':>10} {'RMS dBFS':>9} "
          f"{'loudness':>9} {'seam dB':>8} {'seam step':>11}  result")
    for v in verdicts:
        result = "FAIL" if v.failures else ("warn" if v.warnings else "ok")
        notes = "; ".join(v.failures + v.warnings)
        step = (f"{v.seam_step:.3f}/{v.usual_step:.3f}" if v.seam_step == v.seam_step
                else "-")
        print(f"{v.name:24} {v.kind:7} {v.seconds:8.3f} {v.peak_db:10.1f} {v.rms_db:9.1f} "
              f"{v.loudness_db:9.1f} {v.seam_level_db:8.1f} {step:>11}  "
              f"{result}{'  ' + notes if notes else ''}")
    for stray in stray_files(args.dir) if os.path.isdir(args.dir) else []:
        print(f"warning: {stray} is not a clip the game asks for")
    if os.path.isdir(args.dir):
        total = folder_bytes(args.dir)
        over = " (over the budget)" if total > SIZE_BUDGET_BYTES else ""
        print(f"total {total / 1048576:.2f} MiB of {SIZE_BUDGET_BYTES / 1048576:.0f} MiB{over}")
    failed = sum(1 for v in verdicts if v.failures)
    print(f"{len(verdicts) - failed} of {len(verdicts)} clips pass")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
