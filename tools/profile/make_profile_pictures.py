#!/usr/bin/env python3
"""Writes the profile screens' small pictures as SVG into resources/images: the avatar
chooser's check mark and camera tile, the photo cropper's four bar buttons (normal and
highlighted "H" forms), the editors' input bar and the person centre's logout button
(normal and pushed). Run from the repository root."""

import os

OUT = os.path.join("resources", "images")

BUTTON = 44
ICONS = {
    # name: (drawing inside a 44 x 44 box, stroke colour)
    "me_PhotoEditCancle": '<path d="M14 14 L30 30 M30 14 L14 30" />',
    "me_PhotoLeftRotate": '<path d="M15 17 A10 10 0 1 1 14 27" /><path d="M9 13 L15 18 L19 11" />',
    "me_PhotoRightRotate": '<path d="M29 17 A10 10 0 1 0 30 27" /><path d="M35 13 L29 18 L25 11" />',
    "me_PhotoEditOK": '<path d="M12 23 L19 30 L32 15" />',
}


def write(name, text):
    with open(os.path.join(OUT, name + ".svg"), "w", encoding="utf-8") as f:
        f.write(text)


def bar_button(name, drawing, colour):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{BUTTON}" height="{BUTTON}" viewBox="0 0 44 44">\n'
            f'<g fill="none" stroke="{colour}" stroke-width="3" stroke-linecap="round" stroke-linejoin="round">'
            f'{drawing}</g>\n</svg>\n')


def main():
    for name, drawing in ICONS.items():
        write(name, bar_button(name, drawing, "#FFFFFF"))
        write(name + "H", bar_button(name, drawing, "#F47424"))
    write("me_avatar_selectedIcon",
          '<svg xmlns="http://www.w3.org/2000/svg" width="20" height="20" viewBox="0 0 20 20">\n'
          '<circle cx="10" cy="10" r="9.5" fill="#F47424" stroke="#FFFFFF" stroke-width="1"/>\n'
          '<path d="M5.5 10.5 L8.7 13.5 L14.5 7" fill="none" stroke="#FFFFFF" stroke-width="2" '
          'stroke-linecap="round" stroke-linejoin="round"/>\n</svg>\n')
    write("me_avatar_camera",
          '<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">\n'
          '<rect width="100" height="100" fill="#EDEDED"/>\n'
          '<path d="M28 38 H40 L44 32 H56 L60 38 H72 V68 H28 Z" fill="none" stroke="#A8A8A8" stroke-width="4" '
          'stroke-linejoin="round"/>\n'
          '<circle cx="50" cy="53" r="9" fill="none" stroke="#A8A8A8" stroke-width="4"/>\n</svg>\n')
    write("PersonCenter_infoEditBar",
          '<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox="0 0 10 10">\n'
          '<rect width="10" height="10" fill="#FFFFFF"/>\n'
          '<rect y="0" width="10" height="0.5" fill="#E0E0E0"/>\n'
          '<rect y="9.5" width="10" height="0.5" fill="#E0E0E0"/>\n</svg>\n')
    write("button_out",
          '<svg xmlns="http://www.w3.org/2000/svg" width="20" height="20" viewBox="0 0 20 20">\n'
          '<rect x="0.5" y="0.5" width="19" height="19" rx="5" fill="#FFFFFF" stroke="#E04B4B" stroke-width="1"/>\n'
          '</svg>\n')
    write("button_out_push",
          '<svg xmlns="http://www.w3.org/2000/svg" width="20" height="20" viewBox="0 0 20 20">\n'
          '<rect x="0" y="0" width="20" height="20" rx="5" fill="#E04B4B"/>\n</svg>\n')


if __name__ == "__main__":
    main()
