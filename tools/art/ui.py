"""Canvas pictures: seat panels, turn markers, timer, balloon, end panel and banners, notices."""

import creatures
import dice
from glyphs import word
from palette import (GOLD, GOLD_DARK, GOLD_LIGHT, ICE, ICE_DARK, INK, ORANGE,
                     PINK, PURPLE, RED, RED_DARK, WHITE, seat)
from shapes import (burst_d, heart_d, outlined, rounded_star_d, shine_ellipse,
                    stroke_twice)
from svg import circle, ellipse, group, num, path, polygon, rect, rotate
from tiles import snowflake, web


def panel(doc, s):
    """Seat panel laid out for what the game puts on it (canvas y up, origin in the middle):
    avatar 110 x 110 at (-60, 0), name at (50, 30), three time-out lights at y -30 from x 20,
    and the timer bar along the bottom edge at y -70."""
    main, dark, light = seat(s)
    fill = doc.linear([(0, light), (0.4, main), (1, dark)])
    plate = doc.linear([(0, WHITE), (1, "#e8ecf6")])
    well = doc.radial([(0, dark), (0.8, dark), (1, INK)])
    parts = [
        rect(6, 10, 212, 134, 26, fill=INK, opacity=0.3),
        rect(3, 4, 214, 136, 26, fill=fill, stroke=INK, stroke_width=4),
        rect(16, 9, 188, 14, 7, fill=WHITE, opacity=0.3),
        circle(50, 75, 55, fill=well, stroke=INK, stroke_width=3),
        circle(50, 75, 49, fill=light, opacity=0.3),
        rect(104, 28, 110, 36, 14, fill=plate, stroke=INK, stroke_width=3),
        rect(112, 32, 94, 7, 3.5, fill=WHITE, opacity=0.8),
    ]
    for k in range(3):
        parts.append(circle(130 + 30 * k, 105, 13, fill=dark, stroke=INK, stroke_width=2.4))
    parts.append(rect(8, 138, 204, 14, 7, fill=INK, opacity=0.55))
    parts.append(outlined(rounded_star_d(205, 14, 9, 4), GOLD_LIGHT, width=2))
    return group(parts)


def timer_bar(doc):
    fill = doc.linear([(0, "#7af05a"), (0.6, "#ffd23a"), (1, "#ff7a3a")], x2=1, y2=0)
    return group([rect(1, 1, 198, 10, 5, fill=fill, stroke=INK, stroke_width=2),
                  rect(6, 2.6, 188, 2.6, 1.3, fill=WHITE, opacity=0.55)])


def timeout_light(doc):
    fill = doc.radial([(0, "#ffe0a0"), (0.5, "#ff4d4d"), (1, "#a0101a")], cx=0.4, cy=0.35)
    return group([circle(12, 12, 10.5, fill=fill, stroke=INK, stroke_width=2),
                  shine_ellipse(9, 8, 3.6, 1.8, opacity=0.8)])


def crown(doc, cx, cy, w):
    fill = doc.linear([(0, GOLD_LIGHT), (1, GOLD_DARK)])
    k = w / 40
    def p(x, y):
        return (cx + (x - 20) * k, cy + (y - 20) * k)
    pts = [p(4, 32), p(2, 12), p(12, 20), p(20, 6), p(28, 20), p(38, 12), p(36, 32)]
    return group([polygon(pts, fill=fill, stroke=INK, stroke_width=2.6 * max(1, k * 0.8), stroke_linejoin="round"),
                  circle(*p(20, 6), 3 * k, fill=RED, stroke=INK, stroke_width=1.4 * k),
                  circle(*p(2, 12), 2.4 * k, fill=GOLD_LIGHT, stroke=INK, stroke_width=1.2 * k),
                  circle(*p(38, 12), 2.4 * k, fill=GOLD_LIGHT, stroke=INK, stroke_width=1.2 * k),
                  circle(*p(20, 26), 3 * k, fill="#3ae0ff", stroke=INK, stroke_width=1.2 * k),
                  path(f"M{num(p(6, 28)[0])} {num(p(6, 28)[1])}H{num(p(34, 28)[0])}", stroke=WHITE,
                       stroke_width=1.6 * k, opacity=0.6)])


