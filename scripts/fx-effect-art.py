#!/usr/bin/env python3
"""Draws the dynamic-EQ, dimension and bucket-brigade panels' placeholder pictures (PNG, standard library only).

Run from the checkout: python3 scripts/fx-effect-art.py. Writes the pictures into
Common/TouchScreen/FXUnits/Images/FXIMBCompDynEQ/DynamicEQ and .../FXIDimension/Dimension, with their
dyneqpanel.qrc and dimensionpanel.qrc; the bucket brigade's into FXIEchoAndDelay/BucketBrigade with
bucketbrigadepanel.qrc; the gated reverb's into FXImages/GatedVerb with gatedverbpanel.qrc. Each picture has the size of the control it lies under on the
1118 x 382 panel: flat faces with a frame, lit states brighter, so that states tell apart on a
screenshot.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pngwrite import write_png  # noqa: E402

DIMENSION_FOLDER = "FXIDimension/Dimension"
BUCKET_BRIGADE_FOLDER = "FXIEchoAndDelay/BucketBrigade"
GATED_VERB_FOLDER = "FXImages/GatedVerb"
# The gated reverb's pots, its switch faces (the LEDs are drawn onto them by the catalogue) and LEDs.
GATED_VERB_PICTURES = [
    ("GV_Rotary.png", 74, 74, (55, 55, 65), 255, "disc"),
    ("GV_Rotary_ON.png", 74, 74, (80, 120, 160), 255, "disc"),
    ("GV_Rotary_Pointer.png", 74, 74, (240, 240, 240), 255, "pointer"),
    ("Rotary_Grating.png", 74, 74, (200, 200, 210), 255, "marks"),
    ("GV_Switch_UP.png", 65, 92, (90, 90, 100), 255, "box"),
    ("GV_Switch_Down.png", 65, 92, (130, 130, 150), 255, "box"),
    ("GV_LED_ON.png", 20, 26, (120, 220, 255), 255, "disc"),
    ("GV_LED_OFF.png", 20, 26, (20, 40, 60), 255, "disc"),
]
NOTE_FILES = ("A-1-16t", "B-1-16", "C-1-8t", "D-1-16dot", "E-1-8", "F-1-4t", "G-1-8dot", "H-1-4", "I-1-2t",
              "J-1-4dot", "K-1-2", "L-1t", "M-1-2dot", "N-1", "O-1dot")
IMAGES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "Common", "TouchScreen", "FXUnits", "Images")
FOLDER = "FXIMBCompDynEQ/DynamicEQ"

# (file under the folder, width, height, face colour, alpha, shape)
PICTURES = [
    ("TFTControl.png", 73, 28, (20, 30, 30), 255, "box"),
    ("TFTControlOn.png", 73, 28, (30, 70, 70), 255, "box"),
    ("TFTControlDisabled.png", 73, 28, (40, 40, 40), 255, "box"),
    ("Small/TFTControl.png", 60, 33, (20, 30, 30), 255, "box"),
    ("Small/TFTControlOn.png", 60, 33, (30, 70, 70), 255, "box"),
    ("Small/TFTControlDisabled.png", 60, 33, (40, 40, 40), 255, "box"),
    ("Square/TFTControl.png", 51, 44, (20, 30, 30), 255, "box"),
    ("Square/TFTControlOn.png", 51, 44, (30, 70, 70), 255, "box"),
    ("Square/TFTControlDisabled.png", 51, 44, (40, 40, 40), 255, "box"),
    ("DynEQGreyButton.png", 73, 28, (110, 110, 110), 255, "box"),
    ("DynEQGreyButtonOn.png", 73, 28, (200, 200, 200), 255, "box"),
    ("DynEQGreyGreenButtonOn.png", 73, 28, (60, 200, 80), 255, "box"),
    ("DynEQGreyRedButtonOn.png", 73, 28, (220, 50, 50), 255, "box"),
    ("DynEQInButtonOff.png", 40, 29, (70, 70, 70), 255, "box"),
    ("DynEQInButtonOn.png", 40, 29, (240, 180, 40), 255, "box"),
    ("ReleaseButtonUp.png", 45, 30, (90, 90, 120), 255, "box"),
    ("ReleaseButtonDown.png", 45, 30, (150, 150, 230), 255, "box"),
    ("Above.png", 46, 39, (60, 120, 60), 255, "up"),
    ("Below.png", 46, 39, (120, 60, 60), 255, "down"),
    ("Pot/Base_Off.png", 34, 34, (50, 50, 50), 255, "disc"),
    ("Pot/Base_On.png", 34, 34, (80, 110, 110), 255, "disc"),
    ("Pot/Knob.png", 34, 34, (230, 230, 230), 255, "pointer"),
    ("Pot/Marks.png", 53, 52, (180, 180, 180), 255, "marks"),
    ("Fade.png", 123, 113, (0, 0, 0), 150, "fill"),
    ("LargeGraphBackground.png", 523, 266, (10, 10, 10), 255, "box"),
]


def shade(colour, factor):
    return tuple(max(0, min(255, int(c * factor))) for c in colour)


def painter(width, height, colour, alpha, shape):
    face = bytes(colour + (alpha,))
    frame = bytes(shade(colour, 0.5) + (alpha,))
    clear = bytes((0, 0, 0, 0))
    cx, cy = (width - 1) / 2.0, (height - 1) / 2.0
    radius = min(width, height) / 2.0 - 1

    def pixel(x, y):
        if shape == "fill":
            return face
        if shape == "box":
            edge = x < 2 or y < 2 or x >= width - 2 or y >= height - 2
            return frame if edge else face
        if shape in ("up", "down"):
            # A triangle pointing the way the band acts.
            t = (y / (height - 1.0)) if shape == "up" else (1.0 - y / (height - 1.0))
            return face if abs(x - cx) <= t * cx else clear
        d = ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5
        if shape == "disc":
            return face if d <= radius else clear
        if shape == "pointer":
            return face if abs(x - cx) <= 1.5 and y <= cy else clear
        # marks: a ring of ticks around the pot
        return face if radius - 4 <= d <= radius and (int(x + y) % 6) < 2 else clear

    return pixel


def dimension_pictures():
    """The six mode buttons unlit and lit, the insert/send switch and the meter's LEDs."""
    pictures = []
    buttons = (("Button_Off", 64, (90, 20, 20)), ("Button_1", 62, (20, 50, 90)), ("Button_2", 62, (20, 60, 90)),
               ("Button_3", 62, (20, 70, 90)), ("Button_4", 63, (20, 80, 90)), ("E", 63, (70, 70, 20)))
    for legend, width, colour in buttons:
        pictures.append((legend + "_off.png", width, 82, colour, 255, "box"))
        pictures.append((legend + "_on.png", width, 82, shade(colour, 2.6), 255, "box"))
    pictures.append(("Switch_Insert.png", 204, 57, (60, 60, 60), 255, "up"))
    pictures.append(("Switch_Send.png", 204, 57, (200, 60, 60), 255, "down"))
    pictures.append(("Meter_off.png", 8, 268, (40, 10, 10), 255, "box"))
    pictures.append(("Meter_on.png", 8, 268, (255, 40, 40), 255, "box"))
    return pictures


