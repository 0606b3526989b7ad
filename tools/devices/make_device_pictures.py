#!/usr/bin/env python3
"""Writes the band screens' pictures as simple vector art into resources/images and lists
them in resources/resources.qrc: a picture per band model (current and dark form), the
models' scan pictures, the battery levels, the card icons, the scan animation frames, the
more-bands illustration and the login-style button backgrounds."""

import os
import re

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources")
IMAGES = os.path.join(ROOT, "images")
ACCENT = "#F47427"
GREY = "#B2B2B2"

# Model picture base name, short label and screen shape (0 round, 1 long, 2 square).
MODELS = [
    ("V1", "V1", 0), ("V3", "V3", 0), ("kelm1", "K1", 1), ("KIRO", "KR", 2), ("kelm3", "K3", 1),
    ("RX05", "RX", 2), ("N7", "N7", 0), ("Pivra2", "P2", 1), ("Zolt5", "Z5", 2), ("KIROW4", "W4", 2),
]
SCANS = [("V1", "V1", 0), ("V3", "V3", 0), ("kelm1", "K1", 1), ("KIRO", "KR", 2), ("kelm3", "K3", 1),
         ("RX05", "RX", 2), ("N7", "N7", 0), ("pivra2", "P2", 1)]


def svg(width, height, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">\n{body}</svg>\n')


def band(size, colour, label, shape):
    return svg(size, size, band_body(size, colour, label, shape))


def band_body(size, colour, label, shape):
    s = size / 66.0
    strap = (f'<rect x="{25*s:.1f}" y="{4*s:.1f}" width="{16*s:.1f}" height="{58*s:.1f}" rx="{7*s:.1f}" '
             f'fill="{colour}" opacity="0.45"/>\n')
    if shape == 0:
        face = f'<circle cx="{33*s:.1f}" cy="{33*s:.1f}" r="{15*s:.1f}" fill="{colour}"/>\n'
    elif shape == 1:
        face = (f'<rect x="{22*s:.1f}" y="{14*s:.1f}" width="{22*s:.1f}" height="{38*s:.1f}" rx="{8*s:.1f}" '
                f'fill="{colour}"/>\n')
    else:
        face = (f'<rect x="{18*s:.1f}" y="{18*s:.1f}" width="{30*s:.1f}" height="{30*s:.1f}" rx="{5*s:.1f}" '
                f'fill="{colour}"/>\n')
    text = (f'<text x="{33*s:.1f}" y="{37*s:.1f}" font-family="sans-serif" font-size="{11*s:.1f}" '
            f'font-weight="bold" fill="#FFFFFF" text-anchor="middle">{label}</text>\n')
    return strap + face + text


def battery(fill_parts, total, colour="#4CC38A", extra=""):
    body = '<rect x="1" y="1" width="26" height="12" rx="2" fill="none" stroke="#847D7D" stroke-width="1.2"/>\n'
    body += '<rect x="27.5" y="4.5" width="2" height="5" rx="1" fill="#847D7D"/>\n'
    if total:
        width = 22.0 * fill_parts / total
        if width > 0:
            body += f'<rect x="3" y="3" width="{width:.1f}" height="8" rx="1" fill="{colour}"/>\n'
    return svg(30, 14, body + extra)


def write(name, text, written):
    with open(os.path.join(IMAGES, name + ".svg"), "w", encoding="utf-8") as out:
        out.write(text)
    written.append(name)


def list_in_qrc(written):
    """Adds the written pictures that resources.qrc does not list yet."""
    qrc_path = os.path.join(ROOT, "resources.qrc")
    with open(qrc_path, encoding="utf-8") as qrc:
        text = qrc.read()
    listed = set(re.findall(r"<file>images/([^<]+)\.svg</file>", text))
    additions = "".join(f"    <file>images/{name}.svg</file>\n" for name in written if name not in listed)
    text = text.replace("  </qresource>", additions + "  </qresource>", 1)
    with open(qrc_path, "w", encoding="utf-8") as qrc:
        qrc.write(text)


def main():
    written = []
    for base, label, shape in MODELS:
        write(f"me_device_{base}H", band(66, ACCENT, label, shape), written)
        write(f"me_device_{base}", band(66, GREY, label, shape), written)
    for base, label, shape in SCANS:
        write(f"me_deviceSearch_{base}", band(110, ACCENT, label, shape), written)

    write("me_deviceBatteryLevel_0", battery(0, 4, extra='<rect x="3" y="3" width="2" height="8" fill="#E8505B"/>\n'), written)
    for total in (3, 4):
        for part in range(1, total):
            write(f"me_deviceBatteryLevel_{total}_{part}", battery(part, total), written)
    write("me_deviceBatteryLevel_full", battery(1, 1), written)
    bolt = '<path d="M15 2 L10 8 L14 8 L12 13 L18 6 L14 6 Z" fill="#F4C427" stroke="#847D7D" stroke-width="0.4"/>\n'
    write("me_deviceBatteryLevelCharging", battery(1, 2, extra=bolt), written)
    write("me_deviceBatteryLevelChargeFull", battery(1, 1, extra=bolt), written)

    write("me_connected", svg(16, 16, f'<circle cx="8" cy="8" r="6.5" fill="{ACCENT}"/>\n'
          '<path d="M4.5 8.2 L7 10.5 L11.5 5.5" fill="none" stroke="#FFFFFF" stroke-width="1.6" '
          'stroke-linecap="round" stroke-linejoin="round"/>\n'), written)
    write("me_unconnect", svg(16, 16, f'<circle cx="8" cy="8" r="6.5" fill="none" stroke="{GREY}" stroke-width="1.4"/>\n'
          f'<path d="M5.5 5.5 L10.5 10.5 M10.5 5.5 L5.5 10.5" stroke="{GREY}" stroke-width="1.4" '
          'stroke-linecap="round"/>\n'), written)
    write("me_device_delete", svg(16, 18, '<path d="M2 4 H14 M6 4 V2 H10 V4 M4 4 L5 16 H11 L12 4" fill="none" '
          'stroke="#FFFFFF" stroke-width="1.5" stroke-linejoin="round"/>\n'), written)
    write("me_device_whiteArrow", svg(9, 15, '<path d="M1.5 1.5 L7.5 7.5 L1.5 13.5" fill="none" stroke="#FFFFFF" '
          'stroke-width="1.8" stroke-linecap="round" stroke-linejoin="round"/>\n'), written)
    write("me_device_arrow", svg(9, 15, '<path d="M1.5 1.5 L7.5 7.5 L1.5 13.5" fill="none" stroke="#C7C7CC" '
          'stroke-width="1.8" stroke-linecap="round" stroke-linejoin="round"/>\n'), written)
    write("me_device_add", svg(18, 18, '<path d="M9 2 V16 M2 9 H16" stroke="#FFFFFF" stroke-width="2.2" '
          'stroke-linecap="round"/>\n'), written)
    write("me_deviceSearch_signalStrength0", svg(18, 14, ''.join(
        f'<rect x="{1 + i * 4.5:.1f}" y="{10 - i * 3}" width="3" height="{3 + i * 3}" fill="#D8D8D8"/>\n'
        for i in range(4))), written)

    # The scan animation: arcs spreading from the middle, one more per frame.
    for frame in (1, 2, 3):
        arcs = ""
        for ring in range(frame):
            r = 36 + ring * 16
            arcs += (f'<path d="M{85.75 - r:.2f} 70 A{r} {r} 0 0 1 {85.75 + r:.2f} 70" fill="none" '
                     f'stroke="{ACCENT}" stroke-opacity="{0.8 - ring * 0.22:.2f}" stroke-width="2.5"/>\n')
        write(f"me_deviceSearch_scan{frame}", svg(171.5, 71, arcs), written)

    more = (f'<rect x="20" y="10" width="175" height="250" rx="22" fill="#FFFFFF" stroke="{GREY}" stroke-width="3"/>\n'
            '<rect x="36" y="40" width="143" height="30" rx="4" fill="#F4F3F3"/>\n'
            '<text x="48" y="60" font-family="sans-serif" font-size="13" fill="#777777">Bluetooth</text>\n'
            f'<rect x="145" y="46" width="28" height="18" rx="9" fill="{ACCENT}"/>\n'
            '<circle cx="164" cy="55" r="7" fill="#FFFFFF"/>\n'
            + '<g transform="translate(62 120)">\n' + band_body(90, ACCENT, "", 0) + '</g>\n')
    write("me_addDeviceMore", svg(215, 270, more), written)

    write("button_login", svg(20, 20, f'<rect x="0" y="0" width="20" height="20" rx="5" fill="{ACCENT}"/>\n'), written)
    write("button_login_push", svg(20, 20, '<rect x="0" y="0" width="20" height="20" rx="5" fill="#C95A1C"/>\n'),
          written)

    list_in_qrc(written)


if __name__ == "__main__":
    main()
