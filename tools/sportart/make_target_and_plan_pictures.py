#!/usr/bin/env python3
"""Draws the pictures of the step target editor, the person centre's target buttons and the
fitness plans as SVG files in resources/images, and lists them in resources/resources.qrc.

Target buttons: a round badge per preset and language (a letter in English, a character in
Chinese), grey when unselected, orange when selected ("H"). Plans: the five list buttons
(a coloured pill with an arrow in its right 30 points, which stay unstretched) and the five
week-card backgrounds (a coloured 40-point head over a white body), the time line, its dot
and the rest-day bubble. Run from the project root; the files are committed.
"""
import os
import re

OUT = os.path.join("resources", "images")
QRC = os.path.join("resources", "resources.qrc")
ORANGE = "#F47427"
GREY = "#B5B5B5"
PLANS = {  # name stem: colour
    "walk_primary": "#62AA43",
    "run_primary": "#258FD9",
    "run_middle": "#3B6FC4",
    "first5": "#F47427",
    "marathon": "#B35DC0",
}
CARDS = {
    "walkBackground_primary": "#62AA43",
    "runBackground_primary": "#258FD9",
    "runBackground_middle": "#3B6FC4",
    "first5Background": "#F47427",
    "marathonBackground": "#B35DC0",
}


def svg(width, height, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">\n{body}</svg>\n')


def badge(mark, selected):
    colour = ORANGE if selected else GREY
    fill = colour if selected else "#FFFFFF"
    ink = "#FFFFFF" if selected else colour
    return svg(22, 22,
               f'<circle cx="11" cy="11" r="10" fill="{fill}" stroke="{colour}" stroke-width="1.5"/>\n'
               f'<text x="11" y="15.5" font-size="12" font-family="sans-serif" font-weight="bold" '
               f'text-anchor="middle" fill="{ink}">{mark}</text>\n')


def pencil(selected):
    colour = ORANGE if selected else GREY
    fill = colour if selected else "#FFFFFF"
    ink = "#FFFFFF" if selected else colour
    return svg(22, 22,
               f'<circle cx="11" cy="11" r="10" fill="{fill}" stroke="{colour}" stroke-width="1.5"/>\n'
               f'<path d="M7 15 L8 12 L14 6 L16 8 L10 14 Z" fill="{ink}"/>\n')


def plan_button(colour):
    return svg(120, 54,
               f'<rect x="0" y="0" width="120" height="54" rx="12" fill="{colour}"/>\n'
               '<path d="M100 19 L108 27 L100 35" fill="none" stroke="#FFFFFF" stroke-width="3" '
               'stroke-linecap="round" stroke-linejoin="round"/>\n')


def card(colour):
    return svg(60, 80,
               f'<rect x="0" y="0" width="60" height="80" rx="8" fill="{colour}"/>\n'
               '<path d="M0 40 H60 V72 A8 8 0 0 1 52 80 H8 A8 8 0 0 1 0 72 Z" fill="#FFFFFF"/>\n')


PICTURES = {
    "PersonCenter_infoEditBar": svg(20, 44,
                                    '<rect width="20" height="44" fill="#FFFFFF"/>\n'
                                    '<rect width="20" height="1" fill="#E1E1E1"/>\n'
                                    '<rect y="43" width="20" height="1" fill="#E1E1E1"/>\n'),
    "custom_unselected": pencil(False),
    "custom_selected": pencil(True),
    "discover_axisLine": svg(1, 8, '<rect width="1" height="8" fill="#D6D6D6"/>\n'),
    "bodyBuildingPlan_circle": svg(13, 13,
                                   '<circle cx="6.5" cy="6.5" r="5.5" fill="#FFFFFF" stroke="#62AA43" '
                                   'stroke-width="2"/>\n'),
    "restOneDay": svg(60, 24,
                      '<path d="M6 12 L12 7 V4 A4 4 0 0 1 16 0 H56 A4 4 0 0 1 60 4 V20 A4 4 0 0 1 56 24 '
                      'H16 A4 4 0 0 1 12 20 V17 Z" fill="#8CC63F"/>\n'),
}
for stem, marks in (("targetEasy", ("E", "初")), ("targetMedium", ("M", "中")), ("targetHard", ("H", "高"))):
    for language, mark in zip(("en", "cn"), marks):
        PICTURES[f"{stem}_{language}"] = badge(mark, False)
        PICTURES[f"{stem}_{language}H"] = badge(mark, True)
for name, colour in PLANS.items():
    PICTURES[name] = plan_button(colour)
for name, colour in CARDS.items():
    PICTURES[name] = card(colour)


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
