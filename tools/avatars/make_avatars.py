#!/usr/bin/env python3
"""Draws the application's avatar pictures as SVG files in resources/images.

The default and logged-out pictures and the four families of built-in avatars: normal
(people, 6), loser (sorry faces, 8), star (faces in the limelight, 11) and pet (animal
faces, 15). Every picture is 100 x 100 points and fills its square, as the round avatar
views clip it to a circle. Run from the project root; the files are committed.
"""
import os

OUT = os.path.join("resources", "images")
SKINS = ["#F6D1B1", "#EDB98A", "#D08B5B", "#AE5D29", "#FFDBB4", "#F1C27D"]
INK = "#3B3B3B"


def svg(body, background):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">\n'
            f'<rect width="100" height="100" fill="{background}"/>\n{body}</svg>\n')


def circle(cx, cy, r, fill, extra=""):
    return f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{fill}" {extra}/>\n'


def ellipse(cx, cy, rx, ry, fill, extra=""):
    return f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="{fill}" {extra}/>\n'


def path(d, fill="none", stroke=None, width=3):
    s = f' stroke="{stroke}" stroke-width="{width}" stroke-linecap="round" stroke-linejoin="round"' if stroke else ""
    return f'<path d="{d}" fill="{fill}"{s}/>\n'


def star(cx, cy, r, fill):
    import math
    points = []
    for i in range(10):
        radius = r if i % 2 == 0 else r * 0.45
        angle = math.pi / 2 + i * math.pi / 5
        points.append(f"{cx + radius * math.cos(angle):.1f},{cy - radius * math.sin(angle):.1f}")
    return f'<polygon points="{" ".join(points)}" fill="{fill}"/>\n'


# People ------------------------------------------------------------------------------

def bust(skin, shirt, hair, style):
    body = path("M14 100 C16 76 32 68 50 68 C68 68 84 76 86 100 Z", shirt)
    body += ellipse(50, 62, 9, 8, skin)
    if style == "long":
        body += path("M26 44 C24 20 76 20 74 44 L76 74 L24 74 Z", hair)
    body += circle(50, 42, 20, skin)
    hairs = {
        "short": "M30 40 C28 18 72 18 70 40 C64 30 40 30 30 40 Z",
        "long": "M29 44 C26 18 74 18 71 44 C66 30 36 28 29 44 Z",
        "spiky": "M30 40 L32 22 L40 28 L46 16 L52 26 L60 16 L64 28 L70 24 L70 40 C62 30 40 30 30 40 Z",
        "bun": "M30 40 C28 18 72 18 70 40 C64 30 40 30 30 40 Z",
        "cap": "M28 38 C28 18 72 18 72 38 Z M66 36 L86 38 L72 40 Z",
        "bob": "M28 50 C22 16 78 16 72 50 L68 50 C68 32 50 28 36 34 L32 50 Z",
    }
    if style == "bun":
        body += circle(50, 18, 8, hair)
    body += path(hairs[style], hair)
    body += circle(43, 44, 2.2, INK) + circle(57, 44, 2.2, INK)
    body += path("M44 52 Q50 56 56 52", stroke=INK, width=2)
    return body


def normal_avatars():
    looks = [
        ("#8CC7E8", 0, "#2F80C9", "#4A3426", "short"),
        ("#F5B5C8", 4, "#E0598B", "#2B1D17", "long"),
        ("#B9E0A5", 1, "#4CA35A", "#6B4226", "spiky"),
        ("#FFD98E", 5, "#F08A24", "#3A2A20", "bun"),
        ("#C8B6E8", 2, "#7A55C4", "#1E1E1E", "cap"),
        ("#A8E0DA", 3, "#2A9D8F", "#111111", "bob"),
    ]
    return [svg(bust(SKINS[skin], shirt, hair, style), background)
            for background, skin, shirt, hair, style in looks]


# Sorry faces -------------------------------------------------------------------------

def face(fill, features):
    return circle(50, 52, 34, fill) + features


