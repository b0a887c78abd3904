#!/usr/bin/env python3
"""Draws the placeholder control pictures of the de-esser, chorus, doubler and echo panels (PNG,
standard library only).

Run from the checkout: python3 scripts/fx-control-art.py. Writes Common/TouchScreen/FXUnits/Images
and its fxpanelcontrols.qrc. Every picture has the size its panel lays it out at: pots are discs
(lit when on) with a pointer bar, switches show their state as a bright block in a different place
per state, LED pictures are dark or lit, and the echo's 63 needle pictures move a needle from left
to right, so that states and levels tell apart on a screenshot.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pngwrite import write_png  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "Common", "TouchScreen", "FXUnits", "Images")
CLEAR = bytes((0, 0, 0, 0))


def disc(size, colour, rim):
    r = size / 2.0

    def pixel(x, y):
        d = math.hypot(x + 0.5 - r, y + 0.5 - r)
        if d > r:
            return CLEAR
        return bytes((rim if d > r - 3 else colour) + (255,))
    return pixel


def pointer(size):
    """A bar from the centre upwards: the knob picture the pot turns."""
    r = size / 2.0

    def pixel(x, y):
        if abs(x + 0.5 - r) <= 2 and size * 0.1 <= y <= r:
            return bytes((250, 250, 250, 255))
        return CLEAR
    return pixel


def block(width, height, colour, state, states, vertical):
    """A dark body with a bright block at the state's place along its long side."""
    def pixel(x, y):
        if x < 2 or y < 2 or x >= width - 2 or y >= height - 2:
            return bytes((10, 10, 10, 255))
        along, span = (y, height) if vertical else (x, width)
        part = span / states
        if int(along // part) == state:
            return bytes(colour + (255,))
        return bytes((45, 45, 48, 255))
    return pixel


def flat(colour):
    return lambda x, y: bytes(colour + (255,))


def needle(width, height, index, count):
    angle = math.radians(-50 + 100.0 * index / (count - 1))
    px, py = width / 2.0, height * 1.1

    def pixel(x, y):
        dx, dy = x + 0.5 - px, py - (y + 0.5)
        along = dx * math.sin(angle) + dy * math.cos(angle)
        across = dx * math.cos(angle) - dy * math.sin(angle)
        if abs(across) <= 1.5 and height * 0.25 < along < height * 1.05:
            return bytes((20, 20, 20, 255))
        return bytes((235, 220, 170, 255))
    return pixel


PICTURES = []


def add(relative, width, height, pixel):
    PICTURES.append((relative, width, height, pixel))


def pots(folder, prefix, size, colour):
    add(folder + prefix + "_Off.png", size, size, disc(size, colour, (20, 20, 20)))
    add(folder + prefix + "_On.png", size, size, disc(size, tuple(min(255, c + 60) for c in colour), (240, 240, 240)))


def switch(folder, names, width, height, colour, vertical):
    for state, name in enumerate(names):
        add(folder + name, width, height, block(width, height, colour, state, len(names), vertical))


def main():
    de = "FXImages/DeEsser/"
    pots(de, "Red_Rotary", 90, (170, 30, 30))
    pots(de, "Green_Rotary", 90, (30, 150, 60))
    pots(de, "Black_Rotary", 90, (30, 30, 30))
    add(de + "Pointer.png", 90, 90, pointer(90))
    switch(de, ["Button_Off.png", "Button_On.png"], 134, 42, (230, 200, 40), False)
    switch(de, ["Switch_Classic.png", "Switch_Shelf.png", "Switch_BandPass.png"], 105, 90, (60, 160, 230), False)
    switch(de, ["Listen_Off.png", "Listen_On.png"], 70, 97, (240, 140, 30), True)
    add(de + "LED_OFF.png", 191, 23, flat((40, 25, 25)))
    add(de + "LED_ON.png", 191, 23, flat((250, 60, 40)))

    ch = "FXIModulator/Modulator/Chorus/"
    add(ch + "Retro_Rotary_Base.png", 104, 104, disc(104, (120, 110, 90), (30, 30, 30)))
    add(ch + "Retro_Rotary_Base_On.png", 104, 104, disc(104, (180, 170, 140), (240, 240, 240)))
    add(ch + "Retro_Large_Surround.png", 104, 104, pointer(104))
    add(ch + "Retro_Small_Base.png", 88, 88, disc(88, (120, 110, 90), (30, 30, 30)))
    add(ch + "Retro_Small_Base_On.png", 88, 88, disc(88, (180, 170, 140), (240, 240, 240)))
    add(ch + "Retro_Small_Surround.png", 88, 88, pointer(88))
    switch(ch, ["Vertical_Toggle_Off.png", "Vertical_Toggle_On.png"], 46, 110, (220, 220, 220), True)
    switch(ch, ["Horizontal_Toggle_Off.png", "Horizontal_Toggle_On.png"], 100, 56, (220, 220, 220), False)

    do = "FXIModulator/Modulator/Doubler/"
    pots(do, "Red_Rotary", 90, (170, 30, 30))
    pots(do, "Blue_Rotary", 90, (30, 60, 170))
    add(do + "Pointer.png", 90, 90, pointer(90))
    switch(do, ["Switch_Left.png", "Switch_Right.png"], 96, 45, (220, 220, 220), False)

    ec = "FXIEchoAndDelay/Echo/"
    add(ec + "RotaryOff.png", 74, 74, disc(74, (60, 50, 40), (20, 20, 20)))
    add(ec + "RotaryOn.png", 74, 74, disc(74, (120, 100, 80), (240, 240, 240)))
    add(ec + "RotaryPointer.png", 74, 74, pointer(74))
    add(ec + "LargeRotaryOff.png", 84, 84, disc(84, (60, 50, 40), (20, 20, 20)))
    add(ec + "LargeRotaryOn.png", 84, 84, disc(84, (120, 100, 80), (240, 240, 240)))
    add(ec + "LargeRotaryPointer.png", 84, 84, pointer(84))
    # State 0 is the lever up (ON), state 1 down (OFF).
    switch(ec, ["Noise_Switch_On.png", "Noise_Switch_Off.png"], 42, 55, (230, 230, 230), True)
    add(ec + "LEDOff.png", 24, 24, disc(24, (50, 20, 20), (20, 20, 20)))
    add(ec + "LEDOn.png", 24, 24, disc(24, (255, 50, 30), (20, 20, 20)))
    add(ec + "VUCompoundBackground.png", 176, 87, block(176, 87, (90, 70, 40), 0, 1, False))
    for index in range(63):
        add(ec + "VUMeter/VUMeter_%d.png" % (index + 1), 130, 60, needle(130, 60, index, 63))

    entries = []
    for relative, width, height, pixel in PICTURES:
        path = os.path.join(ROOT, relative)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        write_png(path, width, height, pixel)
        entries.append(relative)
    with open(os.path.join(ROOT, "fxpanelcontrols.qrc"), "w") as qrc:
        qrc.write("<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/\">\n")
        for entry in entries:
            qrc.write("    <file>%s</file>\n" % entry)
        qrc.write("</qresource>\n</RCC>\n")


if __name__ == "__main__":
    main()
