#!/usr/bin/env python3
"""Draws the placeholder art of the modulation, sub-harmonic, rotary-speaker and memory-test panels
(PNG, standard library only).

Run from the checkout: python3 scripts/fx-effect-panel-art.py. Writes under Common/TouchScreen/FXUnits/Images
and its fxeffectpanels.qrc. Backgrounds are a framed face in the effect's colour at the panel's design
size (790 x 272 where the panel's art is that small); every switch, lamp and pot picture is one flat
colour per state at the size its panel places it, so that a screenshot tells the states apart. A pot's
pointer is a bar on a clear picture, so that it turns over the pot.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from fxpanelart import background, pointer  # noqa: E402
from pngwrite import write_png  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "Common", "TouchScreen", "FXUnits", "Images")

OFF = (60, 60, 64)
ON = (230, 200, 60)

FLANGER = "FXIModulator/Modulator/Flanger/"
PHASER = "FXIModulator/Modulator/Phaser/"
SYMPH = "FXIModulator/Modulator/Symph/"
SUB = "FXImages/SubHarmonic/"
ROTARY = "FXImages/RotarySpeaker/"
SDRAM = "FXISDRAMTest/SDRAMTest/"

# (path, width, height, colour): flat pictures.
FLAT = [
    (FLANGER + "Flange_Rotary_Off.png", 114, 114, (70, 90, 130)),
    (FLANGER + "Flange_Rotary_On.png", 114, 114, (110, 150, 210)),
    (FLANGER + "Flange_Button_Off.png", 77, 50, OFF),
    (FLANGER + "Flange_Button_On.png", 77, 50, (200, 200, 210)),
    (FLANGER + "Flange_Red_LED_OFF.png", 22, 22, (70, 20, 20)),
    (FLANGER + "Flange_Red_LED_ON.png", 22, 22, (240, 30, 30)),
    (FLANGER + "Flange_Green_LED_OFF.png", 22, 22, (20, 70, 20)),
    (FLANGER + "Flange_Green_LED_ON.png", 22, 22, (30, 240, 30)),
    (FLANGER + "Flange_Yellow_LED_OFF.png", 22, 22, (70, 70, 20)),
    (FLANGER + "Flange_Yellow_LED_ON.png", 22, 22, (250, 240, 40)),
    (PHASER + "Phaser_Rotary_Off.png", 96, 96, (130, 100, 40)),
    (PHASER + "Phaser_Rotary_On.png", 96, 96, (210, 170, 70)),
    (PHASER + "Mono.png", 48, 68, (90, 90, 90)),
    (PHASER + "Split.png", 48, 68, (40, 160, 200)),
    (PHASER + "LED_Off.png", 32, 32, (60, 20, 20)),
    (PHASER + "LED_On.png", 32, 32, (255, 40, 40)),
    (SYMPH + "POT_OFF.png", 90, 90, (90, 60, 110)),
    (SYMPH + "POT_ON.png", 90, 90, (160, 110, 200)),
    (SUB + "Select_TOP_ON.png", 78, 116, (60, 140, 200)),
    (SUB + "Select_BOTTOM_ON.png", 78, 116, (200, 120, 40)),
    (SUB + "LED_OFF.png", 28, 14, (20, 50, 20)),
    (SUB + "LED_ON.png", 28, 14, (40, 230, 40)),
    (ROTARY + "RS_Rotary.png", 65, 65, (110, 80, 40)),
    (ROTARY + "RS_Rotary_ON.png", 65, 65, (190, 140, 70)),
    (ROTARY + "LED_Off.png", 36, 36, (60, 20, 20)),
    (ROTARY + "LED_On.png", 36, 36, (255, 60, 30)),
    (ROTARY + "SwitchOff.png", 36, 44, OFF),
    (ROTARY + "SwitchOn.png", 36, 44, (220, 220, 220)),
    (ROTARY + "Switch50.png", 36, 44, (60, 120, 200)),
    (ROTARY + "Switch60.png", 36, 44, (200, 120, 60)),
    (ROTARY + "TriSwitchOne.png", 35, 62, (200, 60, 60)),
    (ROTARY + "TriSwitchTwo.png", 35, 62, (60, 200, 60)),
    (ROTARY + "TriSwitchThree.png", 35, 62, (60, 60, 200)),
    (ROTARY + "SpereationActive.png", 94, 84, (240, 230, 180)),
    (SDRAM + "SDRAM_Start_Message.png", 101, 39, (120, 120, 120)),
    (SDRAM + "SDRAM_Finished_Message.png", 101, 39, (60, 60, 200)),
    (SDRAM + "SDRAM_Running_Message.png", 101, 39, (220, 180, 40)),
    (SDRAM + "SDRAM_Failed_Message.png", 101, 39, (186, 49, 59)),
    (SDRAM + "SDRAM_Blank_Message.png", 101, 39, (20, 20, 20)),
    (SDRAM + "SDRAM_Passed_Message.png", 101, 39, (75, 200, 75)),
]

# (path, size): pointers, a light bar from the centre up on a clear picture.
POINTERS = [
    (FLANGER + "AffinePointer.png", 114),
    (PHASER + "AffinePointer.png", 96),
    (SYMPH + "Symphonic_Chorus_Rotary.png", 90),
    (ROTARY + "RS_Rotary_Pointer.png", 65),
]

# (path, width, height, colour): panel backgrounds.
BACKGROUNDS = [
    (FLANGER + "ModulatorFlangerFXUnitBackground.png", 1118, 382, (40, 70, 110)),
    (PHASER + "ModulatorPhaserFXUnitBackground.png", 1118, 382, (120, 90, 30)),
    (SYMPH + "ModulatorSymphFXUnitBackground.png", 1118, 382, (80, 50, 100)),
    (SUB + "SubHarmonicFXUnitBackground.png", 1118, 382, (30, 30, 60)),
    (ROTARY + "RotarySpeakerFXUnitBackground.png", 790, 272, (90, 60, 30)),
    (SDRAM + "SDRAMFXUnitBackground.png", 790, 272, (40, 60, 60)),
]


def flat(colour):
    pixel = bytes(colour + (255,))
    return lambda x, y: pixel


def main():
    entries = []

    def write(relative, width, height, pixel):
        path = os.path.join(ROOT, relative)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        write_png(path, width, height, pixel)
        entries.append(relative)

    for relative, width, height, colour in FLAT:
        write(relative, width, height, flat(colour))
    for relative, size in POINTERS:
        write(relative, size, size, pointer(size))
    for relative, width, height, colour in BACKGROUNDS:
        write(relative, width, height, background(width, height, colour))
    with open(os.path.join(ROOT, "fxeffectpanels.qrc"), "w") as qrc:
        qrc.write("<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/\">\n")
        for entry in entries:
            qrc.write("    <file>%s</file>\n" % entry)
        qrc.write("</qresource>\n</RCC>\n")


if __name__ == "__main__":
    main()