def loser_avatars():
    eyes = circle(39, 46, 3.5, INK) + circle(61, 46, 3.5, INK)
    frown = path("M38 70 Q50 60 62 70", stroke=INK)
    faces = [
        ("#CFE3F7", "#FFD45C", eyes + frown + path("M36 52 Q34 62 37 66 Q40 62 36 52 Z", "#5AB0F0")),
        ("#E9E3F5", "#FFD45C", eyes + path("M40 68 L60 68", stroke=INK) + path("M76 30 Q72 40 76 44 Q80 40 76 30 Z", "#5AB0F0")),
        ("#F7E1CF", "#FFC93C", path("M34 42 L44 50 M44 42 L34 50 M56 42 L66 50 M66 42 L56 50", stroke=INK) + circle(50, 68, 5, INK)),
        ("#DDEFD8", "#D9E68A", path("M34 46 Q39 42 44 46 M56 46 Q61 42 66 46", stroke=INK) + path("M40 68 Q45 64 50 68 Q55 72 60 68", stroke=INK)),
        ("#E6E6E6", "#FFD45C", path("M34 46 L44 46 M56 46 L66 46", stroke=INK) + path("M42 68 L58 68", stroke=INK)
         + f'<text x="70" y="30" font-family="sans-serif" font-size="16" font-weight="bold" fill="{INK}">z</text>\n'),
        ("#F9D7DF", "#FFD45C", eyes + frown + ellipse(32, 60, 6, 3.5, "#F59AAE") + ellipse(68, 60, 6, 3.5, "#F59AAE")),
        ("#D8E7F2", "#FFD45C", eyes + frown + path("M58 30 L74 40 M62 26 L70 44", stroke="#E8C9A6", width=5)),
        ("#E0E0EA", "#C9CED6", circle(39, 46, 5, "#FFFFFF") + circle(61, 46, 5, "#FFFFFF") + circle(39, 47, 2.5, INK)
         + circle(61, 47, 2.5, INK) + ellipse(50, 68, 5, 7, INK)),
    ]
    return [svg(face(fill, features), background) for background, fill, features in faces]


# Faces in the limelight --------------------------------------------------------------

def star_avatars():
    smile = path("M40 62 Q50 72 60 62", stroke=INK)
    shades = path("M30 42 L70 42 L68 52 Q60 56 54 50 L46 50 Q40 56 32 52 Z", INK)
    crown = path("M32 24 L36 8 L44 18 L50 4 L56 18 L64 8 L68 24 Z", "#FFC83D")
    phones = path("M24 50 Q24 18 50 18 Q76 18 76 50", stroke="#E04F5F", width=5) + circle(24, 54, 7, "#E04F5F") + circle(76, 54, 7, "#E04F5F")
    starry = star(39, 46, 7, "#FFC83D") + star(61, 46, 7, "#FFC83D")
    mic = path("M70 96 L78 66", stroke="#555555", width=5) + circle(80, 60, 7, "#9AA0A6")
    wink = circle(39, 46, 3.5, INK) + path("M56 46 Q61 42 66 46", stroke=INK)
    eyes = circle(39, 46, 3.5, INK) + circle(61, 46, 3.5, INK)
    bow = path("M50 82 L38 76 L38 88 Z M50 82 L62 76 L62 88 Z", "#E04F5F")
    halo = ellipse(50, 14, 18, 5, "none", 'stroke="#FFC83D" stroke-width="4"')
    tiara = path("M32 28 Q50 16 68 28", stroke="#BFD8FF", width=4) + star(50, 20, 6, "#BFD8FF")
    medal = path("M44 84 L50 96 L56 84", "#E04F5F") + circle(50, 84, 6, "#FFC83D")
    looks = [
        ("#2E3A59", 0, shades + smile),
        ("#5B2C83", 4, crown + eyes + smile),
        ("#1F6F8B", 1, phones + eyes + smile),
        ("#B23A48", 5, starry + smile),
        ("#2D6A4F", 2, mic + eyes + smile),
        ("#3D348B", 3, wink + smile + star(80, 22, 8, "#FFC83D")),
        ("#9C4668", 0, bow + eyes + smile + star(20, 24, 6, "#FFE08A")),
        ("#264653", 5, halo + eyes + smile),
        ("#6A4C93", 4, tiara + eyes + smile),
        ("#8D5A97", 1, shades + smile + star(82, 80, 8, "#FFC83D")),
        ("#1B4965", 2, medal + eyes + smile),
    ]
    sparkles = star(16, 16, 5, "#FFE08A") + star(86, 12, 4, "#FFE08A") + star(12, 82, 4, "#FFE08A")
    return [svg(sparkles + circle(50, 48, 26, SKINS[skin]) + features, background)
            for background, skin, features in looks]


