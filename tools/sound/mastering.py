"""The last step for every clip: offsets out, edges faded, loudness set, peaks held down."""

from catalogue import (EFFECT_LOUDNESS_DB, LIMITER_HEADROOM_DB, MAX_LIMITING_DB,
                       MUSIC_LIMITING_DB, MUSIC_LOUDNESS_DB, PEAK_CEILING_DB)
from filters import dc_block, looped
from levels import dbfs, fade_edges, from_dbfs, limit, peak, scaled
from loudness import loudness
from seams import opened_at, steadiest_opening
from timebase import samples

_CEILING = from_dbfs(PEAK_CEILING_DB - LIMITER_HEADROOM_DB)
_SEARCH_STEPS = 12  # halvings of the limiting budget: finer than a hundredth of a dB


def _limit_effect(x):
    # Quick enough to take the top off a click's sharpest grains, not the whole click.
    return limit(x, _CEILING, lookahead=0.001, release=0.01)


def loud_as(x, target_db, limiter=_limit_effect, budget_db=MAX_LIMITING_DB):
    """x at the target loudness with its peaks under the ceiling.

    Gain alone when that keeps the peaks down; otherwise the gain that, once the limiter has
    taken the peaks off, reads the target, found by halving. The budget is how far the
    limiter may pull the loudest peak under where the gain put it: a clip that needs more
    gets the budget and stays under its target.
    """
    level = loudness(x)
    if level == float("-inf"):
        return list(x)
    plain = target_db - level
    if peak(x) * from_dbfs(plain) <= _CEILING:
        return scaled(x, from_dbfs(plain))
    low, high = plain, dbfs(_CEILING / peak(x)) + budget_db
    if high <= low:
        return limiter(scaled(x, from_dbfs(high)))
    if loudness(limiter(scaled(x, from_dbfs(high)))) >= target_db:
        for _ in range(_SEARCH_STEPS):
            middle = 0.5 * (low + high)
            if loudness(limiter(scaled(x, from_dbfs(middle)))) < target_db:
                low = middle
            else:
                high = middle
    return limiter(scaled(x, from_dbfs(high)))


def master_effect(x):
    # The fades are a safety net under each recipe's own envelope: even a sharp attack
    # starts from silence, and nothing is cut off while still sounding.
    clean = fade_edges(dc_block(x), 0.001, 0.012)
    return loud_as(clean, EFFECT_LOUDNESS_DB)


def master_music(x):
    # No fades: a loop's end must run straight into its start. The offset filter and the
    # limiter run as if the loop had been playing already, so they leave no step at the seam.
    clean = looped(dc_block, x, samples(1.0))

    def limit_loop(y):
        return looped(lambda z: limit(z, _CEILING), y, samples(0.5), samples(0.05))

    loud = loud_as(clean, MUSIC_LOUDNESS_DB, limiter=limit_loop, budget_db=MUSIC_LIMITING_DB)
    # The loop is the same whichever sample the file opens on; opening it on a downbeat
    # would put the seam on the sharpest rise in level of the bar.
    return opened_at(loud, steadiest_opening(loud))
