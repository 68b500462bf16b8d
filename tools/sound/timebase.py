"""The one sample rate every clip is made at, and conversions to it."""

SAMPLE_RATE = 44100


def samples(seconds):
    return int(round(seconds * SAMPLE_RATE))


def seconds(count):
    return count / SAMPLE_RATE