# Animal faces ------------------------------------------------------------------------

def eyes_nose(y=50, nose="#3B3B3B"):
    return circle(40, y, 3.5, INK) + circle(60, y, 3.5, INK) + ellipse(50, y + 9, 4, 3, nose)


def pet_avatars():
    pets = []
    # cat
    pets.append(("#FCE3C5", path("M24 40 L28 12 L46 30 Z M76 40 L72 12 L54 30 Z", "#F2A65A") + circle(50, 54, 30, "#F2A65A")
                 + eyes_nose(52, "#E5738A") + path("M22 60 L36 60 M22 66 L36 64 M78 60 L64 60 M78 66 L64 64", stroke=INK, width=1.5)))
    # dog
    pets.append(("#D7ECF7", circle(50, 52, 30, "#C8A07A") + ellipse(22, 50, 9, 20, "#7A5535") + ellipse(78, 50, 9, 20, "#7A5535")
                 + ellipse(50, 64, 14, 10, "#F1DDC4") + eyes_nose(48)))
    # rabbit
    pets.append(("#F6E0EF", ellipse(38, 22, 7, 20, "#F4F4F4") + ellipse(62, 22, 7, 20, "#F4F4F4") + ellipse(38, 22, 3.5, 14, "#F5B5C8")
                 + ellipse(62, 22, 3.5, 14, "#F5B5C8") + circle(50, 60, 28, "#F4F4F4") + eyes_nose(58, "#E5738A")))
    # bear
    pets.append(("#E8F1D9", circle(26, 30, 11, "#8B5E3C") + circle(74, 30, 11, "#8B5E3C") + circle(50, 54, 30, "#8B5E3C")
                 + ellipse(50, 64, 13, 10, "#D9B38C") + eyes_nose(50)))
    # panda
    pets.append(("#DFF0E6", circle(26, 30, 11, INK) + circle(74, 30, 11, INK) + circle(50, 54, 30, "#FAFAFA")
                 + ellipse(39, 50, 7, 9, INK) + ellipse(61, 50, 7, 9, INK) + circle(39, 50, 2.5, "#FFFFFF")
                 + circle(61, 50, 2.5, "#FFFFFF") + ellipse(50, 62, 4, 3, INK)))
    # pig
    pets.append(("#E3F2FD", path("M26 36 L24 18 L40 28 Z M74 36 L76 18 L60 28 Z", "#F4A7B9") + circle(50, 54, 30, "#F8C1CF")
                 + circle(40, 48, 3.5, INK) + circle(60, 48, 3.5, INK) + ellipse(50, 62, 11, 8, "#F4A7B9")
                 + circle(46, 62, 2, "#C9677F") + circle(54, 62, 2, "#C9677F")))
    # fox
    pets.append(("#E6E0F5", path("M22 38 L26 8 L44 28 Z M78 38 L74 8 L56 28 Z", "#E8772E")
                 + path("M20 40 Q50 22 80 40 Q76 74 50 88 Q24 74 20 40 Z", "#E8772E")
                 + path("M30 56 Q50 60 70 56 Q64 80 50 88 Q36 80 30 56 Z", "#FFFFFF") + eyes_nose(50)))
    # mouse
    pets.append(("#FFF3D6", circle(26, 32, 15, "#A7A9AC") + circle(74, 32, 15, "#A7A9AC") + circle(26, 32, 9, "#F5B5C8")
                 + circle(74, 32, 9, "#F5B5C8") + circle(50, 58, 26, "#BFC1C4") + eyes_nose(56, "#E5738A")))
    # frog
    pets.append(("#FCE4D6", circle(34, 32, 12, "#6CC070") + circle(66, 32, 12, "#6CC070") + ellipse(50, 60, 34, 26, "#6CC070")
                 + circle(34, 32, 6, "#FFFFFF") + circle(66, 32, 6, "#FFFFFF") + circle(34, 33, 3, INK) + circle(66, 33, 3, INK)
                 + path("M34 64 Q50 76 66 64", stroke="#2E7D32")))
    # penguin
    pets.append(("#D6EAF8", circle(50, 54, 32, "#2F3542") + path("M30 54 Q30 30 50 38 Q70 30 70 54 Q70 80 50 84 Q30 80 30 54 Z", "#FFFFFF")
                 + circle(42, 50, 3.5, INK) + circle(58, 50, 3.5, INK) + path("M44 58 L56 58 L50 66 Z", "#F5A623")))
    # koala
    pets.append(("#E9F5E1", circle(22, 40, 15, "#9EA7AD") + circle(78, 40, 15, "#9EA7AD") + circle(22, 40, 8, "#E4E7EA")
                 + circle(78, 40, 8, "#E4E7EA") + circle(50, 56, 28, "#9EA7AD") + circle(40, 50, 3.5, INK)
                 + circle(60, 50, 3.5, INK) + ellipse(50, 62, 6, 9, INK)))
    # tiger
    pets.append(("#FDEBD3", circle(28, 30, 10, "#F29A2E") + circle(72, 30, 10, "#F29A2E") + circle(50, 54, 30, "#F29A2E")
                 + path("M50 24 L50 34 M40 26 L42 34 M60 26 L58 34 M20 52 L30 54 M80 52 L70 54", stroke=INK, width=3)
                 + ellipse(50, 66, 14, 9, "#FFF4E0") + eyes_nose(50)))
    # monkey
    pets.append(("#E0F7FA", circle(22, 52, 10, "#C68B59") + circle(78, 52, 10, "#C68B59") + circle(50, 52, 28, "#8D5B3A")
                 + path("M30 52 Q30 36 42 38 Q50 44 58 38 Q70 36 70 52 Q70 76 50 78 Q30 76 30 52 Z", "#E8C39E")
                 + circle(42, 50, 3.5, INK) + circle(58, 50, 3.5, INK) + path("M42 66 Q50 72 58 66", stroke=INK, width=2)))
    # chick
    pets.append(("#E8EAF6", path("M46 24 Q50 12 54 24", stroke="#F2C200", width=3) + circle(50, 56, 30, "#FFE14D")
                 + circle(40, 50, 3.5, INK) + circle(60, 50, 3.5, INK) + path("M44 58 L56 58 L50 66 Z", "#F5A623")
                 + ellipse(32, 62, 5, 3, "#FFB3A7") + ellipse(68, 62, 5, 3, "#FFB3A7")))
    # owl
    pets.append(("#F3E5F5", path("M24 30 L36 36 L30 22 Z M76 30 L64 36 L70 22 Z", "#8E6E53") + ellipse(50, 58, 30, 32, "#8E6E53")
                 + circle(38, 48, 11, "#FFFFFF") + circle(62, 48, 11, "#FFFFFF") + circle(38, 48, 5, INK)
                 + circle(62, 48, 5, INK) + path("M46 60 L54 60 L50 68 Z", "#F5A623")))
    return [svg(features, background) for background, features in pets]


def silhouette(background, figure):
    return svg(circle(50, 40, 18, figure) + path("M16 100 C18 72 34 64 50 64 C66 64 82 72 84 100 Z", figure), background)


def main():
    os.makedirs(OUT, exist_ok=True)
    pictures = {"me_avatar_default": silhouette("#E4E4E4", "#FFFFFF"),
                "me_avatar_unLogIn": silhouette("#F7D2DF", "#FFFFFF")}
    for family, drawings in (("normal", normal_avatars()), ("loser", loser_avatars()),
                             ("star", star_avatars()), ("pet", pet_avatars())):
        for index, drawing in enumerate(drawings):
            pictures[f"me_avatar_{family}_{index}"] = drawing
    for name, drawing in pictures.items():
        with open(os.path.join(OUT, name + ".svg"), "w") as out:
            out.write(drawing)
    print(f"{len(pictures)} pictures written to {OUT}")


if __name__ == "__main__":
    main()
