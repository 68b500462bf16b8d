"""The checker must reject what the game's SVG reader cannot draw; these break a copy of the art."""

import json
import os
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import check_art  # noqa: E402

ART = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))),
                   "assets", "art")


class CheckArtTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp()
        self.art = os.path.join(self.dir, "art")
        shutil.copytree(ART, self.art)

    def tearDown(self):
        shutil.rmtree(self.dir)

    def write(self, rel, text):
        with open(os.path.join(self.art, rel), "w") as f:
            f.write(text)

    def test_committed_art_passes(self):
        self.assertEqual(check_art.check(self.art), [])

    def test_broken_pictures_are_named(self):
        cases = [
            ("<svg", "not well-formed"),
            ('<svg xmlns="http://www.w3.org/2000/svg" width="46"/>', "no usable height"),
            ('<svg xmlns="http://www.w3.org/2000/svg" width="46" height="46"><text>7</text></svg>', "<text>"),
            ('<svg xmlns="http://www.w3.org/2000/svg" width="46" height="46"><style>p{}</style></svg>', "<style>"),
            ('<svg xmlns="http://www.w3.org/2000/svg" width="46" height="46"><path fill="url(#g9)"/></svg>', "#g9"),
            ('<svg xmlns="http://www.w3.org/2000/svg" width="40" height="46"/>', "expected 46x46"),
        ]
        for text, expected in cases:
            with self.subTest(expected=expected):
                self.write("Textures/board/square_3.svg", text)
                problems = check_art.check(self.art)
                self.assertTrue(any("square_3" in p and expected in p for p in problems), problems)

    def test_missing_picture_is_named(self):
        os.remove(os.path.join(self.art, "Textures/ui/timer.svg"))
        self.assertIn("Textures/ui/timer: missing", check_art.check(self.art))

    def test_bad_states_are_named(self):
        path = os.path.join(self.art, "states.json")
        with open(path) as f:
            data = json.load(f)
        data["states"]["walk"] = {"motion": "zoom"}
        data["states"]["ice"] = {"frames": ["Textures/none/0"]}
        data["states"]["Textures/props/nothing#rest"] = {}
        data["states"]["melt"] = {"fps": 0, "colour": "red"}
        self.write("states.json", json.dumps(data))
        problems = "\n".join(check_art.check(self.art))
        for expected in ("unknown motion 'zoom'", "frame Textures/none/0 does not exist",
                         "names a picture that does not exist", "fps must be a positive number",
                         "unknown field 'colour'"):
            self.assertIn(expected, problems)

    def test_unreadable_states_file_is_reported(self):
        self.write("states.json", "{not json")
        self.assertTrue(any("cannot be read as JSON" in p for p in check_art.check(self.art)))


if __name__ == "__main__":
    unittest.main()
