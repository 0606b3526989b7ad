#!/usr/bin/env python3
"""Draws the sport kinds' icons as SVG files in resources/images and lists them in
resources/resources.qrc.

One picture per kind of the sport catalogue ("mainPage_sportIcon" and the kind's key): a white
figure or object on the sport's green disc, 30 x 30 points, shown at 30 points in the sport
chooser, the type pad and the person centre and at 36 points on the day pages. Limbs and the
outlines that carry the shape are about 2 points wide so that they hold at those sizes; only
strings and seams are finer. Details on a white object are cut out in the disc's colour. Run from the project root; the files are committed.
"""
import math
import os
import re

OUT = os.path.join("resources", "images")
QRC = os.path.join("resources", "resources.qrc")
DISC = "#62AA43"
WHITE = "#FFF"
LIMB = 2.2  # the width of a figure's arms and legs


def svg(body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="30" height="30" viewBox="0 0 30 30">\n'
            f'<circle cx="15" cy="15" r="14" fill="{DISC}"/>\n{body}</svg>\n')


def num(value):
    return f"{value:.2f}".rstrip("0").rstrip(".")


def lines(d, width=LIMB, colour=WHITE):
    """Open strokes with round ends, as a figure's limbs."""
    return (f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="{num(width)}" '
            'stroke-linecap="round" stroke-linejoin="round"/>\n')


def shape(d, colour=WHITE):
    return f'<path d="{d}" fill="{colour}"/>\n'


def oval(cx, cy, rx, ry, colour=WHITE, outline=0):
    """A filled ellipse, or with an outline width its outline only."""
    paint = f'fill="none" stroke="{colour}" stroke-width="{num(outline)}"' if outline else f'fill="{colour}"'
    return f'<ellipse cx="{num(cx)}" cy="{num(cy)}" rx="{num(rx)}" ry="{num(ry)}" {paint}/>\n'


def dot(cx, cy, r, colour=WHITE):
    return f'<circle cx="{num(cx)}" cy="{num(cy)}" r="{num(r)}" fill="{colour}"/>\n'


def ring(cx, cy, r, width, colour=WHITE):
    return f'<circle cx="{num(cx)}" cy="{num(cy)}" r="{num(r)}" fill="none" stroke="{colour}" stroke-width="{num(width)}"/>\n'


def turned(angle, cx, cy, body):
    return f'<g transform="rotate({num(angle)} {num(cx)} {num(cy)})">\n{body}</g>\n'


def polar(cx, cy, r, degrees):
    a = math.radians(degrees)
    return cx + r * math.sin(a), cy - r * math.cos(a)


def figure(head, limbs, width=LIMB):
    """A stick figure: a head and limb strokes (one path of "M x y L ..." parts)."""
    return dot(*head, 2.4) + lines(limbs, width)


def waves(y, left=7, right=23, width=1.6):
    d = f"M{num(left)} {num(y)}"
    x = left
    while x < right - 0.1:
        d += " q1 -1.2 2 0 t2 0"
        x += 4
    return lines(d, width)


# Figures ------------------------------------------------------------------------------

def walk():
    return figure((16, 6.8), "M15.5 10 L14.8 16 M15.3 11 L17.6 14 L18.6 16.8 M15.3 11 L13 14.2 L12.2 16.8 "
                             "M14.8 16 L16.8 19.6 L17.6 23.6 M14.8 16 L13.4 19.8 L11.4 23.4")


def run():
    return figure((18, 6.6), "M16.8 9.8 L13.8 15.6 M16.4 10.8 L19.4 13 L21.6 11.2 M16.4 10.8 L13 12.6 L10.6 15 "
                             "M13.8 15.6 L17.8 17.4 L17.2 22 M13.8 15.6 L11.8 19.6 L7.8 20.4")


def cycling():
    return (ring(9.5, 19.5, 4, 1.6) + ring(20.5, 19.5, 4, 1.6)
            + lines("M9.5 19.5 L13.5 19.5 L18.5 13.5 L20.5 19.5 M12.2 14.8 L18.5 13.5", 1.4)
            + figure((18.5, 6.6), "M17.3 9.6 L12.8 13.2 M17 10.3 L19.6 13.4 M12.8 13.2 L16.2 16 L13.8 19.4"))