def role(doc):
    return crown(doc, 20, 21, 38)


def my_turn(doc):
    fill = doc.radial([(0, WHITE), (0.4, GOLD_LIGHT), (1, GOLD)], cx=0.45, cy=0.4)
    return group([path(burst_d(20, 20, 19, 15, 12), fill=GOLD_LIGHT, opacity=0.6),
                  outlined(rounded_star_d(20, 21, 17, 8), fill, width=2.6),
                  circle(16, 20, 1.8, fill=INK), circle(24, 20, 1.8, fill=INK),
                  path("M16.5 24Q20 27 23.5 24", fill="none", stroke=INK, stroke_width=1.6, stroke_linecap="round")])


def op_turn(doc):
    glass = doc.linear([(0, "#e8f6ff"), (1, "#a8d4f0")])
    return group([rect(9, 4, 22, 5, 2, fill="#b06a32", stroke=INK, stroke_width=2),
                  rect(9, 31, 22, 5, 2, fill="#b06a32", stroke=INK, stroke_width=2),
                  path("M12 9H28C28 16 22 18 22 20C22 22 28 24 28 31H12C12 24 18 22 18 20C18 18 12 16 12 9Z",
                       fill=glass, stroke=INK, stroke_width=2.2, stroke_linejoin="round"),
                  path("M15 12H25C24 15 21 16 20 18C19 16 16 15 15 12ZM14.5 29C15 26 19 24 20 23C21 24 25 26 25.5 29Z",
                       fill=GOLD)])


def chat_balloon(doc):
    fill = doc.linear([(0, WHITE), (1, "#eef2fa")])
    d = ("M20 4H140C152 4 156 10 156 20V50C156 60 152 64 140 64H46L26 77L30 64H20"
         "C8 64 4 60 4 50V20C4 10 8 4 20 4Z")
    return group([path(d, fill=INK, opacity=0.25, transform="translate(0 2)"),
                  path(d, fill=fill, stroke=INK, stroke_width=3, stroke_linejoin="round"),
                  rect(16, 9, 128, 8, 4, fill=WHITE, opacity=0.7)])


def ribbon(doc, cx, y, w, colour, dark):
    fill = doc.linear([(0, colour), (1, dark)])
    half = w / 2
    tail = [polygon([(cx - half - 40, y + 10), (cx - half + 10, y + 10), (cx - half + 10, y + 60),
                     (cx - half - 40, y + 60), (cx - half - 22, y + 35)], fill=dark, stroke=INK, stroke_width=4,
                    stroke_linejoin="round"),
            polygon([(cx + half + 40, y + 10), (cx + half - 10, y + 10), (cx + half - 10, y + 60),
                     (cx + half + 40, y + 60), (cx + half + 22, y + 35)], fill=dark, stroke=INK, stroke_width=4,
                    stroke_linejoin="round")]
    band = path(f"M{num(cx - half)} {num(y)}Q{num(cx)} {num(y - 22)} {num(cx + half)} {num(y)}V{num(y + 56)}"
                f"Q{num(cx)} {num(y + 34)} {num(cx - half)} {num(y + 56)}Z", fill=fill, stroke=INK,
                stroke_width=4, stroke_linejoin="round")
    return group(tail + [band])


