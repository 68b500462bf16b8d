"""Tests for the sound tools: python3 -m unittest discover -s tools/sound"""

import math
import os
import shutil
import tempfile
import unittest

import check_sounds
import make_sounds
from audio_files import AudioFileError, encode_ogg, ogg_info, read_wav, write_wav
from catalogue import (CLIPS, EFFECT, EFFECT_LOUDNESS_DB, MAX_LIMITING_DB, MUSIC,
                       MUSIC_LOUDNESS_DB, PEAK_CEILING_DB, Clip)
from filters import looped, lowpass
from levels import dbfs, from_dbfs, limit, peak, rms, scaled
from loudness import k_weighting, loudness
from mastering import loud_as, master_effect, master_music
from noise import generator
from oscillators import partials, tone
from pitch import chord_tones, midi, voiced
from score import arpeggio, drums, melody, strum
from seams import (SEARCH_SECONDS, level_step_db, opened_at, sample_step, steadiest_opening,
                   usual_step)
from sequencer import Song, Voice
from timebase import SAMPLE_RATE, samples


def level_at(x, frequency):
    """Amplitude of one frequency in x (Goertzel over a Hann window)."""
    n = len(x)
    w = 2.0 * math.pi * frequency / SAMPLE_RATE
    coeff = 2.0 * math.cos(w)
    s1 = s2 = 0.0
    for i, v in enumerate(x):
        s0 = v * (0.5 - 0.5 * math.cos(2.0 * math.pi * i / n)) + coeff * s1 - s2
        s2, s1 = s1, s0
    power = s1 * s1 + s2 * s2 - coeff * s1 * s2
    return math.sqrt(max(power, 0.0)) / (n / 4.0)


def sine_wave(freq, count, amp=0.5):
    return [amp * math.sin(2.0 * math.pi * freq * i / SAMPLE_RATE) for i in range(count)]


def struck_bars(bars=4, bar_seconds=0.5):
    """A loop of bars that each start on a loud strike and die away to a faint hum before
    the next, the way a bar with a kick on one and a rest at its end does."""
    n = samples(bar_seconds)
    bar = [0.8 * math.exp(-7.0 * i / n) * math.sin(2.0 * math.pi * 220.0 * i / SAMPLE_RATE)
           + 0.01 * math.sin(2.0 * math.pi * 330.0 * i / SAMPLE_RATE) for i in range(n)]
    return bar * bars


def clacks(count=6, seconds=0.6, ring=200.0):
    """Short noise ticks with silence between them: a spiky clip like a dice throw."""
    rng = generator("clacks")
    x = [0.0] * samples(seconds)
    for k in range(count):
        start = samples(0.05 + k * 0.08)
        for i in range(samples(0.02)):
            x[start + i] += rng.uniform(-1.0, 1.0) * math.exp(-i / ring)
    return x


class OscillatorTest(unittest.TestCase):
    def test_high_saw_keeps_its_harmonics_and_folds_nothing_back(self):
        x = tone(5000.0, 8192, "saw")
        fundamental = level_at(x, 5000.0)
        self.assertGreater(level_at(x, 15000.0), 0.2 * fundamental)
        # A naive saw puts its 5th and 6th harmonics (25 and 30 kHz) at 19.1 and 14.1 kHz.
        for alias in (19100.0, 14100.0):
            self.assertLess(level_at(x, alias), 1e-3 * fundamental, alias)

    def test_modes_above_the_safe_limit_are_dropped(self):
        x = partials(9000.0, 4096, [(1.0, 1.0, 1.0), (2.6, 1.0, 1.0)])  # 23.4 kHz mode
        self.assertLess(level_at(x, SAMPLE_RATE - 23400.0), 1e-3)
        self.assertGreater(level_at(x, 9000.0), 0.5)


