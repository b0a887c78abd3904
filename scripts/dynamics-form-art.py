#!/usr/bin/python3
"""Draws the placeholder pictures of the dynamics unit's control form (PNG, with PIL).

Run from the checkout: /usr/bin/python3 scripts/dynamics-form-art.py. Writes
TouchScreen/Forms/FX/Images/Dynamics and its dynamicsformimages.qrc (prefix /DynamicsImages).
Every picture has the size the form lays it out at; switch states differ in colour and carry
their name, so that states tell apart on a screenshot.
"""
import os

from PIL import Image, ImageDraw

HERE = os.path.dirname(os.path.abspath(__file__))
FORMS = os.path.join(HERE, "..", "TouchScreen", "Forms", "FX")
OUT = os.path.join(FORMS, "Images", "Dynamics")

# name: (width, height, fill, label)
PICTURES = {}


def add(name, size, fill, label=None):
    PICTURES[name] = (size[0], size[1], fill, label if label is not None else name)


add("Zezovu_Background", (1161, 823), (60, 62, 66), "")
add("Zezovu_Overview_SidePanel", (170, 452), (40, 44, 50), "")
add("Zezovu_MBC4_LowerPanel", (1161, 311), (36, 52, 58), "")
add("Zezovu_MBC3_LowerPanel", (1161, 311), (36, 58, 52), "")
add("Zezovu_DynEQ_LowerPanel", (1161, 311), (52, 40, 58), "")
for base, size, label in (("Overall_Mode", (170, 252), "Overview"), ("MBC4_Mode", (126, 80), "MBC 4"),
                          ("MBC3_Mode", (126, 80), "MBC 3"), ("DynEQ_Mode", (126, 80), "Dyn EQ"),
                          ("Bypass", (123, 44), "Bypass"), ("LF", (144, 49), "LF"), ("LM", (144, 49), "LM"),
                          ("MF", (144, 49), "MF"), ("HM", (144, 49), "HM"), ("HF", (144, 49), "HF"),
                          ("Link", (55, 44), "Link"), ("Rel", (55, 44), "Rel")):
    add(base + "_btn_Off", size, (70, 70, 74), label)
    add(base + "_btn_On", size, (0, 150, 160), label)
add("Knee_btn_Hard", (132, 44), (70, 70, 74), "Hard")
add("Knee_btn_Soft", (132, 44), (0, 150, 160), "Soft")
add("Above_btn", (94, 47), (70, 70, 74), "Above")
add("Below_btn", (94, 47), (0, 120, 170), "Below")
add("DynEQ_Release_Std", (82, 38), (70, 70, 74), "Std")
add("DynEQ_Release_Fast", (82, 38), (170, 120, 0), "Fast")
add("Slope6_btn", (117, 38), (70, 70, 74), "6 dB")
add("Slope18_btn", (117, 38), (0, 120, 170), "18 dB")
add("Slope24_btn", (117, 38), (0, 150, 100), "24 dB")
add("SideChain_btn", (132, 73), (60, 60, 90), "Side Chain")
add("SideChain_btn_Active", (132, 73), (220, 160, 0), "Side Chain")
add("Self_btn", (97, 38), (70, 70, 74), "Self")
add("Ext_btn", (97, 38), (200, 110, 0), "Ext")
add("Wide_btn", (97, 38), (70, 70, 74), "Wide")
add("Split_btn", (97, 38), (0, 120, 170), "Split")
for index, kind in enumerate(("Peak", "RMS", "AutoPunch", "AutoOpto", "SlowAutoF", "FastAutoF")):
    add("Ballistics_btn_" + kind, (132, 38), (40 + 30 * index, 90, 150 - 15 * index), kind)
for mode in ("Freq", "Gain"):
    add("DynEQ_%s_TFT_Active" % mode, (132, 92), (220, 160, 0), mode)
    add("DynEQ_%s_TFT_Inactive" % mode, (132, 92), (70, 70, 74), mode)
for name, size in (("DynEQ_Width", (79, 60)), ("MBC_Gain", (70, 58)), ("MBC_Ratio", (70, 58)),
                   ("MBC_Threshold", (99, 73)), ("MBC_Attack", (97, 74)), ("MBC_Release", (97, 74)),
                   ("Master_Trim", (73, 42))):
    add(name + "_TFT", size, (30, 30, 34), "")
    add(name + "_TFT_Active", size, (30, 80, 90), "")
    add(name + "_TFT_Disabled", size, (50, 50, 50), "")
add("Wistro_Master_Trim", (73, 30), (40, 44, 50), "Trim")


def draw(name, width, height, fill, label):
    image = Image.new("RGBA", (width, height), fill + (255,))
    pen = ImageDraw.Draw(image)
    pen.rectangle((0, 0, width - 1, height - 1), outline=(200, 200, 200, 255))
    if label:
        text_width = pen.textlength(label)
        pen.text(((width - text_width) / 2, height / 2 - 6), label, fill=(240, 240, 240, 255))
    image.save(os.path.join(OUT, name + ".png"))


def main():
    os.makedirs(OUT, exist_ok=True)
    lines = ['<RCC>', '    <qresource prefix="/DynamicsImages">']
    for name in sorted(PICTURES):
        width, height, fill, label = PICTURES[name]
        draw(name, width, height, fill, label)
        lines.append('        <file alias="%s.png">Images/Dynamics/%s.png</file>' % (name, name))
    lines += ['    </qresource>', '</RCC>', '']
    with open(os.path.join(FORMS, "dynamicsformimages.qrc"), "w") as qrc:
        qrc.write("\n".join(lines))


if __name__ == "__main__":
    main()
