#!/usr/bin/python3
# Draws the calibration page's placeholder pictures (our own art) as SVG into
# TouchScreen/Forms/Setup/Utility/FaderCal: a fader strip with a sign for each step of the flow.
# Run again after changing a picture.
import os
from xml.sax.saxutils import escape

OUT = os.path.join(os.path.dirname(__file__), "..", "TouchScreen", "Forms", "Setup", "Utility", "FaderCal")
W, H = 200, 200


def fader(x, knob_y, colour="#d0d8e0"):
    return ('<rect x="%d" y="30" width="6" height="140" rx="3" fill="#505860"/>'
            '<rect x="%d" y="%d" width="30" height="18" rx="3" fill="%s" stroke="#101418"/>'
            % (x - 3, x - 15, knob_y - 9, colour))


def picture(name, body, label):
    svg = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
           '<rect width="%d" height="%d" rx="12" fill="#20262c" stroke="#3a4450" stroke-width="2"/>%s'
           '<text x="%d" y="192" font-family="sans-serif" font-size="14" fill="#ffffff" '
           'text-anchor="middle">%s</text></svg>\n' % (W, H, W, H, W, H, body, W // 2, escape(label)))
    with open(os.path.join(OUT, name), "w") as out:
        out.write(svg)


def arrows(x):
    return ('<path d="M%d 40 l-10 14 h20 z M%d 160 l-10 -14 h20 z" fill="#f0a000"/>' % (x, x))


def hand(x, y):
    return '<circle cx="%d" cy="%d" r="14" fill="#f0c090" stroke="#101418"/>' % (x, y)


def cross(x, y):
    return ('<path d="M%d %d l40 40 M%d %d l-40 40" stroke="#ff4000" stroke-width="8" stroke-linecap="round"/>'
            % (x - 20, y - 20, x + 20, y - 20))


os.makedirs(OUT, exist_ok=True)
picture("FaderCalib_Page1_Movement.svg", fader(100, 70) + arrows(140), "Alignment")
picture("FaderCalib_Page1_CloseLoopCntrl.svg",
        fader(100, 100) + '<path d="M140 70 a30 30 0 1 1 -4 50" fill="none" stroke="#f0a000" stroke-width="6"/>',
        "Motors")
picture("FaderCalib_Page1_TouchResponse.svg", fader(100, 100) + hand(100, 100), "Touch")
picture("FaderCalib_Page2_LeftBank.svg", fader(60, 100, "#f0a000") + fader(140, 100), "Left Bank")
picture("FaderCalib_Page2_RightBank.svg", fader(60, 100) + fader(140, 100, "#f0a000"), "Right Bank")
picture("FaderCalib_Page3_All.svg", "".join(fader(x, 100, "#f0a000") for x in (40, 80, 120, 160)), "All")
picture("FaderCalib_Page3_Single.svg",
        "".join(fader(x, 100, "#f0a000" if x == 80 else "#d0d8e0") for x in (40, 80, 120, 160)), "Single")
picture("FaderCalib_Page4_Don'tTouch.svg", fader(100, 100) + hand(100, 100) + cross(100, 100), "Do not touch")
for number in range(1, 13):
    picture("FaderCalib_Page4_HoldFader%d.svg" % number, fader(100, 100, "#f0a000") + hand(100, 100),
            "Hold fader %d" % number)
picture("FaderCalib_Page6_RetryIcon.svg",
        '<path d="M140 100 a40 40 0 1 1 -12 -28" fill="none" stroke="#f0a000" stroke-width="10"/>'
        '<path d="M120 56 l22 10 l-16 18 z" fill="#f0a000"/>', "Retry")
picture("FaderCalib_Page6_FinishIcon.svg",
        '<path d="M60 100 l28 28 l52 -60" fill="none" stroke="#40c040" stroke-width="12" stroke-linecap="round"/>',
        "Finish")