class PitchTest(unittest.TestCase):
    def test_note_names(self):
        for name, number in (("C4", 60), ("A4", 69), ("F#5", 78), ("Bb3", 58), ("C-1", 0)):
            self.assertEqual(midi(name), number, name)
        for bad in ("H4", "C", "c4", "C#b4"):
            with self.assertRaises(ValueError, msg=bad):
                midi(bad)

    def test_chords(self):
        self.assertEqual(chord_tones("Am7", 3), [57, 60, 64, 67])
        self.assertEqual(chord_tones("Dsus4", 4), [62, 67, 69])
        with self.assertRaises(ValueError):
            chord_tones("Cdim", 4)

    def test_voicing_stays_near_the_centre(self):
        for symbol in ("C", "F#m", "Bbmaj7", "G7"):
            tones = voiced(symbol, 62)
            self.assertTrue(all(56 <= t < 68 for t in tones), (symbol, tones))
            self.assertEqual(sorted(t % 12 for t in tones),
                             sorted(t % 12 for t in chord_tones(symbol, 4)))


class ScoreTest(unittest.TestCase):
    def test_melody_holds_rests_and_bar_positions(self):
        events = melody("C5 - . E5 | G5 - - - |", steps_per_beat=1)
        self.assertEqual([(e.beat, e.beats, e.midi) for e in events],
                         [(0.0, 2.0, 72), (3.0, 1.0, 76), (4.0, 4.0, 79)])

    def test_a_hold_carries_across_the_bar_line(self):
        (event,) = melody("C5 - - - | - - . . |", steps_per_beat=1)
        self.assertEqual(event.beats, 6.0)

    def test_mistakes_are_reported_with_their_place(self):
        cases = [("C5 - . | G5 - - - |", "bar 1 has 3 steps"),
                 ("C5 . - E5 |", "after a rest"),
                 ("- C5 E5 G5 |", "before any note"),
                 ("C5 X5 . . |", "not a note name")]
        for text, message in cases:
            with self.assertRaises(ValueError, msg=text) as caught:
                melody(text, steps_per_beat=1)
            self.assertIn(message, str(caught.exception))

    def test_chord_tone_numbers_climb_octaves(self):
        events = arpeggio(["C", "Am"], "1 4 3^ 2_", octave=4, steps_per_beat=1)
        self.assertEqual([e.midi for e in events], [60, 72, 79, 52, 69, 81, 88, 60])
        self.assertEqual([e.beat for e in events[4:]], [4.0, 5.0, 6.0, 7.0])

    def test_drums_use_fills_and_accents(self):
        events = drums("x . o .", bars=range(3), steps_per_beat=1, beats_per_bar=4,
                       fills={1: "g g g g"})
        self.assertEqual([e.beat for e in events], [0, 2, 4, 5, 6, 7, 8, 10])
        self.assertEqual([e.velocity for e in events[:3]], [1.0, 0.7, 0.4])

    def test_strum_staggers_the_chord_low_to_high(self):
        events = strum(["G"], "x - . .", centre=60, steps_per_beat=1, spread=0.1)
        self.assertEqual([e.midi for e in events], [55, 59, 62])
        self.assertEqual([round(e.beat, 6) for e in events], [0.0, 0.1, 0.2])
        self.assertTrue(all(e.beats == 2.0 for e in events))


def _one_sample_voice(value):
    return Voice("test", lambda f, held, variant: [value] * samples(held))


