#!/usr/bin/env python3
"""Draws the stereo beat delay's and the transient controller's placeholder pictures (PNG, standard library only).

Run from the checkout: python3 scripts/fx-beat-delay-transient-art.py. Writes the beat delay's into
Common/TouchScreen/FXUnits/Images/FXIEchoAndDelay/BeatDelay with beatdelaypanel.qrc and the transient
controller's into FXIDistTrans/TransientDesigner with transientpanel.qrc. Each picture has the size of the
control it lies under on the 1118 x 382 panel; lit states are brighter, so that states tell apart on a
screenshot. The beat delay's note selectors use the bucket brigade's note pictures.
"""
import importlib.util
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
_spec = importlib.util.spec_from_file_location("fx_effect_art", os.path.join(HERE, "fx-effect-art.py"))
_art = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(_art)

BEAT_DELAY_FOLDER = "FXIEchoAndDelay/BeatDelay"
TRANSIENT_FOLDER = "FXIDistTrans/TransientDesigner"


def beat_delay_pictures():
    pictures = [
        ("BeatDelayFXUnitBackground.png", 1118, 382, (40, 46, 58), 255, "box"),
        ("RotaryOff.png", 74, 74, (60, 60, 70), 255, "disc"),
        ("RotaryOn.png", 74, 74, (90, 130, 170), 255, "disc"),
        ("RotaryPointer.png", 74, 74, (240, 240, 240), 255, "pointer"),
        ("LinkButtonOff.png", 64, 54, (70, 70, 70), 255, "box"),
        ("LinkButtonOn.png", 64, 54, (240, 180, 40), 255, "box"),
        ("ScatterButtonOff.png", 64, 54, (70, 60, 70), 255, "box"),
        ("ScatterButtonOn.png", 64, 54, (200, 90, 220), 255, "box"),
        ("SwitchVerticalDown.png", 62, 115, (150, 150, 150), 255, "down"),
        ("SwitchVerticalUp.png", 62, 115, (150, 150, 150), 255, "up"),
        ("TapScreenOff.png", 91, 74, (10, 40, 20), 255, "box"),
        ("TapScreenOn.png", 91, 74, (20, 90, 40), 255, "box"),
        ("TapLEDOff.png", 26, 26, (60, 10, 10), 255, "disc"),
        ("TapLEDOn.png", 26, 26, (255, 40, 40), 255, "disc"),
    ]
    labels = (("L", 17, 20), ("R", 17, 20), ("L_TAP", 64, 20), ("R_TAP", 64, 20), ("TAP", 52, 27),
              ("Fraction", 21, 25), ("Note", 16, 25))
    for name, width, height in labels:
        pictures.append(("Label_%s.png" % name, width, height, (220, 220, 200), 255, "box"))
    return pictures


def transient_pictures():
    return [
        ("TransientFXUnitBackground.png", 1118, 382, (50, 40, 36), 255, "box"),
        ("SmallRotaryOff.png", 70, 70, (60, 60, 60), 255, "disc"),
        ("SmallRotaryOn.png", 70, 70, (150, 110, 70), 255, "disc"),
        ("SmallRotaryPointer.png", 70, 70, (240, 240, 240), 255, "pointer"),
        ("LargeRotaryOff.png", 90, 90, (70, 60, 50), 255, "disc"),
        ("LargeRotaryOn.png", 90, 90, (190, 140, 80), 255, "disc"),
        ("LargeRotaryPointer.png", 90, 90, (240, 240, 240), 255, "pointer"),
        ("GreenButtonOff.png", 64, 64, (40, 60, 40), 255, "box"),
        ("GreenButtonOn.png", 64, 64, (60, 220, 80), 255, "box"),
        ("YellowButtonOff.png", 64, 64, (60, 60, 30), 255, "box"),
        ("YellowButtonOn.png", 64, 64, (240, 220, 40), 255, "box"),
        ("ToggleTran.png", 111, 80, (120, 120, 140), 255, "up"),
        ("ToggleCont.png", 111, 80, (120, 120, 140), 255, "down"),
        ("Led_Red_Off.png", 23, 23, (60, 10, 10), 255, "disc"),
        ("Led_Red_On.png", 23, 23, (255, 40, 40), 255, "disc"),
        ("Led_Multi_Off.png", 23, 23, (30, 30, 30), 255, "disc"),
        ("Led_Multi_Green.png", 23, 23, (40, 220, 60), 255, "disc"),
        ("Led_Multi_Yellow.png", 23, 23, (240, 220, 40), 255, "disc"),
        ("Led_Multi_Orange.png", 23, 23, (250, 140, 30), 255, "disc"),
        ("ShadowAlpha.png", 819, 136, (0, 0, 0), 150, "fill"),
    ]


def main():
    _art.write_panel(BEAT_DELAY_FOLDER, beat_delay_pictures(), "beatdelaypanel.qrc")
    _art.write_panel(TRANSIENT_FOLDER, transient_pictures(), "transientpanel.qrc")


if __name__ == "__main__":
    main()
