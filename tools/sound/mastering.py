"""The last step for every clip: offsets out, edges faded, level set."""

from catalogue import EFFECT_PEAK_DB, MUSIC_CEILING_DB, MUSIC_RMS_DB
from filters import dc_block, looped
from levels import fade_edges, from_dbfs, limit, normalise_peak, normalise_rms
from timebase import samples


def master_effect(x):
    # The fades are a safety net under each recipe's own envelope: even a sharp attack
    # starts from silence, and nothing is cut off while still sounding.
    clean = fade_edges(dc_block(x), 0.001, 0.012)
    return normalise_peak(clean, EFFECT_PEAK_DB)


def master_music(x):
    # No fades: a loop's end must run straight into its start. The offset filter runs as if
    # the loop had been playing already, so it leaves no step at the seam either.
    clean = looped(dc_block, x, samples(1.0))
    # Mallets and drums peak far above their loudness, so reaching the level takes a limiter
    # on the strike transients. Limiting lowers the loudness a little, hence a second round.
    # The ceiling leaves headroom for the overshoot Vorbis adds on decoding.
    ceiling = from_dbfs(MUSIC_CEILING_DB - 0.5)
    loud = clean
    for _ in range(2):
        loud = normalise_rms(loud, MUSIC_RMS_DB)
        loud = looped(lambda x: limit(x, ceiling), loud, samples(0.5), samples(0.05))
    return loud
