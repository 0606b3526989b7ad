#!/usr/bin/env python3
"""Writes the share cards' and ranking screens' pictures as simple vector art into
resources/images and lists them in resources/resources.qrc. Run from the repository root."""

import pathlib
import re

IMAGES = pathlib.Path("resources/images")
QRC = pathlib.Path("resources/resources.qrc")
ORANGE = "#F47427"
WHITE = "#FFFFFF"


def svg(width, height, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">\n{body}\n</svg>\n')


def text(x, y, size, content, fill=WHITE, weight="bold", anchor="middle", rotate=None):
    transform = f' transform="rotate({rotate} {x} {y})"' if rotate is not None else ""
    return (f'  <text x="{x}" y="{y}" font-family="Helvetica, Arial, WenQuanYi Micro Hei, sans-serif" '
            f'font-size="{size}" font-weight="{weight}" fill="{fill}" text-anchor="{anchor}"{transform}>{content}</text>')


def share_button(colour, pictogram):
    """A round network button: the normal form in the network's colour, the pressed one darker."""
    def draw(fill):
        return svg(40, 40, f'  <circle cx="20" cy="20" r="19" fill="{fill}"/>\n{pictogram}')
    return draw(colour), draw(darker(colour))


def darker(colour):
    value = int(colour[1:], 16)
    parts = [max(0, int(((value >> shift) & 0xFF) * 0.78)) for shift in (16, 8, 0)]
    return "#" + "".join(f"{p:02X}" for p in parts)


def bubble(cx, cy, rx, ry):
    return f'  <ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="{WHITE}"/>'


WECHAT = "\n".join([bubble(17, 18, 8, 6.5), bubble(24, 23, 6.5, 5.2),
                    '  <circle cx="14" cy="17" r="1.2" fill="#2DC100"/>',
                    '  <circle cx="20" cy="17" r="1.2" fill="#2DC100"/>'])
FRIENDS = "\n".join(
    f'  <path d="M20 20 L{20 + 11 * dx} {20 + 11 * dy} A11 11 0 0 1 {20 + 11 * ex} {20 + 11 * ey} Z" fill="{c}"/>'
    for (dx, dy, ex, ey, c) in [(0, -1, 1, 0, "#FFD33D"), (1, 0, 0, 1, "#5BC0EB"), (0, 1, -1, 0, "#9BC53D"),
                                (-1, 0, 0, -1, "#E55934")]) + f'\n  <circle cx="20" cy="20" r="4" fill="#3A3A3A"/>'
QQ = "\n".join(['  <ellipse cx="20" cy="19" rx="7" ry="9" fill="#FFFFFF"/>',
                '  <circle cx="17.5" cy="16" r="1.3" fill="#222222"/>',
                '  <circle cx="22.5" cy="16" r="1.3" fill="#222222"/>',
                '  <path d="M13 23 Q20 27 27 23 L27 25 Q20 29 13 25 Z" fill="#E94B35"/>'])
WEIBO = "\n".join(['  <ellipse cx="18" cy="23" rx="10" ry="7" fill="#FFFFFF"/>',
                   '  <ellipse cx="17" cy="23.5" rx="4" ry="3" fill="#222222"/>',
                   '  <path d="M25 10 A7 7 0 0 1 31 17" stroke="#F9A11B" stroke-width="2" fill="none"/>'])


def stamp(label, colour, size=16):
    """A round rubber stamp tilted on the card."""
    return svg(86, 86, "\n".join([
        f'  <circle cx="43" cy="43" r="40" fill="none" stroke="{colour}" stroke-width="3"/>',
        f'  <circle cx="43" cy="43" r="33" fill="none" stroke="{colour}" stroke-width="1.2"/>',
        text(43, 48, size, label, fill=colour, rotate=-18)]))


def badge(label):
    """The period badge at the title's bottom-right corner."""
    return svg(64, 26, "\n".join([
        '  <path d="M8 0 H64 V26 H0 Z" fill="#FFFFFF" fill-opacity="0.9"/>',
        text(34, 18, 12, label, fill=ORANGE)]))


def medal(label):
    """A small medal on a ribbon; the Chinese one carries a word, the English one a star."""
    face = text(12, 26, 8, label, fill="#8A5A00") if label else (
        '  <path d="M12 15 L13.8 19.6 L18.7 19.8 L14.9 22.9 L16.2 27.6 L12 24.9 L7.8 27.6 L9.1 22.9 L5.3 19.8 '
        'L10.2 19.6 Z" fill="#FFFFFF"/>')
    return svg(24, 33, "\n".join([
        '  <path d="M6 0 L12 10 L18 0 Z" fill="#E94B35"/>',
        '  <circle cx="12" cy="22" r="10.5" fill="#F9C623" stroke="#E0A800" stroke-width="1.2"/>',
        face]))


def photo_frame(ring, laurel):
    leaves = ""
    if laurel:
        leaves = "\n".join(
            f'  <ellipse cx="{x}" cy="{y}" rx="3" ry="6" fill="{ring}" transform="rotate({r} {x} {y})"/>'
            for (x, y, r) in [(10, 50, -20), (8, 38, 0), (12, 26, 25), (74, 50, 20), (76, 38, 0), (72, 26, -25)])
    return svg(84, 84, f'  <circle cx="42" cy="42" r="35" fill="none" stroke="{ring}" stroke-width="3.5"/>\n{leaves}')


PICTURES = {}
for name, colour, art in [("share_weChat", "#2DC100", WECHAT), ("share_friendCircle", "#FFFFFF", FRIENDS),
                          ("share_qqIcon", "#12B7F5", QQ), ("share_microblog", "#E6162D", WEIBO)]:
    normal, pressed = share_button(colour, art)
    if colour == "#FFFFFF":
        normal = normal.replace('r="19" fill="#FFFFFF"', 'r="19" fill="#FFFFFF" stroke="#DDDDDD"')
        pressed = pressed.replace('r="19" fill', 'r="19" stroke="#BBBBBB" fill')
    PICTURES[name] = normal
    PICTURES[name + "H"] = pressed

PICTURES["share_titleView"] = svg(320, 190, "\n".join([
    '  <defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1">'
    '<stop offset="0" stop-color="#F8913F"/><stop offset="1" stop-color="#EE5A24"/></linearGradient></defs>',
    '  <rect width="320" height="190" fill="url(#g)"/>',
    '  <circle cx="40" cy="150" r="60" fill="#FFFFFF" fill-opacity="0.06"/>',
    '  <circle cx="290" cy="30" r="70" fill="#FFFFFF" fill-opacity="0.06"/>']))
PICTURES["share_rankingDecorate"] = svg(130, 30, "\n".join([
    '  <path d="M0 6 H14 V30 H0 L6 18 Z" fill="#C4401B"/>',
    '  <path d="M130 6 H116 V30 H130 L124 18 Z" fill="#C4401B"/>',
    '  <rect x="12" y="0" width="106" height="26" rx="3" fill="#D9481E"/>']))
PICTURES["share_closeShare"] = svg(24, 24, "\n".join([
    '  <circle cx="12" cy="12" r="11" fill="#000000" fill-opacity="0.18"/>',
    '  <path d="M7.5 7.5 L16.5 16.5 M16.5 7.5 L7.5 16.5" stroke="#FFFFFF" stroke-width="2" stroke-linecap="round"/>']))
PICTURES["share_pane"] = svg(12, 12, '  <rect x="0.5" y="0.5" width="11" height="11" rx="4" fill="#FFFFFF" stroke="#ECECEC"/>')
PICTURES["share_photoDecorate"] = photo_frame("#F9C623", True)
PICTURES["share_photoDecorate1"] = photo_frame("#D5DCE3", True)
PICTURES["share_photoDecorate2"] = photo_frame("#D99A5B", True)
PICTURES["share_photoDecorate3"] = photo_frame("#FFFFFF", False)
PICTURES["share_rightArrow"] = svg(24, 24, '  <path d="M9 5 L16 12 L9 19" stroke="#FFFFFF" stroke-width="2.5" fill="none" '
                                           'stroke-linecap="round" stroke-linejoin="round"/>')
PICTURES["share_kovraIcon"] = svg(35, 35, "\n".join([
    '  <rect x="1" y="1" width="33" height="33" rx="8" fill="#FFFFFF"/>',
    text(17.5, 24, 18, "K", fill=ORANGE)]))

for suffix, words in [("en", {"ComeOn": "COME ON", "Comelete": "DONE", "Good": "GOOD", "Go": "GO!",
                              "Day": "Day", "week": "Week", "month": "Month", "best": "BEST"}),
                      ("cn", {"ComeOn": "加油", "Comelete": "达标", "Good": "真棒", "Go": "冲呀",
                              "Day": "日榜", "week": "周榜", "month": "月榜", "best": "最佳"})]:
    small = 14 if suffix == "en" else 18
    PICTURES[f"share_stampComeOn_{suffix}"] = stamp(words["ComeOn"], "#E94B35", small)
    PICTURES[f"share_stampComelete_{suffix}"] = stamp(words["Comelete"], "#2DA44E", small + 2)
    PICTURES[f"share_stampGood_{suffix}"] = stamp(words["Good"], "#E94B35", small + 2)
    PICTURES[f"share_stampGo_{suffix}"] = stamp(words["Go"], ORANGE, small + 4)
    PICTURES[f"share_Day_{suffix}"] = badge(words["Day"])
    PICTURES[f"share_week_{suffix}"] = badge(words["week"])
    PICTURES[f"share_month_{suffix}"] = badge(words["month"])
    PICTURES[f"share_bestIcon_{suffix}"] = medal(words["best"] if suffix == "cn" else "")

PICTURES["ranking_HeadbackgroundIMG"] = svg(320, 150, "\n".join([
    '  <defs><linearGradient id="g" x1="0" y1="0" x2="1" y2="1">'
    '<stop offset="0" stop-color="#F8913F"/><stop offset="1" stop-color="#EE5A24"/></linearGradient></defs>',
    '  <rect width="320" height="150" fill="url(#g)"/>',
    '  <path d="M0 120 Q80 95 160 118 T320 110 V150 H0 Z" fill="#FFFFFF" fill-opacity="0.12"/>']))


def main():
    qrc = QRC.read_text(encoding="utf-8")
    listed = set(re.findall(r"<file>images/([^<]+)\.svg</file>", qrc))
    added = []
    for name, content in sorted(PICTURES.items()):
        (IMAGES / f"{name}.svg").write_text(content, encoding="utf-8")
        if name not in listed:
            added.append(f"    <file>images/{name}.svg</file>\n")
    if added:
        qrc = qrc.replace("  </qresource>", "".join(added) + "  </qresource>", 1)
        QRC.write_text(qrc, encoding="utf-8")


if __name__ == "__main__":
    main()
