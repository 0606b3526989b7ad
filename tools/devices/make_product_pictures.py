#!/usr/bin/env python3
"""Writes the product pages' pictures as simple vector art into resources/images and lists
them in resources/resources.qrc: a large picture per band model for the page header and a
round icon per feature item."""

from make_device_pictures import ACCENT, band_body, list_in_qrc, svg, write

# Header picture name, short label and screen shape (0 round, 2 square).
HEADERS = [("smartDevice_HALDO_V3", "V3", 0), ("smartDevice_HALDO_V1", "V1", 0), ("smartDevice_RX05", "RX", 2)]


def icon(symbol):
    return svg(60, 60, f'<circle cx="30" cy="30" r="27" fill="{ACCENT}" opacity="0.12"/>\n'
               f'<g fill="none" stroke="{ACCENT}" stroke-width="2.4" stroke-linecap="round" '
               f'stroke-linejoin="round">\n{symbol}</g>\n')


BLUETOOTH = '<path d="M24 22 L36 38 L30 44 V16 L36 22 L24 38"/>\n'
ITEMS = {
    "discover_bluetooth": BLUETOOTH,
    "discover_bluetooth_comfortable": BLUETOOTH + '<path d="M40 26 Q44 30 40 34"/>\n',
    "discover_bluetooth_telecontrol": BLUETOOTH + '<path d="M40 24 Q46 30 40 36 M43 20 Q52 30 43 40"/>\n',
    "discover_sport_enjoy": '<circle cx="33" cy="17" r="3"/>\n<path d="M22 30 L29 24 L36 30 L42 28 M29 24 L27 36 '
                            'L20 44 M27 36 L35 40 L37 46"/>\n',
    "discover_music_feeling": '<path d="M26 40 V20 L40 17 V37"/>\n<circle cx="23" cy="40" r="3.5"/>\n'
                              '<circle cx="37" cy="37" r="3.5"/>\n',
    "discover_watch_bussyness": '<circle cx="30" cy="30" r="11"/>\n<path d="M30 23 V30 L35 33 M26 18 L27 14 H33 '
                                'L34 18 M26 42 L27 46 H33 L34 42"/>\n',
}


def main():
    written = []
    for name, label, shape in HEADERS:
        write(name, svg(220, 220, '<circle cx="110" cy="110" r="100" fill="#FFFFFF"/>\n'
                                  + band_body(220, ACCENT, label, shape)), written)
    for name, symbol in ITEMS.items():
        write(name, icon(symbol), written)

    list_in_qrc(written)


if __name__ == "__main__":
    main()