def bucket_brigade_pictures():
    """Pots, tap screens, switches without their insets, tap LEDs, labels and the note sets."""
    pictures = [
        ("SmallRotaryOff.png", 60, 60, (60, 60, 60), 255, "disc"),
        ("SmallRotaryOn.png", 60, 60, (90, 140, 90), 255, "disc"),
        ("SmallRotaryPointer.png", 60, 60, (240, 240, 240), 255, "pointer"),
        ("LargeRotaryOff.png", 70, 70, (70, 60, 50), 255, "disc"),
        ("LargeRotaryOn.png", 70, 70, (150, 120, 80), 255, "disc"),
        ("LargeRotaryPointer.png", 70, 70, (240, 240, 240), 255, "pointer"),
        ("Screen.png", 100, 66, (10, 40, 20), 255, "box"),
        ("ScreenOn.png", 100, 66, (20, 90, 40), 255, "box"),
        ("SquareButtonOff.png", 60, 35, (70, 70, 70), 255, "box"),
        ("SquareButtonOn.png", 60, 35, (230, 160, 30), 255, "box"),
        ("VerticalSwitch2Up.png", 41, 62, (150, 150, 150), 255, "up"),
        ("VerticalSwitch2Down.png", 41, 62, (150, 150, 150), 255, "down"),
        ("VerticalSwitch3Up.png", 41, 70, (150, 150, 170), 255, "up"),
        ("VerticalSwitch3Mid.png", 41, 70, (150, 150, 170), 255, "box"),
        ("VerticalSwitch3Down.png", 41, 70, (150, 150, 170), 255, "down"),
        ("TapLEDOff.png", 24, 24, (60, 10, 10), 255, "disc"),
        ("TapLEDOn.png", 24, 24, (255, 40, 40), 255, "disc"),
    ]
    labels = (("L", 9, 11), ("R", 10, 11), ("L_TAP", 48, 11), ("R_TAP", 50, 11), ("TAP", 31, 11), ("ms", 27, 12),
              ("BPM", 37, 11), ("Fraction", 11, 19), ("Note", 10, 20))
    for name, width, height in labels:
        pictures.append(("Label_%s.png" % name, width, height, (220, 220, 200), 255, "box"))
    for folder, base in (("FractionControl", (30, 60, 120)), ("NoteControl", (120, 60, 30))):
        for index, name in enumerate(NOTE_FILES):
            # Each note a face of its own, lighter as the note grows.
            pictures.append(("%s/%s.png" % (folder, name), 68, 108, shade(base, 1.0 + index * 0.12), 255, "box"))
            if 7 <= index <= 13:
                pictures.append(("%s/%sM%s.png" % (folder, name[0], name[1:]), 68, 108, (70, 70, 70), 255, "box"))
        pictures.append(("%s/overlay.png" % folder, 68, 108, (0, 0, 0), 150, "fill"))
    return pictures


def write_panel(folder, pictures, qrc_name):
    entries = []
    for name, width, height, colour, alpha, shape in pictures:
        relative = folder + "/" + name
        path = os.path.join(IMAGES, relative)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        write_png(path, width, height, painter(width, height, colour, alpha, shape))
        entries.append(relative)
    with open(os.path.join(IMAGES, qrc_name), "w") as qrc:
        qrc.write("<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/\">\n")
        for entry in entries:
            qrc.write("    <file>%s</file>\n" % entry)
        qrc.write("</qresource>\n</RCC>\n")


def main():
    write_panel(FOLDER, PICTURES, "dyneqpanel.qrc")
    write_panel(DIMENSION_FOLDER, dimension_pictures(), "dimensionpanel.qrc")
    write_panel(BUCKET_BRIGADE_FOLDER, bucket_brigade_pictures(), "bucketbrigadepanel.qrc")
    write_panel(GATED_VERB_FOLDER, GATED_VERB_PICTURES, "gatedverbpanel.qrc")


if __name__ == "__main__":
    main()
