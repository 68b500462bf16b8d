"""Short struck sounds that effects and drums are built from."""

from envelopes import curve, decay
from filters import bandpass, highpass
from levels import normalise_peak
from mixing import times
from noise import white
from oscillators import sine
from timebase import samples


def click(rng, centre, q, ring, length=None):
    """A tick of filtered noise: the sound of two hard things touching.

    Peaks at one whatever the filter, so a recipe's gain is the tick's actual loudness and
    not an accident of how the noise happened to fall.
    """
    n = samples(length if length is not None else ring * 1.2)
    burst = times(white(rng, n), decay(n, ring, attack=0.0003))
    return normalise_peak(bandpass(burst, centre, q), 0.0)


def hiss_burst(rng, cutoff, ring, length=None):
    """Bright noise with a fast fall: shakers, hats, the spray of a crack."""
    n = samples(length if length is not None else ring * 1.2)
    return times(highpass(white(rng, n), cutoff), decay(n, ring, attack=0.0005))


def thump(start_freq, end_freq, drop, ring, length=None):
    """A low sine whose pitch falls fast: a kick, a tom, a body landing."""
    n = samples(length if length is not None else ring)
    pitch = curve([(0.0, start_freq), (drop, end_freq)], n, exponential=True)
    return times(sine(pitch, n), decay(n, ring, attack=0.001))


def blip(freq_from, freq_to, length, ring):
    """A short gliding sine: sparkles, bubbles, chirps."""
    n = samples(length)
    pitch = curve([(0.0, freq_from), (length, freq_to)], n, exponential=True)
    return times(sine(pitch, n), decay(n, ring, attack=0.002))