class LoopSeamTest(unittest.TestCase):
    def test_a_note_ringing_past_the_end_comes_back_at_the_start(self):
        song = Song("test", bpm=150, bars=1)
        ringing = Voice("ring", lambda f, held, variant: [1.0] * (song.samples_per_beat * 2))
        song.play(ringing, melody("C4", steps_per_beat=1, beats_per_bar=1, first_bar=3),
                  humanise=0.0)
        beat = song.samples_per_beat
        self.assertEqual(sum(song.dry), 2 * beat)
        self.assertEqual(song.dry[0], 1.0)
        self.assertEqual(song.dry[beat - 1], 1.0)
        self.assertEqual(song.dry[beat], 0.0)

    def test_the_reverb_tail_comes_round_as_if_the_loop_played_on(self):
        knock = Voice("knock", lambda f, held, variant: sine_wave(880.0, samples(0.05)))

        def mixed(bars):
            song = Song("test", bpm=150, bars=bars)
            hits = [e for bar in range(bars)
                    for e in melody("C4", steps_per_beat=1, beats_per_bar=1, first_bar=4 * bar + 3)]
            song.play(knock, hits, send=1.0, humanise=0.0)
            return song.mixdown()

        once, twice = mixed(1), mixed(2)
        self.assertGreater(rms(once[: samples(0.1)]), 0.01)  # the tail of the last beat
        # A loop this short warms the reverb up with one pass of itself; what would still be
        # ringing from the pass before that is under -80 dB.
        self.assertLess(max(abs(a - b) for a, b in zip(once + once, twice)), 1e-4)

    def test_tempos_off_the_sample_grid_are_refused(self):
        with self.assertRaises(ValueError):
            Song("test", bpm=120, bars=4)

    def test_looped_processing_matches_the_loop_played_forever(self):
        x = generator("seam").choices([-1.0, 0.0, 1.0], k=4000)
        smooth = lambda signal: lowpass(signal, 200.0)  # noqa: E731
        steady = smooth(x * 4)[3 * len(x):]
        ours = looped(smooth, x, preroll=len(x))
        self.assertLess(max(abs(a - b) for a, b in zip(ours, steady)), 1e-6)


class LevelTest(unittest.TestCase):
    def test_limiter_holds_the_ceiling_and_leaves_quiet_passages_alone(self):
        x = [0.3] * 20000
        for at in (5000, 5003, 12000):
            x[at] = 1.8
        y = limit(x, 0.5)
        self.assertLessEqual(peak(y), 0.5 + 1e-12)
        self.assertEqual(y[:4000], x[:4000])
        gains = [b / a for a, b in zip(x, y)]
        self.assertLess(max(abs(p - q) for p, q in zip(gains, gains[1:])), 0.02)

    def test_effects_are_levelled_faded_and_centred(self):
        x = [0.3 + v for v in sine_wave(440.0, samples(0.3), amp=2.0)]
        y = master_effect(x)
        self.assertAlmostEqual(loudness(y), EFFECT_LOUDNESS_DB, delta=0.05)
        self.assertLess(peak(y), from_dbfs(PEAK_CEILING_DB))
        self.assertEqual((y[0], abs(y[-1]) < 1e-6), (0.0, True))
        self.assertLess(abs(sum(y[samples(0.1):]) / len(y[samples(0.1):])), 0.01)

    def test_a_spiky_effect_is_limited_up_to_its_loudness(self):
        x = clacks()
        plain = scaled(x, from_dbfs(EFFECT_LOUDNESS_DB - loudness(x)))
        self.assertGreater(dbfs(peak(plain)), PEAK_CEILING_DB)  # gain alone would clip
        y = master_effect(x)
        self.assertAlmostEqual(loudness(y), EFFECT_LOUDNESS_DB, delta=0.05)
        self.assertLess(dbfs(peak(y)), PEAK_CEILING_DB)

    def test_limiting_stops_at_its_budget(self):
        # Ticks far too sharp to reach the loudness under the ceiling, then a faint hum far
        # enough from them for the limiter to let go, where the gain shows in full.
        x = clacks(ring=15.0) + sine_wave(1000.0, samples(0.1), amp=0.02)
        y = loud_as(x, EFFECT_LOUDNESS_DB)
        gains = [b / a for a, b in zip(x, y) if abs(a) > 0.005]
        self.assertAlmostEqual(dbfs(max(gains)) - dbfs(min(gains)), MAX_LIMITING_DB, delta=0.1)
        self.assertLess(dbfs(peak(y)), PEAK_CEILING_DB)
        self.assertLess(loudness(y), EFFECT_LOUDNESS_DB - 2.0)

    def test_music_is_levelled_without_fades_at_the_seam(self):
        rng = generator("music")
        x = sine_wave(110.0, samples(2.0), amp=0.2)
        for _ in range(3):
            x[rng.randrange(len(x))] += 3.0
        y = master_music(x)
        self.assertAlmostEqual(loudness(y), MUSIC_LOUDNESS_DB, delta=0.05)
        self.assertLess(dbfs(peak(y)), PEAK_CEILING_DB)
        self.assertGreater(abs(y[0] - y[-1]) + abs(y[100]), 1e-3)


