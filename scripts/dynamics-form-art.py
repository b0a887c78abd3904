#!/usr/bin/python3
"""Draws the placeholder pictures of the dynamics unit's image catalogue (PNG, with PIL).

Run from the checkout: /usr/bin/python3 scripts/dynamics-form-art.py. Writes
Common/TouchScreen/Dynamics/Images and its dynamicsimages.qrc (prefix /DynamicsImages), one file
per path the catalogue reads, spelt as the catalogue spells it. Every picture has the size the
control form lays it out at; the states of a switch differ in colour and carry their name, so
that states tell apart on a screenshot. HollowCentre16.png is a 16 x 16 ring with a clear middle.
"""
import os

from PIL import Image, ImageDraw, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
DYNAMICS = os.path.join(HERE, "..", "Common", "TouchScreen", "Dynamics")
OUT = os.path.join(DYNAMICS, "Images")

OFF = (70, 70, 74)
# A label is drawn bold and as large as its picture takes, up to LABEL_POINTS pixels high, so that it
# reads at the screen's size; the default bitmap font of PIL is a few pixels high.
LABEL_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
LABEL_POINTS = 20
# Pictures whose label leaves their lower part to a text the form draws over it: name, label band height.
UPPER_LABEL = {"External_key_source_button": 46, "External_key_source_button_active": 46}
ON = (0, 150, 160)

# name: (width, height, fill, label)
PICTURES = {}


def add(name, size, fill, label=None):
    PICTURES[name] = (size[0], size[1], fill, label if label is not None else name)


add("Wistro_logo", (160, 48), (20, 24, 30), "Wistro")
add("Wistro_logo_small", (120, 36), (20, 24, 30), "Wistro")
add("Wistro_logo_tiny", (80, 24), (20, 24, 30), "W")
add("Background", (1161, 823), (60, 62, 66), "")
add("Screen1_side_panel", (170, 452), (40, 44, 50), "")
add("Screen3_btm_panel", (1161, 311), (36, 52, 58), "")
add("Screen3_bottom_panel_MB3", (1161, 311), (36, 58, 52), "")
add("Screen2_bottom_panel", (1161, 311), (52, 40, 58), "")
add("External_key_source_button", (132, 73), (60, 60, 90), "Side Chain")
add("External_key_source_button_active", (132, 73), (220, 160, 0), "Side Chain")
add("Master_trim", (73, 30), (40, 44, 50), "Trim")
add("Freq_btn", (132, 92), (220, 160, 0), "Freq")
add("Freq_btn_off", (132, 92), OFF, "Freq")
add("Gain_btn", (132, 92), (220, 160, 0), "Gain")
add("Gain_btn_off", (132, 92), OFF, "Gain")

# Two-state switches: (off file, on file, size, label).
for off, on, size, label in (("Bypass_off", "Bypass_on", (123, 44), "Bypass"),
                             ("WISTRO_off", "WISTRO_on", (170, 252), "Overview"),
                             ("DYNEQ_off", "DYNEQ_on", (126, 80), "Dyn EQ"),
                             ("Multi_BD4_off", "MultiBD4_on", (126, 80), "MBC 4"),
                             ("Multi_BD3_off", "MultiBD3_on", (126, 80), "MBC 3"),
                             ("LF_off", "LF_on", (144, 49), "LF"), ("LM_off", "LM_on", (144, 49), "LM"),
                             ("MF_off", "MF_on", (144, 49), "MF"), ("HM_off", "HM_on", (144, 49), "HM"),
                             ("HF_off", "HF_on", (144, 49), "HF"),
                             ("Link_inactive_btn", "Link_active_btn", (55, 44), "Link"),
                             ("Rel_btn", "Rel_active_btn", (55, 44), "Rel"),
                             ("Above_btn", "Below_btn", (94, 47), None)):
    add(off, size, OFF, label if label is not None else "Above")
    add(on, size, ON if label is not None else (0, 120, 170), label if label is not None else "Below")
# Up and down pictures of the switches that show them apart.
for name, fill, label in (("Self_btn_on", ON, "Self"), ("Self_btn_off", OFF, "Self"),
                          ("Ext_btn_on", (200, 110, 0), "Ext"), ("Ext_btn_off", OFF, "Ext"),
                          ("Wide_btn_on", ON, "Wide"), ("Wide_btn_off", OFF, "Wide"),
                          ("Split_btn_on", (0, 120, 170), "Split"), ("Split_btn_off", OFF, "Split")):
    add(name, (97, 38), fill, label)
