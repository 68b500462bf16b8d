"""The one palette every picture draws from, so the whole game reads as one set."""

INK = "#2b2340"          # outlines
INK_SOFT = "#4a3f66"
WHITE = "#ffffff"
CREAM = "#fff4dc"
SHADOW = "#1a1430"

GOLD = "#ffc928"
GOLD_DARK = "#e08a00"
GOLD_LIGHT = "#fff08a"
RED = "#ff4d5a"
RED_DARK = "#c8243a"
ORANGE = "#ff9a2e"
PINK = "#ff7eb6"
PURPLE = "#9b5cff"
PURPLE_DARK = "#6a35c9"
TEAL = "#22c7c0"
SKY = "#5cc8ff"
ICE = "#bff0ff"
ICE_DARK = "#5bb8e6"
GREEN = "#47cf5a"
GREEN_DARK = "#23963a"
LEAF = "#7ee05a"
BROWN = "#b06a32"
BROWN_DARK = "#7a4420"
WOOD = "#e0a060"
GREY = "#9aa0b4"
GREY_DARK = "#5d6278"

# Seat colours: (main, dark, light). Seat 0 blue, 1 red, 2 green, 3 yellow-orange.
SEATS = [
    ("#2f8cff", "#1657c7", "#9fd0ff"),
    ("#ff4a4a", "#c41f2c", "#ffb0a8"),
    ("#36c75a", "#1a8f3a", "#a8f0b5"),
    ("#ffb21e", "#e07000", "#ffe28a"),
]


def seat(s):
    return SEATS[s % len(SEATS)]
