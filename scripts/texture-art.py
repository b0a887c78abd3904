#!/usr/bin/env python3
"""Draws the touch screen's texture images (PNG, standard library only), at the sizes their names give.

Run from the checkout: python3 scripts/texture-art.py. Writes Common/TouchScreen/UIManagers/Textures.
The foam and construction-line textures are the widget library's panel art and are not drawn here.
Small repeating grains keep the files small; the same seed always draws the same images.
"""
import math
import os
import random
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "Common", "TouchScreen", "UIManagers",
                    "Textures")


def write_png(path, width, height, row):
    """row(y) gives the y-th row as bytes of RGB triples."""
    raw = bytearray()
    previous = bytes(width * 3)
    for y in range(height):
        line = row(y)
        assert len(line) == width * 3
        # Filter "Up": rows that differ from the one above by little compress well.
        raw.append(2)
        raw.extend(bytes((a - b) & 0xFF for a, b in zip(line, previous)))
        previous = line

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9))
                  + chunk(b"IEND", b""))


def clamp(value):
    return max(0, min(255, int(round(value))))


def pixels(values):
    return bytes(clamp(v) for rgb in values for v in rgb)


def brushed(width, height, base, seed):
    """Brushed metal: fine horizontal streaks, each row a little lighter or darker than the next."""
    rng = random.Random(seed)
    streaks = [rng.uniform(-14, 14) for _ in range(height)]
    grain = [rng.uniform(-3, 3) for _ in range(16)]

    def row(y):
        shade = streaks[y] + 6 * math.sin(2 * math.pi * y / height)
        return pixels([tuple(c + shade + grain[x % 16] for c in base) for x in range(width)])
    return row


def vinyl(width, height, base, seed, specular=False):
    """Vinyl: an 8 by 8 grain repeated; the specular kind adds a soft band of light across it."""
    rng = random.Random(seed)
    tile = [[rng.uniform(-7, 7) for _ in range(8)] for _ in range(8)]

    def row(y):
        values = []
        for x in range(width):
            shade = tile[y % 8][x % 8]
            if specular:
                distance = (x / width - y / height) * 3.0
                shade += 40 * math.exp(-distance * distance)
            values.append(tuple(c + shade for c in base))
        return pixels(values)
    return row


def glass(width, height, base):
    """Dark glass: a reflection falling off from the top, a bright edge across the upper third."""
    def row(y):
        t = y / max(1, height - 1)
        shade = 36 * (1 - t) ** 2 + (18 if abs(t - 0.33) < 0.5 / height + 0.004 else 0)
        return pixels([tuple(c + shade for c in base)] * width)
    return row


def powder(width, height, base, seed):
    """Powder coat: a fine speckle on a 4 by 4 repeat."""
    rng = random.Random(seed)
    tile = [[rng.choice((-10, -4, 0, 0, 3, 8)) for _ in range(4)] for _ in range(4)]

    def row(y):
        return pixels([tuple(c + tile[y % 4][x % 4] for c in base) for x in range(width)])
    return row


TEXTURES = [
    ("Brushed_Aluminium_800x410.png", 800, 410, brushed(800, 410, (176, 178, 182), 1)),
    ("Dark_Grey_Vinyl_800x600.png", 800, 600, vinyl(800, 600, (52, 52, 54), 2)),
    ("Dark_Grey_Vinyl_Specular_800x600.png", 800, 600, vinyl(800, 600, (52, 52, 54), 2, specular=True)),
    ("Green_Vinyl_800x400.png", 800, 400, vinyl(800, 400, (40, 92, 48), 3)),
    ("Dark_Reflective_Glass_800x250.png", 800, 250, glass(800, 250, (20, 24, 30))),
    ("Dark_Reflective_Glass_130x60.png", 130, 60, glass(130, 60, (20, 24, 30))),
    ("Blue_Powder_Coat_760x235.png", 760, 235, powder(760, 235, (38, 72, 140), 4)),
    ("Blue_Brushed_Aluminium_800x410.png", 800, 410, brushed(800, 410, (92, 122, 170), 5)),
]


def main():
    os.makedirs(ROOT, exist_ok=True)
    for name, width, height, row in TEXTURES:
        write_png(os.path.join(ROOT, name), width, height, row)


if __name__ == "__main__":
    main()
