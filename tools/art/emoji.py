"""Twenty-two 64 x 64 chat stickers: round faces with one clear feeling each."""

from palette import GOLD_LIGHT, INK, PINK, RED, WHITE
from shapes import heart_d, outlined, rounded_star_d, shine_ellipse
from svg import circle, ellipse, group, num, path, rect

YELLOW = ("#fffde8", "#ffe85a", "#ffc21e")


def face(doc, colours=YELLOW):
    fill = doc.radial([(0, colours[0]), (0.45, colours[1]), (0.8, colours[1]), (1, colours[2])], cx=0.42, cy=0.35, r=0.72)
    return group([circle(32, 34, 27, fill=INK, opacity=0.25),
                  circle(32, 32, 27, fill=fill, stroke=INK, stroke_width=3),
                  shine_ellipse(22, 16, 9, 4, opacity=0.55)])


def _line(d, w=3):
    return path(d, fill="none", stroke=INK, stroke_width=w, stroke_linecap="round", stroke_linejoin="round")


def dots(y=27, r=3.4, gap=9):
    return group([circle(32 - gap, y, r, fill=INK), circle(32 + gap, y, r, fill=INK),
                  circle(32 - gap + 1.2, y - 1.2, 1.1, fill=WHITE), circle(32 + gap + 1.2, y - 1.2, 1.1, fill=WHITE)])


def arcs_happy(y=28):
    return _line(f"M18 {num(y)}Q23 {num(y - 6)} 28 {num(y)}M36 {num(y)}Q41 {num(y - 6)} 46 {num(y)}")


def open_mouth(y=38, w=12, h=10, tongue=True):
    d = f"M{num(32 - w)} {num(y)}Q32 {num(y + h * 2)} {num(32 + w)} {num(y)}Z"
    parts = [outlined(d, "#8a1a30", width=2.6)]
    if tongue:
        parts.append(path(f"M{num(32 - w * 0.5)} {num(y + h * 0.75)}Q32 {num(y + h * 0.2)} {num(32 + w * 0.5)} {num(y + h * 0.75)}"
                          f"Q32 {num(y + h * 1.2)} {num(32 - w * 0.5)} {num(y + h * 0.75)}Z", fill="#ff6a8a"))
    return group(parts)


def blush():
    return group([ellipse(17, 38, 4.5, 2.6, fill=PINK, opacity=0.6), ellipse(47, 38, 4.5, 2.6, fill=PINK, opacity=0.6)])


def tear(x, y, s=1.0):
    return outlined(f"M{num(x)} {num(y)}C{num(x - 5 * s)} {num(y + 8 * s)} {num(x - 4 * s)} {num(y + 12 * s)} "
                    f"{num(x)} {num(y + 12 * s)}C{num(x + 4 * s)} {num(y + 12 * s)} {num(x + 5 * s)} {num(y + 8 * s)} {num(x)} {num(y)}Z",
                    "#6ad0ff", width=2)


def happy(d):
    return [face(d), dots(), _line("M21 38Q32 49 43 38"), blush()]


def laughing(d):
    return [face(d), _line("M18 26L26 29L18 32M46 26L38 29L46 32"), open_mouth(36, 14, 11), tear(13, 26, 0.7), tear(51, 26, 0.7)]


def wow(d):
    return [face(d), dots(25, 4), ellipse(32, 42, 6, 7.5, fill="#8a1a30", stroke=INK, stroke_width=2.6),
            _line("M19 16Q23 13 27 15M37 15Q41 13 45 16", 2.6)]


def sad(d):
    return [face(d), dots(28), _line("M22 46Q32 38 42 46"), _line("M18 20L26 17M46 20L38 17", 2.6)]


def angry(d):
    return [face(d, ("#ffb08a", "#ff6a3a", "#d83a1a")), dots(30, 3.2),
            _line("M16 19L28 25M48 19L36 25", 3.4), _line("M22 45Q32 38 42 45"),
            _line("M48 8L52 12M52 8L48 12", 2.2)]


def cool(d):
    glasses = outlined("M12 22H52V26C52 33 46 35 42 35C37 35 34 31 33 27H31C30 31 27 35 22 35"
                       "C18 35 12 33 12 26Z", INK, width=2)
    return [face(d), glasses, path("M16 25L22 25M38 25L44 25", stroke=WHITE, stroke_width=2, opacity=0.7,
                                   stroke_linecap="round"), _line("M24 42Q34 48 42 40")]


def love(d):
    return [face(d), outlined(heart_d(22, 27, 7), RED, width=2.2), outlined(heart_d(42, 27, 7), RED, width=2.2),
            _line("M22 40Q32 49 42 40"), blush()]


def thinking(d):
    return [face(d), dots(26, 3), _line("M17 17Q22 13 27 16", 2.6), _line("M26 43H40", 3),
            outlined("M14 46C14 40 20 40 24 42C28 44 30 48 26 52C22 56 14 52 14 46Z", "#ffd23a", width=2.4),
            circle(52, 14, 3, fill=WHITE, stroke=INK, stroke_width=1.6), circle(57, 6, 4, fill=WHITE, stroke=INK, stroke_width=1.6)]


