"""Board backgrounds: landscape, track, ladders, snakes, start, finish and square numbers."""

import math

import themes
from boarddata import HEIGHT, WIDTH, Board
from glyphs import word
from palette import GOLD, GOLD_LIGHT, INK, RED, WHITE
from shapes import outlined, rounded_star_d
from svg import Doc, catmull_samples, circle, ellipse, group, num, path, poly_d, rect
from tiles import TILE_SIZE

# Every snake wears the green of the one snake-head picture; the bands tell them apart.
SNAKE_COLOURS = [  # body, dark, bands
    ("#74d94e", "#2f8f34", "#ffd23a"),
    ("#6fd44a", "#2f8f34", "#ff7a3c"),
    ("#7ade54", "#2f8f34", "#b07cff"),
    ("#70d64c", "#2f8f34", "#ff5f7e"),
    ("#76da50", "#2f8f34", "#3cc8ff"),
    ("#72d84e", "#2f8f34", "#fff4b0"),
]


def track(doc, board, style):
    """The walking path: a soft shadow, an inked band, the band's colour and a dashed centre."""
    # Straight joins: the bends hide under the tiles, so the zigzag rows read as stepping stones.
    curves = [poly_d([board.at(i) for i in run], closed=False) for run in board.main_runs()]
    curves += [poly_d([board.at(i) for i in chain], closed=False) for chain in board.branches()]
    d = "".join(curves)
    common = dict(fill="none", stroke_linecap="round", stroke_linejoin="round")
    return group([
        path(d, stroke=INK, stroke_width=style["width"] + 14, opacity=0.22,
             transform="translate(3 6)", **common),
        path(d, stroke=INK, stroke_width=style["width"] + 6, **common),
        path(d, stroke=style["edge"], stroke_width=style["width"], **common),
        path(d, stroke=style["band"], stroke_width=style["width"] - 8, **common),
        path(d, stroke=style["dash"], stroke_width=3, stroke_dasharray="2 10", opacity=0.8, **common),
    ])


def ladder(doc, a, b):
    """Wooden ladder from square a to square b, with a drop shadow and glossy rails."""
    dx, dy = b[0] - a[0], b[1] - a[1]
    length = math.hypot(dx, dy)
    ux, uy = dx / length, dy / length
    nx, ny = -uy, ux
    half = 13
    rails = ""
    for side in (-1, 1):
        rails += (f"M{num(a[0] + side * half * nx)} {num(a[1] + side * half * ny)}"
                  f"L{num(b[0] + side * half * nx)} {num(b[1] + side * half * ny)}")
    rungs = ""
    count = max(2, int(length / 17))
    for k in range(1, count):
        t = k / count
        cx, cy = a[0] + dx * t, a[1] + dy * t
        rungs += (f"M{num(cx - half * nx)} {num(cy - half * ny)}"
                  f"L{num(cx + half * nx)} {num(cy + half * ny)}")
    common = dict(fill="none", stroke_linecap="round")
    return group([
        path(rails + rungs, stroke=INK, stroke_width=9, opacity=0.25, transform="translate(4 6)", **common),
        path(rungs, stroke=INK, stroke_width=8, **common),
        path(rungs, stroke="#c98a4a", stroke_width=4, **common),
        path(rails, stroke=INK, stroke_width=10, **common),
        path(rails, stroke="#e8a65a", stroke_width=6, **common),
        path(rails, stroke="#ffd9a0", stroke_width=2, opacity=0.9,
             transform=f"translate({num(-nx * 1.2)} {num(-ny * 1.2)})", **common),
    ])


def snake_body(doc, index, pts):
    """A tapered snake body from the head square to its tail, with bands and a sheen."""
    body, dark, band = SNAKE_COLOURS[index % len(SNAKE_COLOURS)]
    line = catmull_samples(pts, 16)
    n = len(line)
    left, right, centre = [], [], []
    for i, (x, y) in enumerate(line):
        px, py = line[max(i - 1, 0)]
        qx, qy = line[min(i + 1, n - 1)]
        tx, ty = qx - px, qy - py
        tl = math.hypot(tx, ty) or 1
        nx, ny = -ty / tl, tx / tl
        t = i / (n - 1)
        w = 17 * (1 - t) ** 0.7 + 2.5 * t
        left.append((x + nx * w, y + ny * w))
        right.append((x - nx * w, y - ny * w))
        centre.append((x, y, nx, ny, w))
    d = poly_d(left + right[::-1])
    bands = []
    for i in range(10, n - 6, 11):
        j = i + 4
        bands.append(poly_d([left[i], left[j], right[j], right[i]]))
    sheen = [(x + nx * w * 0.5, y + ny * w * 0.5) for x, y, nx, ny, w in centre[4:int(n * 0.8)]]
    belly = [(x - nx * w * 0.35, y - ny * w * 0.35) for x, y, nx, ny, w in centre[:int(n * 0.9)]]
    return group([
        path(d, fill=INK, opacity=0.22, transform="translate(4 6)"),
        path(d, fill=body, stroke=INK, stroke_width=3.2, stroke_linejoin="round"),
        path(poly_d(belly, closed=False), fill="none", stroke=dark, stroke_width=3, opacity=0.35,
             stroke_linecap="round"),
        path("".join(bands), fill=band, stroke=INK, stroke_width=1.6, stroke_linejoin="round"),
        path(poly_d(sheen, closed=False), fill="none", stroke=WHITE, stroke_width=2.6,
             stroke_linecap="round", opacity=0.5),
    ])