def mountain_climbing():
    return (shape("M5.5 22.5 L13.5 9 L21.5 22.5 Z") + shape("M15.5 22.5 L20 15 L24.5 22.5 Z")
            + shape("M11.2 12.9 L13.5 9 L15.8 12.9 L14.2 12 L13.5 13.2 L12.6 12 Z", DISC)
            + lines("M13.5 9 V4.2", 1.2) + shape("M13.5 4 L18 5.4 L13.5 6.8 Z"))


def stair_climbing():
    return (lines("M5.5 24 H10 V21 H14 V18 H18 V15 H22 V12 H24.5", 1.8)
            + figure((14.2, 6.2), "M13.6 9.2 L13 14.4 M13.5 10.2 L15.8 12.4 L17 13.2 M13.5 10.2 L11.6 12.6 L10.6 14.2 "
                                  "M13 14.4 L11.8 17.4 L11.8 19.8 M13 14.4 L15.8 15.2 L16 16.8", 2))


def dancing():
    return figure((15.5, 7), "M15.3 10 L15 15.6 M15.2 10.8 L11.6 8.2 L10.6 5 M15.2 10.8 L19.4 11.8 L22 9.6 "
                             "M15 15.6 L14.4 23.4 M15 15.6 L19.2 18.4 L22.8 17.4")


def swimming():
    return (dot(18.8, 12.6, 2.4) + lines("M22.4 15.6 L14.8 15.6 L11.4 10.6 L7.6 12.6", LIMB)
            + waves(19.5, 6.5, 22.5) + waves(23.2, 8.5, 20.5))


def rope_skipping():
    return (figure((15, 10.2), "M15 13.2 L15 17.6 M15 14 L11.8 15.4 L10 17.2 M15 14 L18.2 15.4 L20 17.2 "
                               "M15 17.6 L13.2 19.6 L13.8 22.4 M15 17.6 L16.8 19.6 L16.2 22.4")
            + lines("M10 17.2 C4.6 0.6 25.4 0.6 20 17.2", 1.2))


def body_mechanics():
    return (lines("M7 15 H23", 2) + shape("M8.8 9.5 h3 v11 h-3 z M18.2 9.5 h3 v11 h-3 z")
            + shape("M6 11.5 h2 v7 h-2 z M22 11.5 h2 v7 h-2 z"))


def rollerblading():
    boot = shape("M8.5 6.5 H14.4 L15.2 13.2 L21.4 15.6 Q23.4 16.4 23.4 18.4 V19.6 H8.5 Z")
    laces = lines("M14.6 9.2 H11 M14.9 11.8 H11.3 M17.2 14.7 L15.9 16.2", 1.1, DISC)
    wheels = "".join(dot(x, 22.4, 1.9) for x in (10.6, 14.4, 18.2, 22))
    return boot + laces + wheels


def boxing():
    glove = (shape("M9.5 19.5 Q7.6 16 8 11.5 Q8.6 5.4 15.2 5.4 Q21.8 5.4 21.8 12 Q21.8 16.6 19.4 19.5 Z")
             + lines("M8.3 11.8 Q12.4 11.6 13 14.8 Q13.3 17 11.8 19.4", 1.2, DISC)
             + shape("M10 20.4 H19.2 V24 Q14.6 24.8 10 24 Z"))
    return turned(-15, 15, 15, glove)


def skiing():
    return (lines("M6.6 19.4 L23.4 24.6", 1.6) + lines("M17.6 14.2 L20.4 22.8", 1.2)
            + figure((15.2, 6.6), "M14.2 9.6 L11.6 14.6 M14 10.4 L15.6 13.2 L17.6 14.2 M11.6 14.6 L15.4 16.6 L13.6 20.6 "
                                  "M11.6 14.6 L11.4 18 L10 19.6", 2.1))


def snowboarding():
    return (lines("M7 22 L23 19.6", 2.6)
            + figure((15, 6.4), "M15 9.4 L14.8 14.6 M15 10.4 L10.6 12.6 L8 12 M15 10.4 L19.4 12.4 L22 11.4 "
                                "M14.8 14.6 L11.6 17.2 L11.8 21 M14.8 14.6 L17.8 16.6 L18.2 20.4"))


