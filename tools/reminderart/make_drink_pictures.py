#!/usr/bin/env python3
"""Draws the drink reminder's pictures as SVG files in resources/images and lists them in
resources/resources.qrc.

"me_waterCup" is a glass in the proportions 640 x 605 that the drink screen's layout
assumes: the screen's background colour all round, the glass's inside left clear so the
water behind it shows through. "me_waterWave" is a band of water with a wavy top edge whose
two ends meet, so two of them side by side scroll without a seam. "me_drinkAdd" and
"me_drinkDec" are the round plus and minus buttons. Run from the project root.
"""
import os
import re

OUT = os.path.join("resources", "images")
QRC = os.path.join("resources", "resources.qrc")
BACKGROUND = "#F4F3F3"
GLASS = "#9BB7C9"
WATER = "#5BB8EA"


def svg(width, height, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">\n{body}</svg>\n')


# The glass: wide at the top, narrower at the foot, a rounded base.
INSIDE = "M150 60 L490 60 L455 540 Q452 565 425 565 L215 565 Q188 565 185 540 Z"

CUP = svg(640, 605,
          f'<path fill-rule="evenodd" fill="{BACKGROUND}" d="M0 0 H640 V605 H0 Z {INSIDE}"/>\n'
          f'<path d="{INSIDE}" fill="none" stroke="{GLASS}" stroke-width="10" stroke-linejoin="round"/>\n'
          f'<path d="M140 60 H500" stroke="{GLASS}" stroke-width="14" stroke-linecap="round"/>\n'
          '<path d="M200 110 L185 330" stroke="#FFFFFF" stroke-width="12" stroke-linecap="round" opacity="0.7"/>\n')

WAVE = svg(640, 605,
           f'<path fill="{WATER}" fill-opacity="0.85" d="M0 20 Q80 0 160 20 T320 20 T480 20 T640 20 '
           'V605 H0 Z"/>\n'
           '<path fill="#FFFFFF" fill-opacity="0.25" d="M0 34 Q80 18 160 34 T320 34 T480 34 T640 34 '
           'V44 Q560 30 480 44 T320 44 T160 44 T0 44 Z"/>\n')


def button(sign):
    bar = '<path d="M12 20 H28" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round"/>\n'
    if sign == "+":
        bar += '<path d="M20 12 V28" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round"/>\n'
    return svg(40, 40, f'<circle cx="20" cy="20" r="19" fill="#F47424"/>\n{bar}')


PICTURES = {"me_waterCup": CUP, "me_waterWave": WAVE, "me_drinkAdd": button("+"), "me_drinkDec": button("-")}


def main():
    with open(QRC, encoding="utf-8") as f:
        qrc = f.read()
    for name, text in PICTURES.items():
        with open(os.path.join(OUT, name + ".svg"), "w", encoding="utf-8") as f:
            f.write(text)
        entry = f"<file>images/{name}.svg</file>"
        if entry not in qrc:
            qrc = re.sub(r"(\n  </qresource>)", f"\n    {entry}\\1", qrc, count=1)
    with open(QRC, "w", encoding="utf-8") as f:
        f.write(qrc)


if __name__ == "__main__":
    main()
