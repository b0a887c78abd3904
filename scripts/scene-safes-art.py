#!/usr/bin/env python3
"""Draws the scene-safes grid's textures (PNG, standard library only), at the sizes the grid uses.

Run from the checkout: python3 scripts/scene-safes-art.py. Writes TouchScreen/Forms/Scenes/SceneSafes/Textures.
Grid.png: 150 x 150, four opaque grey squares of 75 x 75, one image behind two by two cells.
The cell textures: 75 x 75, a disc on a transparent ground, lighter towards the upper left and darker
towards the lower right, its centre pixel exactly the state's colour; a Partial disc is grey above the
diagonal from the lower left to the upper right and the On colour on and below it.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pngwrite import write_png  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "TouchScreen", "Forms", "Scenes", "SceneSafes",
                    "Textures")

SIZE = 75
RADIUS = 34.0
SAMPLES = 4
OFF = (93, 94, 95)
ON = {
    "GlobalSafe": (0, 64, 157),
    # The overlay has no colour of its own among the pages' textures; amber tells it from the global safe.
    "GlobalSafeOverlay": (196, 116, 0),
    "RecallFilter": (157, 0, 0),
    "UpdateFilter": (0, 118, 0),
    "RoleFilter": (102, 31, 181),
}
GRID = ((51, 51, 51), (30, 30, 30), (60, 60, 60), (42, 42, 42))


def shade(colour, x, y):
    """Towards white up and left of the centre, towards black down and right; the centre unchanged."""
    centre = SIZE / 2.0
    t = ((centre - (x + 0.5)) + (centre - (y + 0.5))) / (2.0 * RADIUS) * 0.45
    if t >= 0:
        return tuple(int(round(c + (255 - c) * t)) for c in colour)
    return tuple(int(round(c * (1.0 + t))) for c in colour)


def coverage(x, y):
    centre = SIZE / 2.0
    hits = 0
    for sy in range(SAMPLES):
        for sx in range(SAMPLES):
            px = x + (sx + 0.5) / SAMPLES - centre
            py = y + (sy + 0.5) / SAMPLES - centre
            if px * px + py * py <= RADIUS * RADIUS:
                hits += 1
    return hits / (SAMPLES * SAMPLES)


def disc(colour_at):
    def pixel(x, y):
        alpha = coverage(x, y)
        if alpha == 0:
            return bytes((0, 0, 0, 0))
        r, g, b = shade(colour_at(x, y), x, y)
        return bytes((r, g, b, int(round(alpha * 255))))
    return pixel


def main():
    os.makedirs(ROOT, exist_ok=True)
    write_png(os.path.join(ROOT, "Grid.png"), 150, 150,
              lambda x, y: bytes(GRID[(1 if x >= 75 else 0) + (2 if y >= 75 else 0)] + (255,)))
    write_png(os.path.join(ROOT, "Off.png"), SIZE, SIZE, disc(lambda x, y: OFF))
    for name, colour in ON.items():
        write_png(os.path.join(ROOT, name + "On.png"), SIZE, SIZE, disc(lambda x, y, c=colour: c))
        write_png(os.path.join(ROOT, name + "Partial.png"), SIZE, SIZE,
                  disc(lambda x, y, c=colour: c if x + y >= SIZE - 1 else OFF))


if __name__ == "__main__":
    main()
