#!/usr/bin/env python3
"""Draws the placeholder art of the reverb family, pitch doubler and vocal shifter panels (PNG,
standard library only).

Run from the checkout: python3 scripts/fx-reverb-pitch-art.py. Writes under
Common/TouchScreen/FXUnits/Images/FXImages (VUD1, PitchDoubler, VocalShift) and reverbpitchpanels.qrc.
Backgrounds are a framed face in the effect's colour at the panel's design size; every button, value
box and pot is one flat colour per look at the size its panel places it, so that a screenshot tells the
looks apart. Pointers are a bar on a clear picture; the pitch doubler's shade is a half-clear grey.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from fxpanelart import background, pointer  # noqa: E402
from pngwrite import write_png  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "Common", "TouchScreen", "FXUnits", "Images")

VUD1 = "FXImages/VUD1/"
PITCH = "FXImages/PitchDoubler/"
VOCAL = "FXImages/VocalShift/"

# (path, width, height, (r, g, b, a)): flat pictures.
FLAT = [
    (VUD1 + "VUD1ExpertButton_light.png", 120, 60, (70, 70, 76, 255)),
    (VUD1 + "VUD1PageButton_light.png", 120, 60, (70, 70, 76, 255)),
    (VUD1 + "VUD1PageButtonActive_light.png", 120, 60, (150, 150, 160, 255)),
    (VUD1 + "VUD1PageButtonDisabled_light.png", 120, 60, (40, 40, 42, 255)),
    (VUD1 + "VUD1PageNameSpacer_light.png", 34, 2, (220, 220, 220, 255)),
    (VUD1 + "VUD1TFTControl_light.png", 120, 80, (30, 60, 90, 255)),
    (VUD1 + "VUD1TFTControlActive_light.png", 120, 80, (60, 120, 180, 255)),
    (VUD1 + "VUD1TFTControlDisabled_light.png", 120, 80, (45, 45, 48, 255)),
    (VUD1 + "VUD1TFTControlDarkBackground_light.png", 120, 80, (15, 25, 40, 255)),
    (VUD1 + "VUD1TFTControlDarkBackgroundActive_light.png", 120, 80, (40, 90, 140, 255)),
    (VUD1 + "VUD1TFTControlDarkBackgroundDisabled_light.png", 120, 80, (30, 30, 32, 255)),
    (PITCH + "PitchDoubler_Button_Off.png", 47, 32, (60, 60, 64, 255)),
    (PITCH + "PitchDoubler_Button_On.png", 47, 32, (60, 220, 120, 255)),
    (PITCH + "PitchDoubler_Shade.png", 122, 165, (10, 10, 12, 160)),
    # The fader's knob pictures are drawn by fx-unit-button-art.py; they are only listed here.
    (PITCH + "PitchDoubler_Fader.png", 0, 0, None),
    (PITCH + "PitchDoubler_Fader_Select.png", 0, 0, None),
    (VOCAL + "Encoder_Off.png", 66, 66, (90, 60, 90, 255)),
    (VOCAL + "Encoder_On.png", 66, 66, (170, 110, 170, 255)),
    (VOCAL + "Small_Encoder_Off.png", 40, 40, (90, 60, 90, 255)),
    (VOCAL + "Small_Encoder_On.png", 40, 40, (170, 110, 170, 255)),
    (VOCAL + "Gray_Button_Off.png", 51, 37, (110, 110, 114, 255)),
    (VOCAL + "Blue_Button_On.png", 51, 37, (40, 110, 230, 255)),
]

# (path, size): pointers.
POINTERS = [
    (VOCAL + "Encoder_Pointer.png", 66),
    (VOCAL + "Small_Encoder_Pointer.png", 40),
]

# (path, colour): panel backgrounds at 1118 x 382.
BACKGROUNDS = [
    (VUD1 + "p2.png", (96, 64, 40)),
    (PITCH + "PitchDoublerFXUnitBackground.png", (40, 90, 100)),
    (VOCAL + "VocalShiftFXUnitBackground.png", (100, 60, 90)),
]


def flat(colour):
    pixel = bytes(colour)
    return lambda x, y: pixel


def main():
    entries = []

    def write(relative, width, height, pixel):
        path = os.path.join(ROOT, relative)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        write_png(path, width, height, pixel)
        entries.append(relative)

    for relative, width, height, colour in FLAT:
        if colour is None:
            entries.append(relative)
        else:
            write(relative, width, height, flat(colour))
    for relative, size in POINTERS:
        write(relative, size, size, pointer(size))
    for relative, colour in BACKGROUNDS:
        write(relative, 1118, 382, background(1118, 382, colour))
    with open(os.path.join(ROOT, "reverbpitchpanels.qrc"), "w") as qrc:
        qrc.write("<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/\">\n")
        for entry in entries:
            qrc.write("    <file>%s</file>\n" % entry)
        qrc.write("</qresource>\n</RCC>\n")


if __name__ == "__main__":
    main()