class LoudnessTest(unittest.TestCase):
    def test_the_weighting_matches_the_published_48_khz_filter(self):
        shelf, high_pass = k_weighting(48000)
        published = (((1.53512485958697, -2.69169618940638, 1.19839281085285),
                      (-1.69065929318241, 0.73248077421585)),
                     ((1.0, -2.0, 1.0), (-1.99004745483398, 0.99007225036621)))
        for ours, theirs in zip((shelf, high_pass), published):
            for a, b in zip(ours[0] + ours[1], theirs[0] + theirs[1]):
                self.assertAlmostEqual(a, b, places=8)

    def test_a_mid_range_tone_reads_its_rms(self):
        x = sine_wave(1000.0, samples(0.5), amp=0.5)
        self.assertAlmostEqual(loudness(x), dbfs(rms(x)), delta=0.1)

    def test_silence_and_a_faint_tail_do_not_count(self):
        burst = sine_wave(1000.0, samples(0.2), amp=0.5)
        tail = sine_wave(1000.0, samples(1.0), amp=0.005)
        padded = [0.0] * samples(0.3) + burst + tail + [0.0] * samples(1.0)
        # Only the blocks that straddle the burst's edges pull the reading down a little.
        self.assertAlmostEqual(loudness(padded), loudness(burst), delta=1.0)
        self.assertLess(dbfs(rms(padded)), dbfs(rms(burst)) - 8.0)  # where plain RMS fails

    def test_the_ear_hears_lows_less_and_presence_more(self):
        middle = loudness(sine_wave(1000.0, samples(0.5)))
        self.assertLess(loudness(sine_wave(25.0, samples(0.5))), middle - 3.0)
        self.assertAlmostEqual(loudness(sine_wave(4000.0, samples(0.5))), middle + 3.5,
                               delta=0.6)

    def test_a_clip_shorter_than_a_block_and_silence(self):
        self.assertAlmostEqual(loudness(sine_wave(1000.0, samples(0.02))), -9.0, delta=0.5)
        self.assertEqual(loudness([0.0] * 1000), float("-inf"))
        self.assertEqual(loudness([]), float("-inf"))


class SeamTest(unittest.TestCase):
    def test_a_downbeat_after_a_quiet_bar_end_steps_up_in_level(self):
        loop = struck_bars()
        self.assertGreater(level_step_db(loop), 10.0)
        # The same rise happens at every bar line, not only at the file's end.
        self.assertAlmostEqual(level_step_db(loop, samples(0.5)), level_step_db(loop),
                               places=6)

    def test_opening_before_the_downbeat_joins_the_level(self):
        loop = struck_bars()
        at = steadiest_opening(loop)
        self.assertGreaterEqual(at, len(loop) - samples(SEARCH_SECONDS))
        opened = opened_at(loop, at)
        self.assertEqual(sorted(opened), sorted(loop))
        self.assertEqual(opened[len(loop) - at], loop[0])
        self.assertLess(abs(level_step_db(opened)), 0.5)
        self.assertLessEqual(sample_step(opened), usual_step(opened))

    def test_music_files_open_where_the_loop_runs_steadily(self):
        y = master_music(struck_bars())
        self.assertLess(abs(level_step_db(y)), 0.5)
        self.assertLess(sample_step(y), 1.5 * usual_step(y))


class AudioFileTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp()

    def tearDown(self):
        shutil.rmtree(self.folder)

    def path(self, name):
        return os.path.join(self.folder, name)

    def test_wav_round_trip_and_overshoot_clamps(self):
        x = [0.0, 0.25, -0.5, 1.7, -3.0]
        write_wav(self.path("a.wav"), x)
        rate, channels, y = read_wav(self.path("a.wav"))
        self.assertEqual((rate, channels, len(y)), (SAMPLE_RATE, 1, len(x)))
        for want, got in zip([0.0, 0.25, -0.5, 1.0, -32768 / 32767], y):
            self.assertAlmostEqual(got, max(-1.0, want), delta=1.5 / 32767)

    def test_broken_files_raise_a_clear_error(self):
        write_wav(self.path("good.wav"), [0.1] * 100)
        with open(self.path("good.wav"), "rb") as handle:
            header = handle.read(44)
        broken = {"empty.wav": b"", "noise.wav": b"not audio at all", "cut.wav": header[:30],
                  "empty.ogg": b"", "fake.ogg": b"OggS" + bytes(40)}
        for name, data in broken.items():
            with open(self.path(name), "wb") as handle:
                handle.write(data)
            reader = ogg_info if name.endswith(".ogg") else read_wav
            with self.assertRaises(AudioFileError, msg=name):
                reader(self.path(name))

    @unittest.skipUnless(shutil.which("oggenc"), "oggenc not installed")
    def test_ogg_keeps_the_exact_length_and_is_reproducible(self):
        x = sine_wave(330.0, 12345)
        encode_ogg(self.path("a.ogg"), x, serial=7)
        encode_ogg(self.path("b.ogg"), x, serial=7)
        self.assertEqual(ogg_info(self.path("a.ogg")), (SAMPLE_RATE, 1, 12345))
        with open(self.path("a.ogg"), "rb") as a, open(self.path("b.ogg"), "rb") as b:
            self.assertEqual(a.read(), b.read())


class CheckSoundsTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp()

    def tearDown(self):
        shutil.rmtree(self.folder)

    def verdict(self, x=None, raw=None, seconds=0.3):
        clip = Clip("Sounds/thing", EFFECT, seconds)
        path = os.path.join(self.folder, "Sounds", "thing.wav")
        if x is not None:
            write_wav(path, x)
        if raw is not None:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as handle:
                handle.write(raw)
        return check_sounds.check_clip(self.folder, clip)

    def test_a_good_effect_passes(self):
        v = self.verdict(master_effect(sine_wave(500.0, samples(0.3))))
        self.assertEqual((v.failures, v.warnings), ([], []))

    def test_faults_are_named(self):
        cut_off = sine_wave(500.0, samples(0.3), amp=0.7)[: samples(0.3) - 37]
        good = master_effect(sine_wave(500.0, samples(0.3)))
        too_quiet = scaled(good, from_dbfs(-4.0))
        hot = scaled(good, from_dbfs(-0.5) / peak(good))
        cases = [({}, "missing"),
                 ({"raw": b"RIFF1234WAVEjunk"}, "not a readable WAV"),
                 ({"x": master_effect(sine_wave(500.0, samples(2.0)))}, "s long"),
                 ({"x": [0.0] + [1.0] * 100 + [0.0] * samples(0.3)}, "clipping"),
                 ({"x": hot}, "over the -1.0 dBFS ceiling"),
                 ({"x": too_quiet}, "loudness -20.0 dB, -16 \u00b12 wanted"),
                 ({"x": scaled(good, from_dbfs(3.0))}, "loudness -13.0 dB"),
                 ({"x": cut_off}, "ends at")]
        for given, message in cases:
            shutil.rmtree(self.folder)
            os.makedirs(self.folder)
            v = self.verdict(**given)
            self.assertTrue(any(message in f for f in v.failures), (message, v.failures))

    def test_a_loop_that_does_not_join_up_fails(self):
        whole_cycles = sine_wave(441.0, 40000)  # 441 Hz: 100 samples a cycle
        fading = [v * min(1.0, (len(whole_cycles) - i) / samples(0.3))
                  for i, v in enumerate(whole_cycles)]  # a tail that never came round
        cases = [(whole_cycles, []), (whole_cycles[:-25], ["clicks"]),
                 (fading, ["level steps"]), (struck_bars(), ["level steps"]),
                 (opened_at(struck_bars(), steadiest_opening(struck_bars())), [])]
        for x, faults in cases:
            v = check_sounds.Verdict("loop")
            check_sounds._check_seam(x, v)
            self.assertEqual(len(v.failures), len(faults), v.failures)
            for fault, failure in zip(faults, v.failures):
                self.assertIn(fault, failure)

    def test_music_must_sit_under_the_effects(self):
        clips = [Clip("a", EFFECT, 1.0), Clip("b", EFFECT, 1.0), Clip("m", MUSIC, 36.0)]
        for music_db, passes in ((-22.0, True), (-20.0, False), (-14.0, False)):
            verdicts = [check_sounds.Verdict(c.name) for c in clips]
            for v, level in zip(verdicts, (-16.0, -16.4, music_db)):
                v.loudness_db = level
            check_sounds.check_balance(clips, verdicts)
            self.assertEqual(verdicts[2].failures == [], passes, (music_db, verdicts[2].failures))
            self.assertEqual(verdicts[0].failures + verdicts[1].failures, [])

    @unittest.skipUnless(shutil.which("oggenc") and shutil.which("oggdec"),
                         "vorbis-tools not installed")
    def test_music_files_are_checked_for_level_and_seam(self):
        clip = Clip("Sounds/loop", MUSIC, 31.0)
        path = os.path.join(self.folder, "Sounds", "loop.ogg")
        steady = sine_wave(441.0, samples(31.0), amp=1.0)
        steady = scaled(steady, from_dbfs(MUSIC_LOUDNESS_DB - loudness(steady)))
        jumps = steady[: -samples(0.6)] + [0.1 * v for v in steady[-samples(0.6):]]
        cases = [(steady, []), (jumps, ["level steps"]), (scaled(steady, 3.0), ["loudness"])]
        for x, faults in cases:
            encode_ogg(path, x, serial=3, loop=True)
            v = check_sounds.check_clip(self.folder, clip)
            self.assertEqual(len(v.failures), len(faults), v.failures)
            for fault, failure in zip(faults, v.failures):
                self.assertIn(fault, failure)

    def test_the_game_prefers_ogg_over_wav(self):
        os.makedirs(os.path.join(self.folder, "Sounds"))
        for ext in (".wav", ".ogg"):
            open(os.path.join(self.folder, "Sounds", "thing" + ext), "wb").close()
        self.assertTrue(check_sounds.locate(self.folder, "Sounds/thing").endswith(".ogg"))


class RecipeTest(unittest.TestCase):
    def test_every_effect_renders_finite_at_its_length_and_repeatably(self):
        self.assertEqual(set(make_sounds.RECIPES), {c.name for c in CLIPS})
        for clip in CLIPS:
            if clip.kind != EFFECT:
                continue
            recipe = make_sounds.RECIPES[clip.name]
            x = recipe(generator(clip.name))
            self.assertEqual(len(x), samples(clip.seconds), clip.name)
            self.assertTrue(all(math.isfinite(v) for v in x), clip.name)
            self.assertGreater(peak(x), 0.0, clip.name)
            if clip.name == "Sounds/single_dice":
                self.assertEqual(x, recipe(generator(clip.name)))


if __name__ == "__main__":
    unittest.main()
