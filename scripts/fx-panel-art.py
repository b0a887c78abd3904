#!/usr/bin/env python3
"""Draws the FX panels' placeholder backgrounds (PNG, standard library only).

Run from the checkout: python3 scripts/fx-panel-art.py. Writes Common/TouchScreen/FXUnits/Images and
its fxpanels.qrc. Every picture is 1118 x 382, the FX panel's design size: a face in the effect's own
colour with a frame; a back panel shows rows of sockets, its insert view a band across the middle,
so that the two views and the effects tell apart on a screenshot.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pngwrite import write_png  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "Common", "TouchScreen", "FXUnits", "Images")
WIDTH, HEIGHT = 1118, 382

# (effect word, colour, system-FX back, insert back): the catalogue's paths, in its order.
BACK_PANELS = [
    ("VUD1", (96, 64, 40), "FXImages/VUD1/SMR_Rear_04.png", "FXImages/VUD1/SMR_Rear_04_02.png"),
    ("ModulatorFlanger", (40, 70, 110), "FXIModulator/Modulator/Flanger/ModulatorFlanger_Rear.png",
     "FXIModulator/Modulator/Flanger/ModulatorFlanger_Rear_02.png"),
    ("ModulatorChorus", (60, 100, 70), "FXIModulator/Modulator/Chorus/ModulatorChorus_Rear.png",
     "FXIModulator/Modulator/Chorus/ModulatorChorus_Rear_02.png"),
    ("ModulatorDoubler", (110, 40, 40), "FXIModulator/Modulator/Doubler/ADT-Doubler_Rear.png",
     "FXIModulator/Modulator/Doubler/ADT-Doubler_Rear_02.png"),
    ("ModulatorSymph", (80, 50, 100), "FXIModulator/Modulator/Symph/ModulatorSymph_Rear.png",
     "FXIModulator/Modulator/Symph/ModulatorSymph_Rear_02.png"),
    ("SubHarmonic", (30, 30, 60), "FXImages/SubHarmonic/SubHarmonic_Rear.png",
     "FXImages/SubHarmonic/SubHarmonic_Rear_02.png"),
    ("GatedVerb", (50, 50, 50), "FXImages/GatedVerb/GatedVerb_Rear.png", "FXImages/GatedVerb/GatedVerb_Rear_02.png"),
    ("ModulatorPhaser", (120, 90, 30), "FXIModulator/Modulator/Phaser/ModulatorPhaser_Rear.png",
     "FXIModulator/Modulator/Phaser/ModulatorPhaser_Rear_02.png"),
    ("DeEsser", (70, 70, 90), "FXImages/DeEsser/DeEsser_Rear.png", "FXImages/DeEsser/DeEsser_Rear_02.png"),
    ("VocalShift", (100, 60, 90), "FXImages/VocalShift/VocalShift_Rear.png",
     "FXImages/VocalShift/VocalShift_Rear_02.png"),
    ("PitchDoubler", (40, 90, 100), "FXImages/PitchDoubler/PitchDoubler_Rear.png",
     "FXImages/PitchDoubler/PitchDoubler_Rear_02.png"),
    ("RotarySpeaker", (90, 60, 30), "FXImages/RotarySpeaker/RotarySpeaker_Rear.png",
     "FXImages/RotarySpeaker/RotarySpeaker_Rear_02.png"),
    ("DynamicEQ", (30, 80, 80), "FXIMBCompDynEQ/DynamicEQ/DynamicEQ_Rear.png",
     "FXIMBCompDynEQ/DynamicEQ/DynamicEQ_Rear_02.png"),
    ("MultiBCompFour", (60, 60, 110), "FXIMBCompDynEQ/MultiBandCompressor/MultiBCompFour_Rear.png",
     "FXIMBCompDynEQ/MultiBandCompressor/MultiBCompFour_Rear_02.png"),
    ("MultiBCompThree", (110, 60, 60), "FXIMBCompDynEQ/MultiBandCompressor/MultiBCompThree_Rear.png",
     "FXIMBCompDynEQ/MultiBandCompressor/MultiBCompThree_Rear_02.png"),
    ("Transient", (100, 100, 40), "FXIDistTrans/TransientDesigner/Transient_Rear.png",
     "FXIDistTrans/TransientDesigner/Transient_Rear_02.png"),
    ("BucketBrigade", (40, 100, 50), "FXIEchoAndDelay/BucketBrigade/BucketBrigade_Rear.png",
     "FXIEchoAndDelay/BucketBrigade/BucketBrigade_Rear_02.png"),
    ("BeatDelay", (90, 40, 70), "FXIEchoAndDelay/BeatDelay/BeatDelay_Rear.png",
     "FXIEchoAndDelay/BeatDelay/BeatDelay_Rear_02.png"),
    ("Echo", (110, 80, 50), "FXIEchoAndDelay/Echo/Echo_Rear.png", "FXIEchoAndDelay/Echo/Echo_Rear_02.png"),
    ("Dimension", (50, 50, 80), "FXIDimension/Dimension/Rear1.png", "FXIDimension/Dimension/Rear2.png"),
]

# The front panels' backgrounds of this folder's effects, and the empty rack.
FRONT_PANELS = [
    ((40, 40, 44), "FXImages/Null/NullFXUnitBackground.png"),
    ((70, 70, 90), "FXImages/DeEsser/DeEsserFXUnitBackground.png"),
    ((40, 100, 50), "FXIEchoAndDelay/BucketBrigade/BucketBrigadeFXUnitBackground.png"),
    ((60, 100, 70), "FXIModulator/Modulator/Chorus/ModulatorChorusFXUnitBackground.png"),
    ((110, 40, 40), "FXIModulator/Modulator/Doubler/ModulatorDoublerFXUnitBackground.png"),
    ((30, 80, 80), "FXIMBCompDynEQ/DynamicEQ/DynamicEQFXUnitBackground.png"),
    ((50, 50, 50), "FXImages/GatedVerb/GatedVerbFXUnitBackground.png"),
    ((50, 50, 80), "FXIDimension/Dimension/Front.png"),
    ((110, 80, 50), "FXIEchoAndDelay/Echo/EchoFXUnitBackground.png"),
]


def shade(colour, factor):
    return tuple(max(0, min(255, int(c * factor))) for c in colour)


def panel(colour, kind):
    """kind: 'front', 'system' or 'insert'. Rows are built once and repeated: the art is banded."""
    face = bytes(colour + (255,))
    frame = bytes(shade(colour, 0.45) + (255,))
    light = bytes(shade(colour, 1.6) + (255,))
    socket = bytes((20, 20, 20, 255))

    def row(y):
        if y < 8 or y >= HEIGHT - 8:
            return frame * WIDTH
        line = bytearray(frame * 8 + face * (WIDTH - 16) + frame * 8)
        if kind == "front" and 30 <= y < 36:
            line[8 * 4:(WIDTH - 8) * 4] = light * (WIDTH - 16)
        if kind == "insert" and 160 <= y < 222:
            line[8 * 4:(WIDTH - 8) * 4] = light * (WIDTH - 16)
        if kind in ("system", "insert") and (60 <= y < 100 or 280 <= y < 320):
            for x0 in range(720, WIDTH - 40, 70):
                line[x0 * 4:(x0 + 40) * 4] = socket * 40
        return bytes(line)

    rows = [row(y) for y in range(HEIGHT)]
    return lambda x, y: rows[y][x * 4:x * 4 + 4]


def write(relative, colour, kind, entries):
    path = os.path.join(ROOT, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    write_png(path, WIDTH, HEIGHT, panel(colour, kind))
    entries.append(relative)


def main():
    entries = []
    for _, colour, system, insert in BACK_PANELS:
        write(system, colour, "system", entries)
        write(insert, colour, "insert", entries)
    for colour, front in FRONT_PANELS:
        write(front, colour, "front", entries)
    with open(os.path.join(ROOT, "fxpanels.qrc"), "w") as qrc:
        qrc.write("<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/\">\n")
        for entry in entries:
            qrc.write("    <file>%s</file>\n" % entry)
        qrc.write("</qresource>\n</RCC>\n")


if __name__ == "__main__":
    main()
