#!/usr/bin/env python3
"""The chromatic meter's colours against python3-colormath (Debian's package, the system's python3).

Usage: ChromaticMeterAgainstColormath.py <cases.json>. Exit 77 (skipped) without colormath.
The test writes what the C++ side gave; this computes it again on its own:
- "colorNames" and "colorList": the offered colours must be every named colour whose HSL
  lightness (colormath, 0 to 255) is below 200, with "white" once and no other pale colour,
  ordered by HSL hue from the highest down, achromatic colours last;
- "blends": a lamp's interpolated colour, mixed in CIE LCh(ab) under D65 (the hue the shorter
  way round), within one unit a channel;
- "shades": a lamp's colour made lighter or darker by a percent factor on the HSV value (the
  excess above full value taken from the saturation), within two units a channel.
"""
import json
import math
import sys

try:
    from colormath.color_conversions import convert_color
    from colormath.color_objects import HSLColor, HSVColor, LCHabColor, sRGBColor
except ImportError:
    print("python3-colormath is not installed")
    sys.exit(77)

PALE = 200


def channels(text):
    text = text.lstrip("#")
    return tuple(int(text[i:i + 2], 16) for i in (0, 2, 4))


def hsl(rgb):
    colour = convert_color(sRGBColor(*rgb, is_upscaled=True), HSLColor)
    achromatic = max(rgb) == min(rgb)
    return (-1.0 if achromatic else colour.hsl_h), colour.hsl_l * 255.0


def lch(rgb):
    colour = convert_color(sRGBColor(*rgb, is_upscaled=True), LCHabColor, target_illuminant="d65")
    grey = rgb[0] == rgb[1] == rgb[2]
    return colour.lch_l, colour.lch_c, (math.nan if grey else colour.lch_h)


def blend(a, b, factor):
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
    return [int(min(255.0, max(0.0, v * 255.0))) for v in (rgb.rgb_r, rgb.rgb_g, rgb.rgb_b)]


def shade(rgb, factor):
    colour = convert_color(sRGBColor(*rgb, is_upscaled=True), HSVColor)
    value = colour.hsv_v * factor / 100.0
    saturation = colour.hsv_s
    if value > 1.0:
        saturation = max(0.0, saturation - (value - 1.0))
        value = 1.0
    back = convert_color(HSVColor(colour.hsv_h, saturation, value), sRGBColor)
    return [int(round(min(1.0, max(0.0, v)) * 255.0)) for v in (back.rgb_r, back.rgb_g, back.rgb_b)]


def check_colour_list(names, offered, problems):
    wanted = []
    white = False
    for name, hexadecimal in names:
        rgb = channels(hexadecimal)
        if name in ("white", "#FFFFFF"):
            if not white:
                wanted.append(hexadecimal)
            white = True
        elif hsl(rgb)[1] < PALE - 1e-6:
            wanted.append(hexadecimal)
    if sorted(wanted) != sorted(offered):
        missing = sorted(set(wanted) - set(offered))
        extra = sorted(set(offered) - set(wanted))
        problems.append("colour list: %d offered, %d wanted; missing %s; not wanted %s"
                        % (len(offered), len(wanted), missing[:10], extra[:10]))
    if offered.count("#ffffff") != 1:
        problems.append("white offered %d times" % offered.count("#ffffff"))
    hues = [hsl(channels(h))[0] for h in offered]
    for i in range(len(hues) - 1):
        # Qt keeps the hue in whole degrees: neighbours within one degree may stand either way.
        if hues[i] < hues[i + 1] - 1.0:
            problems.append("colour list out of order at %d: %s (hue %.2f) before %s (hue %.2f)"
                            % (i, offered[i], hues[i], offered[i + 1], hues[i + 1]))
            break


def main():
    with open(sys.argv[1]) as handle:
        cases = json.load(handle)
    problems = []
    if "colorList" in cases:
        check_colour_list(cases["colorNames"], cases["colorList"], problems)
    for case in cases.get("blends", []):
        want = blend(channels(case["from"]), channels(case["to"]), case["factor"])
        got = list(channels(case["got"]))
        if max(abs(g - w) for g, w in zip(got, want)) > 1:
            problems.append("%s: blend %s -> %s at %r gave %s, colormath %s"
                            % (case["what"], case["from"], case["to"], case["factor"], got, want))
    for case in cases.get("shades", []):
        want = shade(channels(case["colour"]), case["factor"])
        got = list(channels(case["got"]))
        if max(abs(g - w) for g, w in zip(got, want)) > 2:
            problems.append("%s: %s at %d%% gave %s, colormath %s"
                            % (case["what"], case["colour"], case["factor"], got, want))
    for problem in problems:
        print(problem)
    print("%d problems" % len(problems))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