def yoga():
    return (figure((15, 6.6), "M15 9.6 L15 15.6 M15 11 L11.6 14 L9.6 17.6 M15 11 L18.4 14 L20.4 17.6")
            + shape("M7.2 20 Q7.4 17 12 17.6 L15 18.4 L18 17.6 Q22.6 17 22.8 20 Q22.6 22.2 19 21.6 "
                    "L15 20.8 L11 21.6 Q7.4 22.2 7.2 20 Z"))


def boating():
    oar = lines("M21.8 9 L9.4 22.6", 1.3) + turned(-48, 8.2, 23.8, oval(8.2, 23.8, 3.4, 1.5))
    return (shape("M5.8 17.8 H24.2 L21 22.2 H9 Z") + oar
            + figure((13.2, 8), "M13.6 10.8 L15.2 16.2 M13.8 11.8 L17.6 13", 2))


def diving():
    """A diving mask with its snorkel, and bubbles."""
    mask = (shape("M6.4 12.6 Q6.4 10.4 8.6 10.4 H18.4 Q20.6 10.4 20.6 12.6 V16.2 Q20.6 19 17.8 19 H16.4 "
                  "Q14.8 19 13.5 16.8 Q12.2 19 10.6 19 H9.2 Q6.4 19 6.4 16.2 Z")
            + shape("M8.4 13 Q8.4 12.2 9.2 12.2 H12.6 V16 Q12 17.2 10.6 17.2 H9.4 Q8.4 17.2 8.4 16.2 Z "
                    "M14.4 12.2 H17.8 Q18.6 12.2 18.6 13 V16.2 Q18.6 17.2 17.6 17.2 H16.4 Q15 17.2 14.4 16 Z", DISC))
    snorkel = lines("M17.4 21.4 Q17.4 23.4 19.6 23.4 H20.8 Q23.2 23.4 23.2 21 V6.4", 1.8)
    return mask + snorkel + ring(9.6, 6.6, 1.5, 1) + ring(12.8, 4.8, 1, 0.9)


def surfing():
    board = turned(-12, 15, 21, oval(15, 21, 9, 1.7))
    return (board + waves(24.8, 9, 21, 1.4)
            + figure((16.2, 6.2), "M15.6 9.2 L14.6 14.4 M15.4 10.2 L11 10.6 L8.4 9 M15.4 10.2 L19.2 12.8 L22 12.4 "
                                  "M14.6 14.4 L11.8 16.4 L12.2 20 M14.6 14.4 L18 16.4 L18.4 19.4"))


def fencing():
    def foil(angle):
        return turned(angle, 15, 15, lines("M15 3.8 V20.4", 1.2) + shape("M11.4 19.6 Q15 22.6 18.6 19.6 Z")
                      + lines("M15 21.4 V25", 2.2))
    return foil(-45) + foil(45)


# Balls --------------------------------------------------------------------------------

def ball(r=9):
    return dot(15, 15, r)


def football():
    def pentagon(cx, cy, r, start):
        points = " ".join(f"{num(x)} {num(y)}" for x, y in (polar(cx, cy, r, start + 72 * i) for i in range(5)))
        return shape(f"M{points} Z", DISC)
    body = ball() + pentagon(15, 15, 3.4, 0)
    for i in range(5):
        x1, y1 = polar(15, 15, 3.2, 72 * i)
        x2, y2 = polar(15, 15, 6.4, 72 * i)
        body += lines(f"M{num(x1)} {num(y1)} L{num(x2)} {num(y2)}", 1.1, DISC)
        # A part of the next ring of patches, cut by the ball's edge.
        a = 72 * i
        outer = [polar(15, 15, 9, a - 20), polar(15, 15, 6.4, a - 13), polar(15, 15, 6.4, a + 13), polar(15, 15, 9, a + 20)]
        body += shape("M" + " L".join(f"{num(x)} {num(y)}" for x, y in outer) + " Z", DISC)
    return body


def basketball():
    return ball() + lines("M6 15 H24 M15 6 V24 M8.6 8.6 Q12.6 15 8.6 21.4 M21.4 8.6 Q17.4 15 21.4 21.4", 1.2, DISC)


