"""Reading and writing the two formats the game's mixer plays: 16-bit WAV and Ogg Vorbis."""

import io
import os
import shutil
import struct
import subprocess
import tempfile
import wave

from timebase import SAMPLE_RATE

FULL_SCALE = 32767


class AudioFileError(Exception):
    """A file that is missing, cut short or not what its name says."""


def to_pcm16(x):
    # Clamped, not wrapped: an overshoot must not turn into a full-scale crack.
    return struct.pack(
        f"<{len(x)}h", *(int(round(max(-1.0, min(1.0, v)) * FULL_SCALE)) for v in x)
    )


def write_wav(path, x):
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(SAMPLE_RATE)
        out.writeframes(to_pcm16(x))


def _read_wav_stream(stream, label):
    try:
        with wave.open(stream, "rb") as source:
            channels = source.getnchannels()
            width = source.getsampwidth()
            rate = source.getframerate()
            frames = source.readframes(source.getnframes())
    except (wave.Error, EOFError, struct.error) as err:
        raise AudioFileError(f"{label}: not a readable WAV ({err})") from err
    if width != 2:
        raise AudioFileError(f"{label}: {8 * width}-bit samples, 16-bit expected")
    count = len(frames) // 2
    values = struct.unpack(f"<{count}h", frames[: 2 * count])
    # Mono mix of however many channels there are; the checks only need levels.
    mono = [
        sum(values[i : i + channels]) / (channels * FULL_SCALE)
        for i in range(0, count - channels + 1, channels)
    ]
    return rate, channels, mono


def read_wav(path):
    try:
        with open(path, "rb") as handle:
            data = handle.read()
    except OSError as err:
        raise AudioFileError(f"{path}: {err.strerror}") from err
    if data[:4] != b"RIFF" or data[8:12] != b"WAVE":
        raise AudioFileError(f"{path}: no RIFF/WAVE header")
    return _read_wav_stream(io.BytesIO(data), path)


def encode_ogg(path, x, quality=3, serial=1, loop=False):
    """Encodes with oggenc; the stream serial is fixed so the same input gives the same bytes."""
    encoder = shutil.which("oggenc")
    if encoder is None:
        raise AudioFileError("oggenc not found (Debian package vorbis-tools)")
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    with tempfile.TemporaryDirectory() as scratch:
        source = os.path.join(scratch, "source.wav")
        write_wav(source, x)
        command = [encoder, "-Q", "-q", str(quality), "-s", str(serial), "-o", path]
        if loop:
            # Mixers that honour these tags loop on the exact sample, not on the decoder's end.
            command += ["-c", "LOOPSTART=0", "-c", f"LOOPLENGTH={len(x)}"]
        subprocess.run(command + [source], check=True)


def ogg_info(path):
    """(rate, channels, sample count) from the Vorbis headers and the last page's position."""
    try:
        with open(path, "rb") as handle:
            data = handle.read()
    except OSError as err:
        raise AudioFileError(f"{path}: {err.strerror}") from err
    if data[:4] != b"OggS":
        raise AudioFileError(f"{path}: no Ogg page magic")
    header = data.find(b"\x01vorbis")
    if header < 0 or header + 16 > len(data):
        raise AudioFileError(f"{path}: no Vorbis identification header")
    channels = data[header + 11]
    (rate,) = struct.unpack_from("<I", data, header + 12)
    last = data.rfind(b"OggS")
    if last < 0 or last + 14 > len(data):
        raise AudioFileError(f"{path}: last Ogg page is cut short")
    (granule,) = struct.unpack_from("<q", data, last + 6)
    if channels == 0 or rate == 0 or granule <= 0:
        raise AudioFileError(f"{path}: Vorbis headers give no playable audio")
    return rate, channels, granule


def decode_ogg(path):
    """Decoded samples through oggdec, or None when oggdec is not installed."""
    decoder = shutil.which("oggdec")
    if decoder is None:
        return None
    result = subprocess.run([decoder, "-Q", "-o", "-", path], capture_output=True, check=False)
    if result.returncode != 0:
        message = result.stderr.decode("utf-8", "replace").strip()
        raise AudioFileError(f"{path}: oggdec failed ({message})")
    return _read_wav_stream(io.BytesIO(result.stdout), path)