def trophy(doc, cx, cy, s):
    gold = doc.linear([(0, GOLD_LIGHT), (0.5, GOLD), (1, GOLD_DARK)], x2=1, y2=0)
    def P(x, y):
        return f"{num(cx + x * s)} {num(cy + y * s)}"
    cup = f"M{P(-24, -34)}L{P(24, -34)}C{P(24, -6)} {P(14, 8)} {P(0, 10)}C{P(-14, 8)} {P(-24, -6)} {P(-24, -34)}Z"
    handles = (f"M{P(-22, -26)}C{P(-40, -28)} {P(-38, -4)} {P(-14, 0)}"
               f"M{P(22, -26)}C{P(40, -28)} {P(38, -4)} {P(14, 0)}")
    return group([
        path(handles, fill="none", stroke=INK, stroke_width=9 * s, stroke_linecap="round"),
        path(handles, fill="none", stroke=GOLD, stroke_width=4.5 * s, stroke_linecap="round"),
        rect(cx - 5 * s, cy + 8 * s, 10 * s, 14 * s, 0, fill=GOLD_DARK, stroke=INK, stroke_width=3),
        rect(cx - 18 * s, cy + 20 * s, 36 * s, 12 * s, 4 * s, fill=gold, stroke=INK, stroke_width=3),
        path(cup, fill=gold, stroke=INK, stroke_width=3.5, stroke_linejoin="round"),
        outlined(rounded_star_d(cx, cy - 16 * s, 9 * s, 4 * s), WHITE, width=2),
        shine_ellipse(cx - 12 * s, cy - 24 * s, 4 * s, 7 * s, opacity=0.5, angle=10),
    ])


def win_banner(doc, variant):
    colours = [(RED, RED_DARK), (PURPLE, "#5a2fb0")][variant]
    rays = doc.radial([(0, GOLD_LIGHT, 0.9), (1, GOLD_LIGHT, 0)])
    parts = [ellipse(250, 100, 240, 100, fill=rays)]
    parts.append(path(burst_d(250, 92, 118, 70, 16), fill=GOLD_LIGHT, opacity=0.45))
    if variant == 0:
        parts.append(trophy(doc, 250, 58, 1.25))
        parts.append(ribbon(doc, 250, 118, 300, *colours))
        parts.append(word("WIN", 250, 142, 40, colour=GOLD_LIGHT, weight=8, rim=3.2, shade=GOLD_DARK))
    else:
        parts.append(crown(doc, 250, 60, 96))
        parts.append(ribbon(doc, 250, 118, 330, *colours))
        parts.append(word("WINNER", 250, 142, 34, colour=GOLD_LIGHT, weight=7, rim=3, shade=GOLD_DARK))
    for x, y, r in ((60, 40, 14), (440, 44, 12), (110, 100, 8), (392, 96, 9), (30, 150, 8), (470, 150, 10)):
        parts.append(outlined(rounded_star_d(x, y, r, r * 0.45), GOLD_LIGHT if r > 9 else WHITE, width=2.4))
    for x, y, c, a in ((150, 30, PINK, 20), (350, 24, "#3ae0ff", -30), (190, 10, "#7af05a", 60), (320, 70, ORANGE, 10)):
        parts.append(rect(x, y, 12, 6, 2, fill=c, stroke=INK, stroke_width=1.6, transform=rotate(a, x + 6, y + 3)))
    return group(parts)


def lose_banner(doc):
    cloud = doc.linear([(0, "#c8d0e4"), (1, "#7a84a8")])
    parts = [path("M120 120C90 120 86 80 118 76C116 40 170 30 186 56C200 20 270 20 282 58C300 36 360 44 352 82"
                  "C392 84 392 124 356 124Z", fill=cloud, stroke=INK, stroke_width=4, stroke_linejoin="round"),
             path("M180 130L172 150M240 132L232 156M300 130L292 150", stroke="#5ab4ff", stroke_width=5,
                  stroke_linecap="round"),
             outlined(heart_d(250, 70, 24), "#a8acc2", width=3.5),
             path("M250 52L242 66L256 76L246 90", fill="none", stroke=INK, stroke_width=3.5, stroke_linejoin="round"),
             ribbon(doc, 250, 124, 290, "#8a94b8", "#4a5278"),
             word("LOSE", 250, 148, 36, colour="#e8ecf6", weight=7, rim=3, shade="#9aa0b4")]
    return group(parts)