def start_pad(doc, at):
    x, y = at
    fill = doc.radial([(0, WHITE), (0.6, "#ffe9a8"), (1, GOLD)], cx=0.45, cy=0.4)
    return group([
        ellipse(x + 3, y + 6, 44, 22, fill=INK, opacity=0.25),
        ellipse(x, y, 44, 22, fill=fill, stroke=INK, stroke_width=3),
        ellipse(x, y - 2, 34, 15, fill="none", stroke=WHITE, stroke_width=2, opacity=0.7),
        word("START", x, y + 1, 15, colour=RED, rim=1.6),
    ])


def finish_flag(doc, at):
    """A chequered flag on a pole, planted beside the last square, and a golden ring under it."""
    x, y = at
    glow = doc.radial([(0, GOLD_LIGHT, 0.9), (0.6, GOLD, 0.5), (1, GOLD, 0)])
    cells = []
    fx, fy, cw, ch = x + 14, y - 78, 9, 8
    for r in range(3):
        for c in range(4):
            wave = 2.5 * math.sin(c * 1.4)
            cells.append(rect(fx + c * cw, fy + r * ch + wave, cw, ch,
                              fill=INK if (r + c) % 2 else WHITE))
    flag = group(cells)
    outline = path(f"M{num(fx)} {num(fy)}" + "".join(
        f"L{num(fx + (c + 1) * cw)} {num(fy + 2.5 * math.sin(c * 1.4))}" for c in range(4))
        + f"L{num(fx + 4 * cw)} {num(fy + 3 * ch + 2.5 * math.sin(3 * 1.4))}"
        + "".join(f"L{num(fx + c * cw)} {num(fy + 3 * ch + 2.5 * math.sin(c * 1.4))}"
                  for c in range(3, -1, -1)) + "Z",
        fill="none", stroke=INK, stroke_width=2.5, stroke_linejoin="round")
    return group([
        circle(x, y, 46, fill=glow),
        circle(x, y, 30, fill="none", stroke=GOLD, stroke_width=6),
        circle(x, y, 30, fill="none", stroke=INK, stroke_width=1.6, opacity=0.6),
        rect(x + 10, y - 82, 5, 64, 2, fill="#d7dbe8", stroke=INK, stroke_width=2.2),
        circle(x + 12.5, y - 84, 5, fill=GOLD, stroke=INK, stroke_width=2),
        flag, outline,
        outlined(rounded_star_d(x - 30, y - 40, 9, 4), GOLD_LIGHT, width=2),
        outlined(rounded_star_d(x + 46, y - 30, 7, 3), WHITE, width=1.8),
    ])


def keep_out(board):
    """Pixel points the scenery must stay clear of: squares, track, ladders and snakes."""
    pts = []
    for run in board.main_runs() + board.branches():
        pts += catmull_samples([board.at(i) for i in run], 4)
    for a, b in board.ladders():
        pa, pb = board.at(a), board.at(b)
        pts += [(pa[0] + (pb[0] - pa[0]) * t / 10, pa[1] + (pb[1] - pa[1]) * t / 10) for t in range(11)]
    for _, sp in board.snake_paths():
        pts += catmull_samples(sp, 4)
    pts.append(board.start())
    return pts


def background(root, mapid, doc=None):
    board = Board.load(root, mapid)
    doc = doc or Doc(WIDTH, HEIGHT)
    theme = themes.THEMES[mapid]
    doc.add(theme.landscape(doc, board, keep_out(board)))
    doc.add(track(doc, board, theme.TRACK))
    doc.add(start_pad(doc, board.start()))
    for index, pts in board.snake_paths():
        doc.add(snake_body(doc, index, pts))
    for a, b in board.ladders():
        doc.add(ladder(doc, board.at(a), board.at(b)))
    doc.add(finish_flag(doc, board.endpoint()))
    doc.add([circle(x, y, TILE_SIZE / 2 + 2, fill=INK, opacity=0.18) for _, (x, y) in board.numbered()])
    # The numbers sit just below their tiles, so they are painted with the board: one opaque
    # picture is far cheaper to draw every frame than a transparent layer over it.
    doc.add([square_number(sid, x, y) for sid, (x, y) in board.numbered()])
    return doc


# Large enough to read in the whole-board view, which shows the board smaller than the
# follow view does.
NUMBER_SIZE = 15
NUMBER_BELOW = TILE_SIZE / 2 + 10  # centre of a number below its square's centre


def square_number(sid, x, y):
    return word(str(sid), x, y + NUMBER_BELOW, NUMBER_SIZE, colour=WHITE, weight=3.2, rim=2)
