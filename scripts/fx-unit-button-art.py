#!/usr/bin/env python3
"""Draws the FX rack's unit-button art and the FX faders' knobs (PNG, standard library only).

Run from the checkout: python3 scripts/fx-unit-button-art.py. Writes under
Common/TouchScreen/FXUnits/Images:
- FXButtonIcons/ButtonIcons/Button_Off.png and Button_On.png, 130 x 144: the unit button's face,
  unlit grey and lit green-edged; the button is that size in design pixels.
- FXButtonIcons/ButtonIcons/Icon_NN_<Name>.png, 80 x 46, one per effect: a tinted plate with a bar
  code of its icon number, so that each icon differs from every other. The button draws it at
  (29, 5), clear of the slot number on the left, the meters on the right and the texts below.
- FXImages/Null/FX_Border.png, 1136 x 400: the frame around an FX unit's panel.
- FXImages/PitchDoubler/PitchDoubler_Fader.png and PitchDoubler_Fader_Select.png, 52 x 29: the FX
  faders' knob, plain and as shown while linked to the external controller.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pngwrite import write_png  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "Common", "TouchScreen", "FXUnits", "Images")

ICONS = [
    "00_EmptyRack", "02_SMR", "06_Flange", "07_Chorus", "08_ADT", "09_SymphonicChorus", "10_SubHarmonic",
    "11_GatedVerb", "12_Phaser", "13_DeEsser", "14_VocalShifter", "15_PitchDoubler", "16_RotarySpeaker",
    "17_DynEQ4", "18_MultiBD4", "19_MultiBD3", "20_TransientController", "21_BBDelay", "22_StereoBeatDelay",
    "23_Echo", "24_DimensionChorus", "27_SDRAMTest",
]


def button(lit):
    def pixel(x, y):
        edge = min(x, y, 129 - x, 143 - y)
        if edge < 3:
            return (0, 200, 80, 255) if lit else (90, 90, 94, 255)
        return (60, 70, 62, 255) if lit else (45, 45, 48, 255)

    return pixel


def icon(number):
    tint = ((number * 53) % 200 + 40, (number * 97) % 200 + 40, (number * 151) % 200 + 40)

    def pixel(x, y):
        if x == 0 or y == 0 or x == 79 or y == 45:
            return (230, 230, 230, 255)
        # Five bits of the number as bars along the bottom.
        if 34 <= y < 42 and 5 <= x < 75:
            bit = (x - 5) // 14
            on = (number >> (4 - bit)) & 1
            return (250, 250, 250, 255) if on else (20, 20, 20, 255)
        return tint + (255,)

    return pixel


def border(x, y):
    edge = min(x, y, 1135 - x, 399 - y)
    if edge < 3:
        return (180, 180, 184, 255)
    if edge < 9:
        return (60, 60, 64, 255)
    return (0, 0, 0, 0)


def knob(selected):
    def pixel(x, y):
        if y == 14:
            return (255, 255, 255, 255)
        if x < 2 or y < 2 or x > 49 or y > 26:
            return (20, 20, 20, 255)
        return (230, 140, 0, 255) if selected else (110, 110, 116, 255)

    return pixel


def main():
    icons = os.path.join(ROOT, "FXButtonIcons", "ButtonIcons")
    os.makedirs(icons, exist_ok=True)
    write_png(os.path.join(icons, "Button_Off.png"), 130, 144, button(False))
    write_png(os.path.join(icons, "Button_On.png"), 130, 144, button(True))
    for name in ICONS:
        write_png(os.path.join(icons, "Icon_%s.png" % name), 80, 46, icon(int(name[:2])))
    write_png(os.path.join(ROOT, "FXImages", "Null", "FX_Border.png"), 1136, 400, border)
    pitch = os.path.join(ROOT, "FXImages", "PitchDoubler")
    write_png(os.path.join(pitch, "PitchDoubler_Fader.png"), 52, 29, knob(False))
    write_png(os.path.join(pitch, "PitchDoubler_Fader_Select.png"), 52, 29, knob(True))


if __name__ == "__main__":
    main()
