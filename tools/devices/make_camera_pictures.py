#!/usr/bin/env python3
"""Writes the remote camera's pictures as simple vector art into resources/images and lists
them in resources/resources.qrc: the three flash modes, the camera switch and the shutter in
its normal and pressed form."""

from make_device_pictures import list_in_qrc, svg, write

WHITE = "#FFFFFF"
FLASH_ON = "#FFCC00"


def bolt(colour):
    return (f'<path d="M14 2 L5 16 L11 16 L9 28 L19 12 L13 12 L16 2 Z" fill="{colour}" '
            f'stroke="{colour}" stroke-width="1" stroke-linejoin="round"/>\n')


def flash(mark):
    """A bolt with a mark to its right: "A" for auto, a dot for on, a stroke for off."""
    body = bolt(FLASH_ON if mark == "on" else WHITE)
    if mark == "auto":
        body += (f'<text x="25" y="27" font-family="sans-serif" font-size="11" font-weight="bold" '
                 f'fill="{WHITE}" text-anchor="middle">A</text>\n')
    elif mark == "on":
        body += f'<circle cx="25" cy="23" r="3.5" fill="{FLASH_ON}"/>\n'
    else:
        body += f'<path d="M3 27 L27 3" stroke="{WHITE}" stroke-width="2.2" stroke-linecap="round"/>\n'
    return svg(30, 30, body)


def camera_switch():
    """A camera body with two turning arrows inside."""
    body = (f'<path d="M4 9 H11 L14 5 H22 L25 9 H32 V28 H4 Z" fill="none" stroke="{WHITE}" '
            f'stroke-width="2" stroke-linejoin="round"/>\n'
            f'<path d="M12 17 A6 6 0 0 1 23 15" fill="none" stroke="{WHITE}" stroke-width="1.8"/>\n'
            f'<path d="M23 11 L23.5 15.5 L19 15" fill="none" stroke="{WHITE}" stroke-width="1.8"/>\n'
            f'<path d="M24 20 A6 6 0 0 1 13 22" fill="none" stroke="{WHITE}" stroke-width="1.8"/>\n'
            f'<path d="M13 26 L12.5 21.5 L17 22" fill="none" stroke="{WHITE}" stroke-width="1.8"/>\n')
    return svg(36, 30, body)


def shutter(disc):
    """A disc in a ring."""
    body = (f'<circle cx="33" cy="33" r="30" fill="none" stroke="{WHITE}" stroke-width="4"/>\n'
            f'<circle cx="33" cy="33" r="24" fill="{disc}"/>\n')
    return svg(66, 66, body)


def main():
    written = []
    write("me_camera_flashAuto", flash("auto"), written)
    write("me_camera_flashOn", flash("on"), written)
    write("me_camera_flashOff", flash("off"), written)
    write("me_camera_switchBtn", camera_switch(), written)
    write("me_camera_takePicBtn", shutter(WHITE), written)
    write("me_camera_takePicBtnH", shutter("#C8C8C8"), written)
    list_in_qrc(written)


if __name__ == "__main__":
    main()
