"""The stand under each seat's piece: a bold ring in the seat's colour, wider than the figure's
disc and than the ice of a frozen piece, so whose piece it is reads at board zoom, frozen or
not."""

from palette import INK, WHITE, seat
from svg import circle, ellipse, group

SIZE = 66
RING = 31.5   # outer radius of the stand
INNER = 21.0  # where the figure's disc covers it


def stand(doc, s):
    main, dark, light = seat(s)
    c = SIZE / 2
    fill = doc.radial([(0, light), (0.7, main), (0.9, main), (1, dark)], cx=0.5, cy=0.42, r=0.55)
    return group([ellipse(c, c + 4, RING, RING - 3, fill=INK, opacity=0.35),
                  circle(c, c, RING, fill=fill, stroke=INK, stroke_width=2.4),
                  circle(c, c, (RING + INNER) / 2 + 1, fill="none", stroke=WHITE, stroke_width=1.4,
                         opacity=0.55)])