def hand(doc, x, y, s=1.0, angle=0):
    """A cartoon pointing hand whose fingertip is at (x, y); angle turns it about the tip."""
    skin = doc.linear([(0, "#ffe6c8"), (1, "#f4b888")])
    parts = [
        rect(-15, 17, 28, 28, 10, fill=skin, stroke=INK, stroke_width=2.6),
        rect(-4.5, 0, 9, 26, 4.5, fill=skin, stroke=INK, stroke_width=2.6),
        rect(-2.2, 17, 5, 8, 0, fill=skin),
        path("M-15 25C-22 24 -22 34 -14 34", fill=skin, stroke=INK, stroke_width=2.6),
        path("M-8 24V30M-1 27V31M6 24V30", stroke=INK, stroke_width=1.6, stroke_linecap="round", opacity=0.6),
        rect(-11, 44, 20, 10, 3, fill="#2f8cff", stroke=INK, stroke_width=2.4),
        ellipse(-1.5, 4, 2, 1.4, fill=WHITE, opacity=0.7),
    ]
    return group(parts, transform=f"translate({num(x)} {num(y)}) rotate({num(angle)}) scale({num(s)})")


def nonity(doc, k):
    """Hints over the dice: 0 'tap a die', 1 'pick a die'."""
    pill = doc.linear([(0, WHITE), (1, "#e6ecfa")])
    parts = [rect(4, 6, 292, 70, 35, fill=INK, opacity=0.3),
             rect(2, 2, 292, 70, 35, fill=pill, stroke=INK, stroke_width=3.5)]
    if k == 0:
        parts.append(group(dice.die(doc, 0, 5), transform="translate(16 8) scale(0.62)"))
        parts.append(hand(doc, 62, 46, 0.62, -30))
        parts.append(word("TAP", 190, 38, 30, colour="#2f8cff", weight=6, rim=2.6))
    else:
        parts.append(group(dice.die(doc, 0, 3), transform="translate(10 10) scale(0.56)"))
        parts.append(group(dice.die(doc, 0, 6), transform="translate(62 10) scale(0.56)"))
        parts.append(rect(60, 10, 54, 52, 14, fill="none", stroke=GOLD, stroke_width=4))
        parts.append(hand(doc, 88, 50, 0.6, -10))
        parts.append(word("PICK", 205, 38, 28, colour=ORANGE, weight=5.6, rim=2.6))
    return group(parts)


def coin(doc, cx, cy, r):
    fill = doc.radial([(0, GOLD_LIGHT), (0.7, GOLD), (1, GOLD_DARK)], cx=0.4, cy=0.35)
    return group([circle(cx, cy, r, fill=fill, stroke=INK, stroke_width=3),
                  circle(cx, cy, r * 0.7, fill="none", stroke=GOLD_DARK, stroke_width=2.4),
                  outlined(rounded_star_d(cx, cy, r * 0.45, r * 0.2), GOLD_LIGHT, width=1.6)])


def no_money(doc):
    board = doc.linear([(0, "#fff8e8"), (1, "#ffe0b0")])
    parts = [rect(8, 14, 488, 280, 40, fill=INK, opacity=0.3),
             rect(4, 6, 488, 280, 40, fill=board, stroke=INK, stroke_width=5),
             ellipse(150, 200, 90, 22, fill=INK, opacity=0.15)]
    purse = doc.linear([(0, "#c08a5a"), (1, "#7a4a24")])
    parts += [path("M80 120C80 90 220 90 220 120L230 200C230 226 70 226 70 200Z", fill=purse, stroke=INK, stroke_width=4),
              path("M110 100C120 70 180 70 190 100", fill="none", stroke=INK, stroke_width=4),
              coin(doc, 150, 160, 26)]
    parts.append(stroke_twice("M100 108L200 212M200 108L100 212", RED, 12, rim=3.5))
    parts.append(word("NO", 360, 110, 54, colour=RED, weight=10, rim=4))
    parts.append(word("COINS", 360, 186, 46, colour=GOLD, weight=9, rim=4, shade=GOLD_DARK))
    return group(parts)


