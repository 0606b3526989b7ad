#!/usr/bin/env python3
"""Writes the Me page's pictures as simple vector art into resources/images and lists them
in resources/resources.qrc: the fourteen widget icons (a white sign on a coloured disc) and
the add-device sign of the band panel."""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "devices"))
from make_device_pictures import ACCENT, list_in_qrc, svg, write  # noqa: E402

WHITE = 'fill="none" stroke="#FFFFFF" stroke-width="2.6" stroke-linecap="round" stroke-linejoin="round"'
SOLID = 'fill="#FFFFFF"'

# Image name, disc colour and the white sign on a 60 x 60 tile.
WIDGETS = [
    ("me_deviceManager", "#F47427",
     f'<rect x="23" y="14" width="14" height="32" rx="6" {WHITE}/>\n<path d="M26 24 H34 M26 30 H31" {WHITE}/>\n'),
    ("me_dataCenter", "#4A90E2",
     f'<path d="M18 42 H42" {WHITE}/>\n<rect x="20" y="28" width="5" height="12" {SOLID}/>\n'
     f'<rect x="28" y="20" width="5" height="20" {SOLID}/>\n<rect x="36" y="24" width="5" height="16" {SOLID}/>\n'),
    ("me_sportTaget", "#E8505B",
     f'<circle cx="30" cy="30" r="12" {WHITE}/>\n<circle cx="30" cy="30" r="6" {WHITE}/>\n'
     f'<circle cx="30" cy="30" r="2" {SOLID}/>\n'),
    ("me_help", "#8E8F8F",
     '<text x="30" y="39" font-family="sans-serif" font-size="26" font-weight="bold" fill="#FFFFFF" '
     'text-anchor="middle">?</text>\n'),
    ("me_drinkRemind", "#36B3E8",
     f'<path d="M30 15 C30 15 20 28 20 34 A10 10 0 0 0 40 34 C40 28 30 15 30 15 Z" {WHITE}/>\n'),
    ("me_remindAlert", "#7ED321",
     f'<circle cx="30" cy="30" r="13" {WHITE}/>\n<path d="M30 22 V30 L36 34" {WHITE}/>\n'),
    ("me_smartAlarmclock", "#9B59B6",
     f'<circle cx="30" cy="32" r="11" {WHITE}/>\n<path d="M30 26 V32 L34 35 M19 21 L23 17 M41 21 L37 17" {WHITE}/>\n'),
    ("me_DFU", "#F5A623",
     f'<path d="M30 36 V17 M23 24 L30 17 L37 24 M19 36 V42 H41 V36" {WHITE}/>\n'),
    ("me_phoneStepCount", "#50C8A0",
     f'<rect x="22" y="14" width="16" height="30" rx="3" {WHITE}/>\n<circle cx="30" cy="39" r="1.5" {SOLID}/>\n'),
    ("me_wechatRank", "#3DBE5A",
     f'<rect x="17" y="30" width="8" height="12" {SOLID}/>\n<rect x="26" y="20" width="8" height="22" {SOLID}/>\n'
     f'<rect x="35" y="26" width="8" height="16" {SOLID}/>\n'),
    ("me_camera", "#5C6BC0",
     f'<rect x="17" y="22" width="26" height="18" rx="3" {WHITE}/>\n<circle cx="30" cy="31" r="5" {WHITE}/>\n'
     f'<path d="M25 22 L27 18 H33 L35 22" {WHITE}/>\n'),
    ("me_connectToHealth", "#FF5E7E",
     '<path d="M30 43 L18 31 A7 7 0 0 1 30 21 A7 7 0 0 1 42 31 Z" fill="#FFFFFF"/>\n'),
    ("me_findPhone", "#26A69A",
     f'<rect x="24" y="17" width="12" height="24" rx="2.5" {WHITE}/>\n'
     f'<path d="M17 23 A10 10 0 0 0 17 35 M43 23 A10 10 0 0 1 43 35" {WHITE}/>\n'),
    ("me_antiLost", "#EF6C00",
     f'<path d="M21 38 H39 L36 34 V28 A6 6 0 0 0 24 28 V34 Z" {WHITE}/>\n<path d="M28 42 H32" {WHITE}/>\n'),
]


def main():
    written = []
    for name, colour, sign in WIDGETS:
        write(name, svg(60, 60, f'<circle cx="30" cy="30" r="29" fill="{colour}"/>\n{sign}'), written)
    write("me_addProduct", svg(28, 28, f'<circle cx="14" cy="14" r="12.5" fill="none" stroke="{ACCENT}" '
          f'stroke-width="1.6"/>\n<path d="M14 8 V20 M8 14 H20" stroke="{ACCENT}" stroke-width="2" '
          'stroke-linecap="round"/>\n'), written)
    list_in_qrc(written)


if __name__ == "__main__":
    main()
