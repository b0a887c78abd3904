#!/usr/bin/env python3
"""Draws the touch screen's graphic EQ fader caps (PNG, standard library only), at the sizes their names give.

Run from the checkout: python3 scripts/fader-art.py. Writes TouchScreen/Core/Faders.
Each cap is a bevelled body in its style's tint with a light index line across the middle.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pngwrite import write_png  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "TouchScreen", "Core", "Faders")

# Style and its body tint; the sizes of each style follow.
STYLES = [
    ("Overview", (150, 150, 150), [(9, 4)]),
    ("FCS960", (70, 70, 76), [(21, 33), (7, 12)]),
    ("dbx2231", (200, 200, 205), [(21, 40), (14, 27), (9, 16)]),
    ("DN360", (40, 40, 44), [(21, 40), (14, 27), (9, 16)]),
    ("MinorityReport", (60, 110, 170), [(21, 30), (14, 20), (9, 16)]),
    ("BadScience", (170, 70, 50), [(21, 40), (14, 27), (9, 16)]),
]


def cap(width, height, tint):
    middle = height // 2

    def pixel(x, y):
        edge = x == 0 or y == 0 or x == width - 1 or y == height - 1
        if edge:
            shade = 0.55
        else:
            # Lit from the top: lighter above the index line, darker below it.
            shade = 1.15 if y < middle else 0.85
        if y == middle and 0 < x < width - 1:
            return bytes((235, 235, 235, 255))
        return bytes(tuple(max(0, min(255, int(c * shade))) for c in tint) + (255,))
    return pixel


def main():
    os.makedirs(ROOT, exist_ok=True)
    for style, tint, sizes in STYLES:
        for width, height in sizes:
            name = "Fader_GEQ_%s_%dx%d.png" % (style, width, height)
            write_png(os.path.join(ROOT, name), width, height, cap(width, height, tint))


if __name__ == "__main__":
    main()