def badge(doc, kind):
    """Small status badges drawn above a piece: frozen, caught in a web, disconnected."""
    if kind == "ice":
        fill = doc.radial([(0, WHITE), (0.6, ICE), (1, ICE_DARK)], cx=0.4, cy=0.35)
        return group([circle(16, 16, 14, fill=fill, stroke=INK, stroke_width=2.4),
                      group(snowflake(9, colour="#3a9ae0", width=2, outline=WHITE), transform="translate(16 16)")])
    if kind == "spider":
        fill = doc.radial([(0, "#f0eaff"), (1, "#b8acd8")], cx=0.4, cy=0.35)
        return group([circle(16, 16, 14, fill=fill, stroke=INK, stroke_width=2.4),
                      group(web(10, colour=WHITE, width=1.1), transform="translate(16 16)"),
                      group(creatures.spider(doc), transform="translate(16 17) scale(0.36)")])
    fill = doc.radial([(0, "#ffe0a0"), (1, ORANGE)], cx=0.4, cy=0.35)
    return group([circle(16, 16, 14, fill=fill, stroke=INK, stroke_width=2.4),
                  path("M11 9V13M21 9V13", stroke=INK, stroke_width=2.6, stroke_linecap="round"),
                  rect(8, 13, 16, 8, 3, fill="#d7dbe8", stroke=INK, stroke_width=2),
                  path("M16 21V26", stroke=INK, stroke_width=2.6, stroke_linecap="round"),
                  stroke_twice("M7 25L25 7", RED, 2.4, rim=1.2)])


def number_glyph(doc, char):
    fill_colour = {"plus": "#7af05a", "minus": "#ff5a5a"}.get(char, GOLD)
    text = {"plus": "+", "minus": "-"}.get(char, char)
    return word(text, 13, 17, 26, colour=fill_colour, weight=5.6, rim=2.4, shade=GOLD_DARK if len(char) == 1 else None)


def window_icon(doc):
    base = doc.radial([(0, "#8ad8ff"), (1, "#1657c7")], cx=0.4, cy=0.3)
    pawn = doc.radial([(0, "#ffb0a8"), (0.6, RED), (1, RED_DARK)], cx=0.4, cy=0.3)
    return group([rect(2, 2, 60, 60, 16, fill=base, stroke=INK, stroke_width=3),
                  group(dice.die(doc, 0, 5), transform="translate(4 16) scale(0.5) rotate(-10 45 45)"),
                  path("M40 56C38 46 42 40 46 36C40 34 40 24 48 22C56 24 56 34 50 36C54 40 58 46 56 56Z",
                       fill=pawn, stroke=INK, stroke_width=2.6, stroke_linejoin="round"),
                  shine_ellipse(45, 26, 3, 1.6, opacity=0.7),
                  outlined(rounded_star_d(16, 13, 6, 2.6), GOLD_LIGHT, width=1.6)])


def waiting_card(doc):
    """The waiting room's card between the opponents' panels and the own one: the colour
    word at the top, the slots in the seat panels' order and the countdown in the middle."""
    fill = doc.linear([(0, "#7ac8ff"), (0.35, "#3f86ee"), (1, "#2a56c0")])
    well = doc.radial([(0, "#2a5cc8"), (1, "#1e4aa8")])
    parts = [rect(10, 14, 646, 842, 48, fill=INK, opacity=0.3),
             rect(6, 6, 646, 842, 48, fill=fill, stroke=INK, stroke_width=6),
             rect(46, 18, 566, 20, 10, fill=WHITE, opacity=0.3),
             rect(40, 70, 580, 720, 36, fill=well, stroke=INK, stroke_width=4, opacity=0.85)]
    for x, y, r in ((40, 40, 12), (620, 44, 10), (44, 820, 9), (616, 820, 9)):
        parts.append(outlined(rounded_star_d(x, y, r, r * 0.45), GOLD_LIGHT, width=2.2))
    return group(parts)
