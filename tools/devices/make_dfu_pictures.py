#!/usr/bin/env python3
"""Writes the Orsk firmware update screen's pictures as simple vector art into
resources/images and lists them in resources/resources.qrc: the round button (normal and
pressed), the eight frames of the moving up arrow, the check mark, the retry arrow and the
down arrow. The icons are as large as the button and drawn in the accent colour, so they
show on the white button."""

from make_device_pictures import list_in_qrc, write

ACCENT = "#F47427"
SIZE = 166
CENTRE = SIZE / 2


def svg(body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{SIZE}" height="{SIZE}" '
            f'viewBox="0 0 {SIZE} {SIZE}">\n{body}</svg>\n')


def round_button(fill):
    return svg(f'<circle cx="{CENTRE}" cy="{CENTRE}" r="{CENTRE - 1}" fill="{fill}"/>\n')


def up_arrow(offset, opacity):
    """An arrow pointing up with its tip `offset` points above the usual place."""
    tip = 50 - offset
    return (f'<g opacity="{opacity:.2f}" fill="none" stroke="{ACCENT}" stroke-width="9" '
            f'stroke-linecap="round" stroke-linejoin="round">\n'
            f'  <path d="M{CENTRE} {tip} L{CENTRE} {tip + 66}"/>\n'
            f'  <path d="M{CENTRE - 26} {tip + 26} L{CENTRE} {tip} L{CENTRE + 26} {tip + 26}"/>\n'
            f'</g>\n')


def down_arrow():
    return (f'<g fill="none" stroke="{ACCENT}" stroke-width="9" stroke-linecap="round" stroke-linejoin="round">\n'
            f'  <path d="M{CENTRE} 50 L{CENTRE} 116"/>\n'
            f'  <path d="M{CENTRE - 26} 90 L{CENTRE} 116 L{CENTRE + 26} 90"/>\n'
            f'</g>\n')


def check():
    return (f'<path d="M50 86 L73 109 L118 60" fill="none" stroke="{ACCENT}" stroke-width="10" '
            f'stroke-linecap="round" stroke-linejoin="round"/>\n')


def refresh():
    return (f'<g fill="none" stroke="{ACCENT}" stroke-width="9" stroke-linecap="round" stroke-linejoin="round">\n'
            f'  <path d="M113 70 A32 32 0 1 0 115 95"/>\n'
            f'  <path d="M116 46 L114 71 L90 67"/>\n'
            f'</g>\n')


def main():
    written = []
    write("me_dfuRoundBtn", round_button("#FFFFFF"), written)
    write("me_dfuRoundBtnH", round_button("#E6E6E6"), written)
    # The arrow rises through the button and fades; the first frame is the arrow at rest.
    for frame in range(8):
        offset = frame * 5
        opacity = 1.0 - frame * 0.1
        write(f"me_dfuUpArrow{frame + 1}", svg(up_arrow(offset, opacity)), written)
    write("me_dfuCheck", svg(check()), written)
    write("me_dfuRefresh", svg(refresh()), written)
    write("me_dfuDownArrow", svg(down_arrow()), written)
    list_in_qrc(written)


if __name__ == "__main__":
    main()