def volleyball():
    return ball() + lines("M15 15 Q15 9.4 19.6 7.2 M15 15 Q10.2 17.6 6.4 15.6 M15 15 Q20 18 20.4 22.8 "
                          "M11.4 6.8 Q11 11 14.6 13 M23.6 13.4 Q19.6 12 16.6 15.6 M10 22.4 Q12.6 19.2 15.2 17", 1.2, DISC)


def rugby():
    return turned(-40, 15, 15, oval(15, 15, 10, 6.2)
                  + lines("M10.5 15 H19.5 M12 13.4 V16.6 M14 13.4 V16.6 M16 13.4 V16.6 M18 13.4 V16.6", 1.1, DISC)
                  + lines("M7.5 12.4 Q8.6 15 7.5 17.6 M22.5 12.4 Q21.4 15 22.5 17.6", 1.1, DISC))


def baseball():
    bat = turned(40, 15, 15, shape("M13.6 3.6 Q15 2.6 16.4 3.6 L16 18.6 L15.5 24 H14.5 L14 18.6 Z")
                 + dot(15, 24.6, 1.3))
    return (bat + dot(20.6, 19.4, 3.8)
            + lines("M18.4 16.6 Q19.8 19.4 18.4 22.2 M22.8 16.6 Q21.4 19.4 22.8 22.2", 0.9, DISC))


def tennis():
    racket = turned(-40, 15, 15, oval(15, 10.4, 4.8, 6, outline=1.6)
                    + lines("M12.6 7 V13.8 M15 5.4 V15.4 M17.4 7 V13.8 M11 8.6 H19 M10.4 11.2 H19.6 M11.4 13.8 H18.6", 0.7)
                    + lines("M15 16.4 V25", 2.4))
    return racket + dot(21.8, 20.2, 2.6) + lines("M19.6 19 Q21.8 20.8 24 19.4", 0.8, DISC)


def table_tennis():
    return (lines("M16.6 16.4 L21.4 22.6", 3) + dot(13.4, 12.6, 6.2) + dot(21.6, 8.2, 2))


def badminton():
    return turned(35, 15, 15, shape("M11.8 17 Q15 14.6 18.2 17 Q18.2 21.4 15 21.4 Q11.8 21.4 11.8 17 Z")
                  + shape("M11.9 16.6 L9.6 5.8 H20.4 L18.1 16.6 Q15 14.6 11.9 16.6 Z")
                  + lines("M13.2 15.6 L12.4 6.4 M15 15.2 V6.4 M16.8 15.6 L17.6 6.4 M10.8 11 H19.2", 0.9, DISC))


def golf():
    return (shape("M8 22.4 Q15 19.6 22 22.4 Q15 25 8 22.4 Z") + lines("M13 22 V5.6", 1.4)
            + shape("M13.4 5.2 L20.6 8.2 L13.4 11.2 Z") + dot(18.4, 19.2, 1.8))


def bowling():
    pin = shape("M9.4 10.6 Q7.4 13.6 7.4 17.6 Q7.4 21.6 9 23.6 H13.4 Q15 21.6 15 17.6 Q15 13.6 13 10.6 "
                "Q14 9.2 13.4 7.2 Q12.8 5.4 11.2 5.4 Q9.6 5.4 9 7.2 Q8.4 9.2 9.4 10.6 Z")
    stripes = lines("M9.1 11.4 H13.3 M9 12.8 H13.4", 0.8, DISC)
    balls = dot(19.4, 18.4, 5) + dot(18, 16.4, 0.9, DISC) + dot(20.8, 16.4, 0.9, DISC) + dot(19.4, 18.8, 0.9, DISC)
    return pin + stripes + balls


def dart():
    board = dot(13, 17, 8) + dot(13, 17, 5.6, DISC) + dot(13, 17, 3.4) + dot(13, 17, 1.4, DISC)
    return (board + lines("M13 17 L21 9", 2.6, DISC) + lines("M13.6 16.4 L21 9", 1.2)
            + shape("M20 8.2 L21.2 4.2 L22.4 7.6 L25.8 8.8 L21.8 10 Z"))


