#!/usr/bin/env python3
"""Draws the FX rack's placeholder art (PNG, standard library only) at the sizes the forms draw it.

Run from the checkout: python3 scripts/fx-art.py. Writes TouchScreen/Forms/FX/Images.
(The unit border and the unit icons are drawn by fx-unit-button-art.py.)
- WhiteOnGreyX.png, 74 x 74: the close button.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pngwrite import write_png  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "TouchScreen", "Forms", "FX", "Images")


def close(x, y):
    d1 = abs(x - y)
    d2 = abs(x + y - 73)
    if 18 <= x <= 55 and 18 <= y <= 55 and (d1 < 4 or d2 < 4):
        return (255, 255, 255, 255)
    return (90, 90, 94, 255)


def main():
    os.makedirs(ROOT, exist_ok=True)
    write_png(os.path.join(ROOT, "WhiteOnGreyX.png"), 74, 74, close)


if __name__ == "__main__":
    main()
