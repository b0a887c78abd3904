#!/usr/bin/env python3
"""Draws the four- and three-band compressor panels' placeholder pictures (PNG, standard library only).

Run from the checkout: python3 scripts/fx-multiband-art.py. Writes the pictures into
Common/TouchScreen/FXUnits/Images/FXIMBCompDynEQ/MultiBandCompressor with multibcomppanel.qrc. The
backgrounds have the 790 x 272 size of the artwork the panels lay out in, every other picture the
design size of the control it lies under: flat faces with a frame, lit states brighter, each band's box a colour of its own, so
that states and bands tell apart on a screenshot.
"""
import importlib.util
import os

HERE = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location("fx_effect_art", os.path.join(HERE, "fx-effect-art.py"))
_art = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(_art)

FOLDER = "FXIMBCompDynEQ/MultiBandCompressor"

PICTURES = [
    ("MultiBCompFourFXUnitBackground.png", 790, 272, (45, 45, 60), 255, "box"),
    ("MultiBCompThreeFXUnitBackground.png", 790, 272, (45, 60, 45), 255, "box"),
    ("GreyButton.png", 75, 27, (110, 110, 110), 255, "box"),
    ("GreenButton.png", 75, 27, (60, 200, 80), 255, "box"),
    ("RedButton.png", 75, 27, (220, 50, 50), 255, "box"),
    ("PFLButtonOff.png", 30, 17, (70, 70, 70), 255, "box"),
    ("PFLButtonOn.png", 30, 17, (240, 220, 40), 255, "box"),
    ("InButtonOff.png", 50, 29, (70, 70, 70), 255, "box"),
    ("InButtonOn.png", 50, 29, (240, 180, 40), 255, "box"),
    ("LinkButtonOff.png", 47, 35, (70, 70, 90), 255, "box"),
    ("LinkButtonOn.png", 47, 35, (255, 200, 0), 255, "box"),
    ("RelativeButtonOff.png", 47, 35, (70, 90, 70), 255, "box"),
    ("RelativeButtonOn.png", 47, 35, (0, 220, 200), 255, "box"),
    ("LFAttackBox.png", 93, 138, (120, 40, 120), 255, "box"),
    ("LMAttackBox.png", 93, 138, (20, 110, 110), 255, "box"),
    ("MFAttackBox.png", 93, 138, (20, 110, 110), 255, "box"),
    ("HMAttackBox.png", 93, 138, (30, 30, 150), 255, "box"),
    ("HFAttackBox.png", 93, 138, (150, 30, 30), 255, "box"),
    ("BandPanelFade.png", 134, 90, (0, 0, 0), 150, "fill"),
    ("AttackRelPanelFade.png", 87, 132, (0, 0, 0), 150, "fill"),
    ("LargeGraphBackground.png", 581, 235, (10, 10, 10), 255, "box"),
]
for name, width, height in (("Trim", 57, 27), ("Frequency", 65, 27), ("Small", 54, 27), ("Square", 55, 44),
                            ("AttackRel", 75, 27)):
    PICTURES += [
        ("%s/TFTControl.png" % name, width, height, (20, 30, 30), 255, "box"),
        ("%s/TFTControlOn.png" % name, width, height, (30, 70, 70), 255, "box"),
        ("%s/TFTControlDisabled.png" % name, width, height, (40, 40, 40), 255, "box"),
    ]


def main():
    _art.write_panel(FOLDER, PICTURES, "multibcomppanel.qrc")


if __name__ == "__main__":
    main()