def crying(d):
    return [face(d), _line("M18 27Q23 24 28 27M36 27Q41 24 46 27"), tear(20, 30, 1.2), tear(44, 30, 1.2),
            open_mouth(40, 9, 6, tongue=False)]


def wink(d):
    return [face(d), circle(23, 27, 3.4, fill=INK), _line("M36 27Q41 23 46 27"), _line("M21 38Q32 49 43 38"), blush()]


def tongue(d):
    return [face(d), dots(), _line("M20 38H44"),
            outlined("M34 38V45C34 50 44 50 44 45V38Z", "#ff6a8a", width=2.4), path("M39 39V45", stroke="#d8405a", stroke_width=1.4)]


def sleepy(d):
    return [face(d), _line("M18 28Q23 31 28 28M36 28Q41 31 46 28"), ellipse(32, 43, 4, 3, fill="#8a1a30"),
            _line("M44 8H52L44 16H52", 2.4), _line("M52 20H57L52 25H57", 2)]


def scared(d):
    return [face(d, ("#e0f4ff", "#a8d8ff", "#5a9ae0")), circle(23, 27, 5, fill=WHITE, stroke=INK, stroke_width=2),
            circle(41, 27, 5, fill=WHITE, stroke=INK, stroke_width=2), circle(23, 27, 1.8, fill=INK), circle(41, 27, 1.8, fill=INK),
            _line("M20 44L24 41L28 44L32 41L36 44L40 41L44 44", 2.6)]


def kiss(d):
    return [face(d), arcs_happy(), _line("M30 38Q36 40 31 43Q36 46 30 48", 2.8), blush(),
            outlined(heart_d(48, 44, 5), RED, width=2)]


def dizzy(d):
    spiral = "M23 27m-5 0a5 5 0 1 1 5 5a3 3 0 1 1 -3 -3"
    spiral2 = "M41 27m-5 0a5 5 0 1 1 5 5a3 3 0 1 1 -3 -3"
    return [face(d), _line(spiral, 2.4), _line(spiral2, 2.4), _line("M24 44Q28 40 32 44T40 44", 2.6),
            outlined(rounded_star_d(52, 10, 6, 2.6), GOLD_LIGHT, width=1.6), outlined(rounded_star_d(12, 10, 5, 2.2), GOLD_LIGHT, width=1.6)]


def nervous(d):
    return [face(d), dots(27), rect(22, 38, 20, 8, 3, fill=WHITE, stroke=INK, stroke_width=2.4),
            path("M27 38V46M32 38V46M37 38V46", stroke=INK, stroke_width=1.4), tear(50, 12, 0.9)]


def starstruck(d):
    return [face(d), outlined(rounded_star_d(22, 27, 8, 3.6), GOLD_LIGHT, width=2.2),
            outlined(rounded_star_d(42, 27, 8, 3.6), GOLD_LIGHT, width=2.2), open_mouth(38, 11, 8)]


def grin(d):
    return [face(d), arcs_happy(27), outlined("M16 36H48C47 45 40 50 32 50C24 50 17 45 16 36Z", WHITE, width=2.6),
            path("M16.5 41H47.5M24 36V48M32 36V50M40 36V48", stroke=INK, stroke_width=1.4)]


def confused(d):
    return [face(d), circle(23, 27, 3.4, fill=INK), circle(41, 25, 4.4, fill=INK), _line("M22 44Q27 40 32 44T42 42"),
            _line("M36 15Q41 12 46 16", 2.6)]


def party(d):
    hat = outlined("M20 16L33 3L40 19Z", "#9b5cff", width=2.2)
    return [face(d), hat, path("M25 13L35 8M30 17L38 14", stroke=GOLD_LIGHT, stroke_width=2.4, stroke_linecap="round"),
            circle(33, 3, 3, fill=RED, stroke=INK, stroke_width=1.6), arcs_happy(29), open_mouth(38, 11, 8), blush()]


def shy(d):
    return [face(d), _line("M18 29Q23 26 28 29M36 29Q41 26 46 29", 2.6),
            ellipse(17, 37, 6, 3.6, fill=PINK, opacity=0.85), ellipse(47, 37, 6, 3.6, fill=PINK, opacity=0.85),
            _line("M28 42Q32 45 36 42", 2.6), _line("M14 18L17 14M18 20L21 15", 2)]


def sick(d):
    return [face(d, ("#e0ffc0", "#a8e070", "#60a030")), _line("M18 26L27 29M46 26L37 29", 2.8), dots(31, 2.8, 9),
            _line("M22 44Q27 40 32 44T42 44", 2.8), tear(50, 36, 0.8)]


STICKERS = [happy, laughing, wow, sad, angry, cool, love, thinking, crying, wink, tongue, sleepy,
            scared, kiss, dizzy, nervous, starstruck, grin, confused, party, shy, sick]


def sticker(doc, n):
    return group(STICKERS[n](doc))
