"""A frozen piece must still show whose it is: the stand's rim has to reach well past the ice."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import effects  # noqa: E402
import pieces  # noqa: E402
import svg  # noqa: E402

RIM = 5  # picture pixels of the stand's colour left around the ice on each side


class PieceStandTest(unittest.TestCase):
    def test_the_stand_reaches_past_the_ice_and_the_figures_disc(self):
        doc = svg.Doc(56, 56)
        block = effects.ice_block(doc)
        # The cube is the first rectangle of the picture: its width is the ice's width.
        width = float(block.split('width="', 1)[1].split('"', 1)[0])
        self.assertGreaterEqual(pieces.RING - width / 2, RIM)
        self.assertGreater(pieces.RING, pieces.INNER + RIM)
        self.assertLessEqual(pieces.RING * 2, pieces.SIZE)


if __name__ == "__main__":
    unittest.main()