def gateball():
    mallet = turned(-22, 12, 15, lines("M12 4.6 V17.6", 1.6) + shape("M7.2 17.6 h9.6 v3.8 h-9.6 z"))
    return mallet + lines("M19.6 23.4 V17.2 Q19.6 14.8 21.6 14.8 Q23.6 14.8 23.6 17.2 V23.4", 1.5) + dot(16.8, 22.2, 1.9)


def squash():
    racket = turned(-40, 15, 15, shape("M15 3.4 Q19.4 3.4 19.4 8.6 Q19.4 13.2 15.8 16.4 L15.8 25 H14.2 V16.4 "
                                       "Q10.6 13.2 10.6 8.6 Q10.6 3.4 15 3.4 Z")
                    + shape("M15 5 Q17.8 5 17.8 8.6 Q17.8 12 15 14.6 Q12.2 12 12.2 8.6 Q12.2 5 15 5 Z", DISC)
                    + lines("M13.4 7 V11.8 M15 5.6 V13.6 M16.6 7 V11.8 M12.4 8.2 H17.6 M12.6 10.6 H17.4", 0.6))
    return (racket + lines("M23.4 6 V24", 1.6) + dot(20.6, 17.6, 1.7)
            + lines("M17.8 20.2 L19.4 18.8 M17 17.8 L18.6 17.6", 0.8))


def cricket():
    stumps = lines("M17.8 11.4 V23.6 M20.2 11.4 V23.6 M22.6 11.4 V23.6", 1.3) + lines("M17.6 10 H22.8", 1)
    bat = turned(-25, 11, 15, shape("M9.2 9.8 H12.8 V22.2 Q12.8 23.6 11 23.6 Q9.2 23.6 9.2 22.2 Z")
                 + lines("M11 4.6 V9.8", 1.5))
    return stumps + bat + dot(16.4, 22.4, 1.6)


def curling():
    return (shape("M7 18.6 Q7 14.6 15 14.6 Q23 14.6 23 18.6 V19.6 Q23 23.6 15 23.6 Q7 23.6 7 19.6 Z")
            + lines("M7.2 19.1 H22.8", 1, DISC) + lines("M12.6 14.4 V11.6 Q12.6 9.8 14.6 9.8 H21.6", 2.2))


def flying_disc():
    disc = turned(-18, 16.4, 13.6, oval(16.4, 13.6, 8.4, 3.4)
                  + oval(16.4, 13.2, 5.8, 1.6, DISC, 0.9))
    return disc + lines("M5.4 20.4 L10 18.6 M7.4 23.4 L12.6 21 M10.6 25.6 L15 23.4", 1.3)


PICTURES = {
    "Walk": walk, "Run": run, "Cycling": cycling, "Football": football, "Basketball": basketball,
    "MountainClimbing": mountain_climbing, "Badminton": badminton, "StairClimbing": stair_climbing,
    "Dancing": dancing, "Swimming": swimming, "RopeSkipping": rope_skipping, "Volleyball": volleyball,
    "TableTennis": table_tennis, "BodyMechanics": body_mechanics, "Rollerblading": rollerblading,
    "Boxing": boxing, "Tennis": tennis, "Golf": golf, "Baseball": baseball, "Skiing": skiing,
    "VeneerSkiing": snowboarding, "Yoga": yoga, "Boating": boating, "Bowling": bowling, "Dart": dart,
    "Diving": diving, "Gateball": gateball, "Surfing": surfing, "Squash": squash, "Rugby": rugby,
    "Fencing": fencing, "Cricket": cricket, "Curling": curling, "FlyingDisc": flying_disc,
}


def main():
    with open(QRC, encoding="utf-8") as f:
        qrc = f.read()
    for key, draw in PICTURES.items():
        name = "mainPage_sportIcon" + key
        with open(os.path.join(OUT, name + ".svg"), "w", encoding="utf-8") as f:
            f.write(svg(draw()))
        entry = f"<file>images/{name}.svg</file>"
        if entry not in qrc:
            qrc = re.sub(r"(\n  </qresource>)", f"\n    {entry}\\1", qrc, count=1)
    with open(QRC, "w", encoding="utf-8") as f:
        f.write(qrc)
    print(f"{len(PICTURES)} sport icons written to {OUT}")


if __name__ == "__main__":
    main()
