#!/usr/bin/env python3
"""Draws the widget library's placeholder button and transport art (PNG, standard library only).

Run from the checkout: python3 scripts/placeholder-art.py. Writes QtGUIComponents/Images/{Buttons,Icons}.
Lit faces are clearly brighter than unlit ones; disabled faces are dimmer than both.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pngwrite import write_png  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "QtGUIComponents", "Images")


def coverage(shape, x, y, width, height, samples=4):
    hits = 0
    for sy in range(samples):
        for sx in range(samples):
            if shape((x + (sx + 0.5) / samples) / width, (y + (sy + 0.5) / samples) / height):
                hits += 1
    return hits / (samples * samples)


def triangle(ax, ay, bx, by, cx, cy):
    def inside(x, y):
        d1 = (x - bx) * (ay - by) - (ax - bx) * (y - by)
        d2 = (x - cx) * (by - cy) - (bx - cx) * (y - cy)
        d3 = (x - ax) * (cy - ay) - (cx - ax) * (y - ay)
        return not ((d1 < 0 or d2 < 0 or d3 < 0) and (d1 > 0 or d2 > 0 or d3 > 0))
    return inside


def box(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def disc(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r0, r1):
    return lambda x, y: r0 * r0 <= (x - cx) ** 2 + (y - cy) ** 2 <= r1 * r1


def union(*shapes):
    return lambda x, y: any(s(x, y) for s in shapes)


GLYPHS = {
    "Play_pause": union(triangle(0.25, 0.25, 0.25, 0.75, 0.55, 0.5), box(0.62, 0.28, 0.68, 0.72), box(0.74, 0.28, 0.80, 0.72)),
    "Stop": box(0.28, 0.28, 0.72, 0.72),
    "REC": disc(0.5, 0.5, 0.24),
    "FF": union(triangle(0.2, 0.28, 0.2, 0.72, 0.5, 0.5), triangle(0.5, 0.28, 0.5, 0.72, 0.8, 0.5)),
    "REW": union(triangle(0.8, 0.28, 0.8, 0.72, 0.5, 0.5), triangle(0.5, 0.28, 0.5, 0.72, 0.2, 0.5)),
    "Forward": union(triangle(0.25, 0.25, 0.25, 0.75, 0.65, 0.5), box(0.68, 0.25, 0.75, 0.75)),
    "Rewind": union(triangle(0.75, 0.25, 0.75, 0.75, 0.35, 0.5), box(0.25, 0.25, 0.32, 0.75)),
    "Help": union(ring(0.5, 0.5, 0.30, 0.36), box(0.46, 0.30, 0.54, 0.58), disc(0.5, 0.68, 0.05)),
    "Keyboard": union(*[box(0.16 + 0.18 * c, 0.30 + 0.16 * r, 0.29 + 0.18 * c, 0.41 + 0.16 * r)
                        for r in range(3) for c in range(4)]),
}

# Face and glyph grey levels per look: unlit, lit, disabled, lit and disabled.
LOOKS = {"": (48, 150), "on": (72, 255), "dis": (36, 80), "on_dis": (44, 120)}
LIT_COLOURS = {"REC": (255, 64, 64), "Play_pause": (96, 255, 96)}


def face(glyph, look, colour=None, size=40):
    background, level = LOOKS[look]
    tint = colour if colour and look.startswith("on") else (255, 255, 255)
    ink = tuple(int(level * c / 255) for c in tint)
    plate = union(box(0.06, 0.0, 0.94, 1.0), box(0.0, 0.06, 1.0, 0.94))

    def pixel(x, y):
        a = coverage(plate, x, y, size, size, 2)
        g = coverage(GLYPHS[glyph], x, y, size, size)
        rgb = tuple(int(background * (1 - g) + ink[i] * g) for i in range(3))
        return bytes(rgb + (int(255 * a),))
    return pixel


def drag_button(opaque, width=60, height=20):
    grips = union(*[box(0.3, 0.25 + 0.2 * i, 0.7, 0.35 + 0.2 * i) for i in range(3)])
    tab = union(box(0.05, 0.0, 0.95, 1.0), disc(0.05, 0.5, 0.05), disc(0.95, 0.5, 0.05))

    def pixel(x, y):
        g = coverage(grips, x, y, width, height)
        a = coverage(tab, x, y, width, height, 2) if opaque else g
        level = int(60 * (1 - g) + 220 * g)
        return bytes((level, level, level, int(255 * a)))
    return pixel, width, height


def main():
    for folder in ("Buttons", "Icons"):
        os.makedirs(os.path.join(ROOT, folder), exist_ok=True)
    for name in ("Play_pause", "Stop", "REC", "FF", "REW"):
        for look in ("", "on", "dis", "on_dis"):
            suffix = "_" + look if look else ""
            write_png(os.path.join(ROOT, "Icons", name + suffix + ".png"), 40, 40,
                      face(name, look, LIT_COLOURS.get(name)))
    for name in ("Forward", "Rewind"):
        for look in ("", "dis"):
            suffix = "_" + look if look else ""
            write_png(os.path.join(ROOT, "Icons", name + suffix + ".png"), 40, 40, face(name, look))
    for name in ("Help", "Keyboard"):
        for look, state in (("", "Up"), ("on", "Down"), ("dis", "Disabled")):
            write_png(os.path.join(ROOT, "Buttons", "%sButton_40x40_%s.png" % (name, state)), 40, 40, face(name, look))
    for opaque, suffix in ((False, ""), (True, "_Opaque")):
        pixel, width, height = drag_button(opaque)
        write_png(os.path.join(ROOT, "Buttons", "Form_Popup_Drag_Button%s.png" % suffix), width, height, pixel)


if __name__ == "__main__":
    main()
