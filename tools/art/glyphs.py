"""Letters and digits drawn as strokes, because the game's SVG reader has no <text>.

Each glyph is path data in a 10 x 16 box (y down) plus its width; `word` lays glyphs out and
draws them as fat ink strokes under coloured strokes, which gives bubbly outlined lettering.
"""

from palette import INK, WHITE
from svg import group, num, path

GLYPHS = {
    "0": ("M5 1A4 7 0 0 1 5 15A4 7 0 0 1 5 1Z", 10),
    "1": ("M2.2 4L5.6 1V15", 8),
    "2": ("M1.6 4.6C1.4 0.2 8.8 0.2 8.6 4.8C8.4 8 3.4 10.8 1.4 15H8.8", 10),
    "3": ("M1.6 1.4H8.4L4.4 6.8C9 6.6 9.4 10.2 8.6 12.4C7.2 15.6 2.6 15.6 1.2 13", 10),
    "4": ("M6.6 15V1L1.2 10.6H9.4", 10),
    "5": ("M8.4 1.2H2.6L2 7.2C4 5.6 9 6 8.8 10.6C8.6 15.6 2.6 15.8 1.2 13", 10),
    "6": ("M8 2C5 0.4 1.6 3 1.6 9.6C1.6 16 8.6 16 8.6 10.6C8.6 6 3 5.6 1.7 9", 10),
    "7": ("M1.2 1.2H8.8L4.2 15", 10),
    "8": ("M5 1.2A3.2 3.1 0 0 1 5 7.4A3.2 3.1 0 0 1 5 1.2Z"
          "M5 7.4A3.7 3.8 0 0 1 5 15A3.7 3.8 0 0 1 5 7.4Z", 10),
    "9": ("M2 14C5 15.6 8.4 13 8.4 6.4C8.4 0 1.6 0 1.6 5.4C1.6 10 7 10.4 8.3 7", 10),
    "+": ("M5 4V13M0.8 8.5H9.2", 10),
    "-": ("M1.2 8.5H8.8", 10),
    "?": ("M1.8 4.6C1.8 0.4 8.6 0.4 8.6 4.6C8.6 7.6 5 7.8 5 10.6M5 14.6V14.7", 10),
    "!": ("M3 1.2V10.4M3 14.6V14.7", 6),
    "A": ("M1 15L5 1L9 15M2.6 10H7.4", 10),
    "B": ("M1.6 15V1H5.6C9 1 9 7.4 5.6 7.6H1.6M5.6 7.6C9.8 7.6 9.8 15 5.6 15H1.6", 10),
    "C": ("M8.8 3.2C7 0.2 1.4 0.6 1.4 8C1.4 15.4 7 15.8 8.8 12.8", 10),
    "D": ("M1.6 1V15H4.6C10 15 10 1 4.6 1Z", 10),
    "E": ("M8.4 1H1.6V15H8.4M1.6 8H7", 9),
    "G": ("M8.8 3.2C7 0.2 1.4 0.6 1.4 8C1.4 15.4 8.8 16 8.8 9.2H5.4", 10),
    "H": ("M1.4 1V15M8.6 1V15M1.4 8H8.6", 10),
    "I": ("M2.5 1V15", 5),
    "K": ("M1.6 1V15M8.6 1L1.8 9.2M4 7L8.8 15", 10),
    "L": ("M1.6 1V15H8.4", 9),
    "M": ("M1.2 15V1L6 9.6L10.8 1V15", 12),
    "N": ("M1.4 15V1L8.6 15V1", 10),
    "O": ("M5.5 1A4.4 7 0 0 1 5.5 15A4.4 7 0 0 1 5.5 1Z", 11),
    "P": ("M1.6 15V1H5.4C9.6 1 9.6 8.6 5.4 8.6H1.6", 10),
    "R": ("M1.6 15V1H5.4C9.6 1 9.6 8.4 5.4 8.4H1.6M5 8.4L8.8 15", 10),
    "S": ("M8.4 3C7 0.4 1.6 0.6 1.6 4.2C1.6 8 8.6 7.4 8.6 11.4C8.6 15.6 2.6 15.6 1.2 12.8", 10),
    "T": ("M1 1H9M5 1V15", 10),
    "U": ("M1.4 1V10.4C1.4 16.2 8.6 16.2 8.6 10.4V1", 10),
    "V": ("M1 1L5 15L9 1", 10),
    "W": ("M0.8 1L3.4 15L6 5L8.6 15L11.2 1", 12),
    "X": ("M1.4 1L8.6 15M8.6 1L1.4 15", 10),
    "Y": ("M1 1L5 8L9 1M5 8V15", 10),
    "F": ("M8.4 1H1.6V15M1.6 8H7", 9),
    "J": ("M7.4 1V10.8C7.4 15.6 1.8 15.6 1.2 12.4", 9),
    "Q": ("M5.5 1A4.4 7 0 0 1 5.5 15A4.4 7 0 0 1 5.5 1ZM6.6 11.4L9.8 15.4", 11),
    "Z": ("M1.4 1H8.6L1.4 15H8.6", 10),
    "/": ("M7.6 1L2.4 15", 10),
    " ": ("", 6),
}

