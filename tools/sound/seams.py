"""Where a music loop joins its end to its start, and how well it joins there.

A loop is played end to start again and again, so its seam is heard as often as any bar
line. Two things give a seam away: a step in level (the last moments of the file much
quieter or louder than its first) and a click (a jump from the last sample to the first
that is larger than the wave ever moves from one sample to the next nearby).

Even a perfectly wrapped loop shows the first when its file starts on a downbeat: the last
eighth before the downbeat is often the quietest moment of a bar and the downbeat the
loudest. Opening the file a little before the downbeat, where the music runs steadily,
puts the seam where nothing changes.
"""

import math

from timebase import samples

WINDOW_SECONDS = 0.1  # how much either side of the seam is compared
SEARCH_SECONDS = 0.5  # how far before the downbeat a file may open


def _power(x, start, count):
    n = len(x)
    return sum(x[(start + i) % n] ** 2 for i in range(count)) / count


def _db(power):
    return 10.0 * math.log10(power) if power > 0.0 else -200.0


def level_step_db(x, at=0, window=None):
    """dB of the window after the seam over the window before it (positive: gets louder)."""
    count = min(window or samples(WINDOW_SECONDS), len(x) // 2)
    if count == 0:
        return 0.0
    return _db(_power(x, at, count)) - _db(_power(x, at - count, count))


def sample_step(x, at=0):
    return abs(x[at % len(x)] - x[at - 1]) if x else 0.0


def usual_step(x, at=0, window=None, share=0.99):
    """The step from one sample to the next that the wave near the seam rarely exceeds."""
    n = len(x)
    count = min(window or samples(WINDOW_SECONDS), n // 2)
    steps = sorted(abs(x[(at + i) % n] - x[(at + i - 1) % n])
                   for i in range(-count, count + 1) if i != 0)
    return steps[int(share * (len(steps) - 1))] if steps else 0.0


def steadiest_opening(x, search=None, window=None):
    """The sample, at most `search` before the loop's end, where the level changes least.

    Ties go to the point nearest the downbeat, so the file opens as close to it as it can.
    """
    n = len(x)
    count = min(window or samples(WINDOW_SECONDS), n // 2)
    reach = min(search or samples(SEARCH_SECONDS), n - 2 * count)
    if count == 0 or reach <= 0:
        return 0
    # Running sums of squares over the loop read twice, so windows may cross its end.
    running = [0.0]
    for i in range(2 * n):
        running.append(running[-1] + x[i % n] ** 2)

    def power(start):
        start %= n
        return (running[start + count] - running[start]) / count

    best, best_step = 0, abs(_db(power(0)) - _db(power(-count)))
    for back in range(1, reach + 1):
        at = n - back
        step = abs(_db(power(at)) - _db(power(at - count)))
        if step < best_step - 1e-9:
            best, best_step = at, step
    return best


def opened_at(x, at):
    """The same loop, its file starting at sample `at`."""
    at %= len(x) if x else 1
    return list(x[at:]) + list(x[:at])
