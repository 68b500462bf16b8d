"""The three map landscapes, by map id."""

import theme_jungle
import theme_mountains
import theme_volcano

THEMES = {0: theme_jungle, 1: theme_volcano, 2: theme_mountains}