GAP = 2.2


def word_width(text, size):
    """How wide `word` draws the text when glyphs are `size` tall."""
    k = size / 16
    units = sum(GLYPHS[c][1] for c in text) + GAP * (len(text) - 1)
    return units * k


def glyph_layout(text, x, y, size):
    """Path data of the whole text with its top-left at (x, y)."""
    k = size / 16
    d = []
    cursor = 0.0
    for c in text:
        shape, width = GLYPHS[c]
        if shape:
            d.append(_moved(shape, x + cursor * k, y, k))
        cursor += width + GAP
    return "".join(d)


def word(text, cx, cy, size, colour=WHITE, outline=INK, weight=None, rim=None, shade=None):
    """Outlined lettering centred on (cx, cy); weight and rim are in picture pixels."""
    weight = weight if weight is not None else size * 0.17
    rim = rim if rim is not None else max(1.2, size * 0.08)
    d = glyph_layout(text, cx - word_width(text, size) / 2, cy - size / 2, size)
    parts = [path(d, fill="none", stroke=outline, stroke_width=weight + 2 * rim,
                  stroke_linecap="round", stroke_linejoin="round")]
    if shade:
        parts.append(path(d, fill="none", stroke=shade, stroke_width=weight,
                          stroke_linecap="round", stroke_linejoin="round",
                          transform=f"translate(0 {num(size * 0.05)})"))
    parts.append(path(d, fill="none", stroke=colour, stroke_width=weight,
                      stroke_linecap="round", stroke_linejoin="round"))
    return group(parts)


def _moved(shape, dx, dy, k):
    """Scales and moves path data made only of absolute M L H V C A Z commands."""
    out = []
    token = ""
    command = None
    numbers = []

    def flush():
        if command is None:
            return
        out.append(command + " ".join(num(v) for v in _map(command, numbers, dx, dy, k)))

    for ch in shape + " ":
        if ch.isalpha():
            if token:
                numbers.append(float(token))
                token = ""
            flush()
            command, numbers = ch, []
        elif ch in " ,":
            if token:
                numbers.append(float(token))
                token = ""
        elif ch == "-" and token:
            numbers.append(float(token))
            token = "-"
        else:
            token += ch
    flush()
    return "".join(out)


def _map(command, values, dx, dy, k):
    if command in "ML" or command == "C":
        return [v * k + (dx if i % 2 == 0 else dy) for i, v in enumerate(values)]
    if command == "H":
        return [v * k + dx for v in values]
    if command == "V":
        return [v * k + dy for v in values]
    if command == "A":
        out = []
        for i in range(0, len(values), 7):
            rx, ry, rot, large, sweep, x, y = values[i:i + 7]
            out += [rx * k, ry * k, rot, int(large), int(sweep), x * k + dx, y * k + dy]
        return out
    return values
