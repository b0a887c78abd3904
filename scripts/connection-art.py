#!/usr/bin/python3
# Draws the connection page's placeholder pictures (our own art) into Editor/Images: the console
# family's 24-pixel logo for the unit list and the busy animation (animated WebP). Run again
# after changing a size.
import math
import os
from PIL import Image, ImageDraw

OUT = os.path.join(os.path.dirname(__file__), "..", "Editor", "Images")

def logo():
    im = Image.new("RGBA", (24, 24), (0, 0, 0, 0))
    d = ImageDraw.Draw(im)
    d.rounded_rectangle([0, 0, 23, 23], radius=5, fill=(32, 112, 176, 255))
    d.rectangle([5, 5, 18, 8], fill=(255, 255, 255, 255))
    d.rectangle([10, 8, 13, 19], fill=(255, 255, 255, 255))
    im.save(os.path.join(OUT, "Tarquel_T_24px.png"))

def busy():
    frames = []
    size, dots = 96, 12
    for step in range(dots):
        im = Image.new("RGBA", (size, size), (0, 0, 0, 0))
        d = ImageDraw.Draw(im)
        for i in range(dots):
            a = 2 * math.pi * i / dots
            x, y = size / 2 + 34 * math.cos(a), size / 2 + 34 * math.sin(a)
            level = ((i - step) % dots) / (dots - 1)
            shade = int(60 + 195 * level)
            d.ellipse([x - 6, y - 6, x + 6, y + 6], fill=(shade, shade, 255, 255))
        frames.append(im)
    frames[0].save(os.path.join(OUT, "BusyAnim.webp"), save_all=True, append_images=frames[1:], duration=80,
                   loop=0, lossless=True)

os.makedirs(OUT, exist_ok=True)
logo()
busy()