for name, fill, label in (("Hard_Knee_actve_btn_active", ON, "Hard"), ("Hard_Knee_actve_btn", OFF, "Hard"),
                          ("Soft_Knee_btn_acive", (0, 120, 170), "Soft"), ("Soft_Knee_btn", OFF, "Soft")):
    add(name, (132, 44), fill, label)
for name, fill, label in (("St9_button_active", ON, "Std"), ("St9_btn", OFF, "Std"),
                          ("Fast_9_button_active", (170, 120, 0), "Fast"), ("Fast_9_button", OFF, "Fast")):
    add(name, (82, 38), fill, label)
add("Slope6_btn", (117, 38), OFF, "6 dB")
add("Slope18_btn", (117, 38), (0, 120, 170), "18 dB")
add("Slope24_btn", (117, 38), (0, 150, 100), "24 dB")
for index, kind in enumerate(("Peak", "RMS", "AutoPunch", "AutoOpto", "SlowAutoF", "FastAutoF")):
    add("Ballistics_btn_" + kind, (132, 38), (40 + 30 * index, 90, 150 - 15 * index), kind)

# Value boxes: normal, active and, where it has one of its own, disabled.
for normal, active, disabled, size in (
        ("Master_trim_amount_off", "Master_trim_amount_on", None, (73, 42)),
        ("Thresh_level_inactive", "Thresh_level_active", None, (99, 73)),
        ("Gain_level_inactive", "Gain_level_active", None, (70, 58)),
        ("Ratio_level_inactive_btn", "Ratio_level_active_btn", None, (70, 58)),
        ("Attack_btn_inactive", "Attack_btn_active", "Attack_btn_dissabled", (97, 74)),
        ("Release_btn_inactive", "Release_button_active", "Release_btn_dissabled", (97, 74)),
        ("Width_control_button", "Width_control_button_active", None, (79, 60))):
    # Light faces: the effect panels' value and unit styles the boxes carry are black.
    add(normal, size, (205, 208, 212), "")
    add(active, size, (150, 215, 225), "")
    if disabled:
        add(disabled, size, (120, 120, 120), "")


def label_font(label, width, height):
    size = min(LABEL_POINTS, int(height * 0.45))
    while size > 9:
        font = ImageFont.truetype(LABEL_FONT, size)
        left, top, right, bottom = font.getbbox(label)
        if right - left <= width - 10:
            return font
        size -= 1
    return ImageFont.truetype(LABEL_FONT, size)


def ink_for(fill):
    # Dark ink on a bright face, light ink on a dark one.
    luminance = 0.299 * fill[0] + 0.587 * fill[1] + 0.114 * fill[2]
    return (20, 20, 20, 255) if luminance > 140 else (245, 245, 245, 255)


def draw(name, width, height, fill, label):
    image = Image.new("RGBA", (width, height), fill + (255,))
    pen = ImageDraw.Draw(image)
    pen.rectangle((0, 0, width - 1, height - 1), outline=(200, 200, 200, 255))
    if label:
        band = UPPER_LABEL.get(name, height)
        font = label_font(label, width, band)
        pen.text((width / 2, band / 2), label, font=font, fill=ink_for(fill), anchor="mm")
    image.save(os.path.join(OUT, name + ".png"))


def hollow_centre():
    image = Image.new("RGBA", (16, 16), (0, 0, 0, 0))
    pen = ImageDraw.Draw(image)
    pen.ellipse((1, 1, 14, 14), outline=(255, 255, 255, 255), width=2)
    image.save(os.path.join(OUT, "HollowCentre16.png"))


def main():
    os.makedirs(OUT, exist_ok=True)
    names = sorted(list(PICTURES) + ["HollowCentre16"])
    for name in PICTURES:
        draw(name, *PICTURES[name])
    hollow_centre()
    lines = ['<RCC>', '    <qresource prefix="/DynamicsImages">']
    for name in names:
        lines.append('        <file alias="%s.png">Images/%s.png</file>' % (name, name))
    lines += ['    </qresource>', '</RCC>', '']
    with open(os.path.join(DYNAMICS, "dynamicsimages.qrc"), "w") as qrc:
        qrc.write("\n".join(lines))


if __name__ == "__main__":
    main()
