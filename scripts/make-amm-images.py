#!/usr/bin/python3
# Draws the automatic mic mixer pages' placeholder pictures (our own art) at the sizes the forms
# lay out with, into TouchScreen/Forms/Setup/Audio/AMM/images. Run again after changing a size.
import os
from PIL import Image, ImageDraw

OUT = os.path.join(os.path.dirname(__file__), "..", "TouchScreen", "Forms", "Setup", "Audio", "AMM", "images")

def save(name, image):
    image.save(os.path.join(OUT, name))

def panel(name, w, h, top, bottom, frame=(70, 90, 100)):
    im = Image.new("RGBA", (w, h))
    d = ImageDraw.Draw(im)
    for y in range(h):
        t = y / max(1, h - 1)
        d.line([(0, y), (w, y)], fill=tuple(int(top[i] + (bottom[i] - top[i]) * t) for i in range(3)) + (255,))
    d.rectangle([0, 0, w - 1, h - 1], outline=frame + (255,))
    return im

def button(name, w, h, fill, label, text=(255, 255, 255)):
    im = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    d = ImageDraw.Draw(im)
    d.rounded_rectangle([1, 1, w - 2, h - 2], radius=min(8, h // 4), fill=fill + (255,), outline=(20, 20, 20, 255))
    d.rounded_rectangle([3, 3, w - 4, h // 2], radius=min(6, h // 5), fill=tuple(min(255, c + 25) for c in fill) + (255,))
    tw = d.textlength(label)
    d.text(((w - tw) / 2, (h - 10) / 2), label, fill=text + (255,))
    save(name, im)

# Switch faces and logos carry no text: the forms draw their labels in the project's fonts, which stay
# readable when a form is drawn shrunk. The label arguments name what each face is for.
def switch(stem, w, h, label, on, off=(60, 66, 72), disabled=None, states=("off", "on")):
    label = ""
    for state, colour in (("off", off), ("on", on)):
        if state not in states:
            continue
        button("%s_%s_latched.png" % (stem, state), w, h, colour, label)
        button("%s_%s_pressed.png" % (stem, state), w, h, tuple(min(255, c + 40) for c in colour), label)
    if disabled:
        button(disabled, w, h, (45, 45, 45), label, (120, 120, 120))

def momentary(stem, w, h, label, colour):
    label = ""
    button(stem + "_up.png", w, h, colour, label)
    button(stem + "_down.png", w, h, tuple(min(255, c + 50) for c in colour), label)

def meter(name, w, h, lit):
    im = Image.new("RGBA", (w, h), (15, 15, 15, 255))
    d = ImageDraw.Draw(im)
    for y in range(0, h, 3):
        t = y / max(1, h - 1)
        if lit:
            colour = (255, 40, 30) if t < 0.15 else (250, 200, 30) if t < 0.35 else (40, 220, 60)
        else:
            colour = (35, 45, 40)
        d.line([(1, y), (w - 2, y)], fill=colour + (255,))
    save(name, im)

def ring(name, w, h, colour, ball=False):
    im = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    d = ImageDraw.Draw(im)
    if ball:
        d.ellipse([18, 18, w - 19, h - 19], fill=(90, 100, 110, 255), outline=(200, 210, 220, 255), width=3)
        d.line([(w // 2, h // 2), (w // 2, 24)], fill=(255, 255, 255, 255), width=5)
    else:
        d.ellipse([4, 4, w - 5, h - 5], outline=colour + (255,), width=10)
    save(name, im)

def main():
    os.makedirs(OUT, exist_ok=True)
    save("Top_Panel_bkg.png", panel("", 1134, 68, (60, 75, 85), (30, 40, 48)))
    for mode, colour in (("NOM", (150, 176, 188)), ("VIvezove", (176, 170, 150))):
        # The mixers' names are the form's own labels, in the project's fonts.
        for count, width in ((1, 1135 if mode == "NOM" else 1134), (2, 1134), (4, 1134)):
            im = panel("", width, 217, colour, tuple(c - 40 for c in colour))
            d = ImageDraw.Draw(im)
            for k in range(1, count):
                x = width * k // count
                d.line([(x, 8), (x, 208)], fill=(40, 50, 60, 255), width=3)
            save("Overview_%s_bkg_%d_AMMs.png" % (mode, count), im)
    save("Bottom_Panel_bkg.png", panel("", 1134, 434, (38, 46, 52), (22, 28, 32)))
    save("Setup_page_bkg.png", panel("", 1134, 432, (44, 52, 60), (26, 32, 38)))
    button("NOM_logo.png", 109, 26, (30, 120, 150), "")
    button("R-Evavedu_logo.png", 136, 37, (150, 110, 30), "")
    save("Fader_groove.png", panel("", 48, 214, (25, 25, 25), (45, 45, 45), (90, 90, 90)))
    save("Fader_groove_active.png", panel("", 49, 214, (25, 45, 60), (45, 75, 95), (120, 200, 255)))
    button("Fader_knob.png", 48, 32, (190, 195, 200), "", (0, 0, 0))
    save("Control_Widget_bkg.png", panel("", 138, 438, (70, 84, 92), (40, 50, 56)))
    save("Control_Widget_bkg_disabled.png", panel("", 138, 438, (44, 44, 44), (30, 30, 30), (60, 60, 60)))
    meter("Meter_empty.png", 13, 204, False)
    meter("Meter_full.png", 13, 204, True)
    im = Image.new("RGBA", (13, 204), (120, 110, 20, 255))
    save("Meter_bypassed.png", im)
    for k, colour in enumerate(((40, 130, 170), (170, 100, 40), (100, 160, 60), (150, 60, 150))):
        save("Meter_bkg_AMM%d.png" % (k + 1), panel("", 31 if k == 0 else 32, 222, colour, tuple(c // 2 for c in colour)))
    meter("Overview_meter_empty.png", 10, 173, False)
    meter("Overview_meter_full.png", 10, 173, True)
    button("Mute_Indicator.png", 30, 30, (200, 30, 30), "M")
    button("Priority_Level_value_bkg.png", 52, 32, (210, 215, 220), "", (0, 0, 0))
    button("Listbox_Widget_arrow.png", 32, 32, (80, 90, 100), "v")
    ring("Value_Widget_ball_mask.png", 158, 161, (0, 0, 0))
    ring("Value_Widget_track_circular.png", 158, 159, (70, 80, 90))
    ring("Value_Widget_track_circular_glow.png", 158, 159, (80, 200, 255))
    ring("Value_Widget_ball.png", 158, 158, (0, 0, 0), ball=True)
    switch("Setup_btn", 146, 42, "Setup", (40, 150, 200))
    momentary("Assign_btn", 146, 42, "Assign", (70, 90, 110))
    switch("Channel_Active", 60, 40, "On", (40, 190, 70))
    switch("Chair_btn", 88, 36, "Chair", (50, 200, 50), disabled="Chair_btn_disabled.png")
    switch("Solo_btn", 88, 36, "Solo", (240, 190, 20), disabled="Solo_btn_disabled.png")
    switch("Best_Mic_btn", 76, 36, "Best Mic", (40, 160, 210))
    switch("In-Out_btn", 88, 32, "In", (40, 190, 70))
    switch("NOM_btn", 132, 40, "NOM", (30, 120, 150))
    switch("R-Evavedu_btn", 132, 42, "R-Evavedu", (150, 110, 30))
    switch("Follow_Fader_btn", 132, 40, "Follow Fader", (40, 160, 210))
    momentary("Close_btn", 140, 42, "Close", (150, 50, 50))
    switch("Block_Select_btn", 146, 42, "Block Select", (40, 160, 210))
    momentary("Clear_btn", 98, 42, "Clear", (150, 50, 50))

main()
