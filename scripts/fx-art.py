#!/usr/bin/env python3
"""Draws the FX rack's placeholder art (PNG, standard library only) at the sizes the forms draw it.

Run from the checkout: python3 scripts/fx-art.py. Writes TouchScreen/Forms/FX/Images.
- Border.png, 1136 x 400: the frame around an FX unit's panel.
- Logo_NN.png, 120 x 40, one per effect type 0 to 21: a tinted plate with a bar code of the type's
  number, so that each type's logo differs from every other.
- Wistro_logo.png, 160 x 48: the dynamics unit's logo.
- WhiteOnGreyX.png, 74 x 74: the close button.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pngwrite import write_png  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "TouchScreen", "Forms", "FX", "Images")


def border(x, y):
    width, height = 1136, 400
    edge = min(x, y, width - 1 - x, height - 1 - y)
    if edge < 3:
        return (180, 180, 184, 255)
    if edge < 9:
        return (60, 60, 64, 255)
    return (0, 0, 0, 0)


def logo(number):
    tint = ((number * 53) % 200 + 40, (number * 97) % 200 + 40, (number * 151) % 200 + 40)

    def pixel(x, y):
        if x == 0 or y == 0 or x == 119 or y == 39:
            return (230, 230, 230, 255)
        # Five bits of the number as bars along the bottom.
        if 28 <= y < 36 and 10 <= x < 110:
            bit = (x - 10) // 20
            on = (number >> (4 - bit)) & 1
            return (250, 250, 250, 255) if on else (20, 20, 20, 255)
        return tint + (255,)

    return pixel


def wistro(x, y):
    if x < 2 or y < 2 or x > 157 or y > 45:
        return (240, 200, 40, 255)
    return (30, 30, 36, 255) if (x // 8 + y // 8) % 2 else (70, 60, 20, 255)


def close(x, y):
    d1 = abs(x - y)
    d2 = abs(x + y - 73)
    if 18 <= x <= 55 and 18 <= y <= 55 and (d1 < 4 or d2 < 4):
        return (255, 255, 255, 255)
    return (90, 90, 94, 255)


def main():
    os.makedirs(ROOT, exist_ok=True)
    write_png(os.path.join(ROOT, "Border.png"), 1136, 400, border)
    for number in range(22):
        write_png(os.path.join(ROOT, "Logo_%02d.png" % number), 120, 40, logo(number))
    write_png(os.path.join(ROOT, "Wistro_logo.png"), 160, 48, wistro)
    write_png(os.path.join(ROOT, "WhiteOnGreyX.png"), 74, 74, close)


if __name__ == "__main__":
    main()
