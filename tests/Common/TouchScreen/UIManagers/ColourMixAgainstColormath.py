#!/usr/bin/env python3
"""The LCh colour mix against python3-colormath (Debian's package, with the system's python3).

Usage: ColourMixAgainstColormath.py <ColourMixTool>. Exit 77 (skipped) without colormath.
For a table of colour pairs and factors, colormath converts both colours to CIE LCh(ab) under
D65, the lightness, chroma and hue are mixed (the hue the shorter way round; a grey has no hue,
so a mix with one is a grey) and converted back; the tool must give the same channels within one
unit (channels are truncated after the round trip, and colormath's sRGB matrix differs in the
fourth decimal), the same alpha, and the first colour's L, C and h within a small tolerance.
"""
import math
import random
import subprocess
import sys

try:
    from colormath.color_conversions import convert_color
    from colormath.color_objects import LCHabColor, sRGBColor
except ImportError:
    print("python3-colormath is not installed")
    sys.exit(77)

CHANNEL_TOLERANCE = 1
LIGHTNESS_TOLERANCE = 0.05
CHROMA_TOLERANCE = 0.05
HUE_TOLERANCE_DEGREES = 0.1

# Pairs a meter's bands use and the edges: primaries, secondaries, greys, black and white, alpha.
FIXED = [
    ((255, 0, 0, 255), (0, 0, 255, 255)),
    ((0, 255, 0, 255), (255, 255, 0, 255)),
    ((255, 0, 0, 255), (0, 255, 0, 255)),
    ((0, 200, 200, 255), (200, 0, 200, 255)),
    ((0, 100, 200, 128), (200, 200, 0, 255)),
    ((0, 0, 0, 255), (255, 0, 0, 0)),
    ((255, 255, 255, 255), (0, 0, 255, 255)),
    ((100, 100, 100, 255), (220, 220, 220, 255)),
    ((12, 34, 56, 200), (250, 128, 3, 10)),
]
FACTORS = [0.0, 0.25, 0.5, 0.75, 1.0]


def cases():
    generator = random.Random(20261228)
    rows = [(a, b, f) for a, b in FIXED for f in FACTORS]
    for _ in range(300):
        a = tuple(generator.randrange(256) for _ in range(3)) + (generator.randrange(256),)
        b = tuple(generator.randrange(256) for _ in range(3)) + (generator.randrange(256),)
        rows.append((a, b, round(generator.random(), 4)))
    return rows


def lch(rgb):
    colour = convert_color(sRGBColor(*rgb[:3], is_upscaled=True), LCHabColor, target_illuminant="d65")
    grey = rgb[0] == rgb[1] == rgb[2]
    return colour.lch_l, colour.lch_c, (math.nan if grey else colour.lch_h)


def expected_mix(a, b, factor):
    la, ca, ha = lch(a)
    lb, cb, hb = lch(b)
    lightness = la + (lb - la) * factor
    chroma = ca + (cb - ca) * factor
    if math.isnan(ha) or math.isnan(hb):
        chroma, hue = 0.0, 0.0
    else:
        difference = hb - ha
        if difference > 180:
            difference -= 360
        elif difference < -180:
            difference += 360
        hue = ha + difference * factor
    rgb = convert_color(LCHabColor(lightness, chroma, hue, illuminant="d65"), sRGBColor, target_illuminant="d65")
    channels = [int(min(255.0, max(0.0, value * 255.0))) for value in (rgb.rgb_r, rgb.rgb_g, rgb.rgb_b)]
    alpha = int(a[3] + (b[3] - a[3]) * factor)
    return channels + [alpha]


def main():
    rows = cases()
    text = "".join("%d %d %d %d %d %d %d %d %r\n" % (a + b + (f,)) for a, b, f in rows)
    output = subprocess.run([sys.argv[1]], input=text, capture_output=True, text=True, check=True).stdout.split("\n")
    failures = 0
    worst = 0
    for (a, b, factor), line in zip(rows, output):
        fields = line.split()
        lightness, chroma, hue = (float(value) for value in fields[:3])
        got = [int(value) for value in fields[3:]]
        want = expected_mix(a, b, factor)
        el, ec, eh = lch(a)
        problems = []
        if abs(lightness - el) > LIGHTNESS_TOLERANCE or abs(chroma - ec) > CHROMA_TOLERANCE:
            problems.append("L C %.4f %.4f, colormath %.4f %.4f" % (lightness, chroma, el, ec))
        if math.isnan(eh) != math.isnan(hue):
            problems.append("hue %r, colormath %r" % (hue, eh))
        elif not math.isnan(eh) and ec > 1.0:
            turn = abs((hue - eh + 180.0) % 360.0 - 180.0)
            if turn > HUE_TOLERANCE_DEGREES:
                problems.append("hue %.4f, colormath %.4f" % (hue, eh))
        difference = max(abs(g - w) for g, w in zip(got[:3], want[:3]))
        worst = max(worst, difference)
        if difference > CHANNEL_TOLERANCE or got[3] != want[3]:
            problems.append("mix %s, colormath %s" % (got, want))
        if problems:
            failures += 1
            print("%s -> %s at %r: %s" % (a, b, factor, "; ".join(problems)))
    if len(output) - 1 != len(rows):
        print("the tool answered %d of %d rows" % (len(output) - 1, len(rows)))
        failures += 1
    print("%d rows, %d failing, largest channel difference %d" % (len(rows), failures, worst))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
