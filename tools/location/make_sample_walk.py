#!/usr/bin/env python3
"""Makes the bundled sample walk (resources/location/SampleWalk.json): one lap of about 2 km
round a lake in Nanshan, Shenzhen, at walking pace, one fix a second, with the scatter and
the slowly settling accuracy of a phone's GPS. Run from the project root; the output is the
same on every run.
"""
import json
import math
import os
import random

OUT = os.path.join("resources", "location", "SampleWalk.json")
CENTRE = (22.51250, 113.94700)   # latitude, longitude of the lake's middle
RADII = (300.0, 330.0)           # metres north-south and east-west
PACE = 1.4                       # metres a second
EARTH_RADIUS = 6378137.0


def offset(latitude, longitude, north, east):
    """The coordinate `north` and `east` metres away (small distances)."""
    dlat = math.degrees(north / EARTH_RADIUS)
    dlon = math.degrees(east / (EARTH_RADIUS * math.cos(math.radians(latitude))))
    return latitude + dlat, longitude + dlon


def lap_points(step):
    """Points `step` metres apart along the shore, a wavy ellipse, starting at its south end."""
    points = []
    fine = 20000
    previous = None
    walked = 0.0
    next_mark = 0.0
    for i in range(fine + 1):
        angle = -math.pi / 2 + 2 * math.pi * i / fine
        wobble = 1.0 + 0.04 * math.sin(5 * angle)
        north = RADII[0] * wobble * math.sin(angle)
        east = RADII[1] * wobble * math.cos(angle)
        if previous is not None:
            walked += math.hypot(north - previous[0], east - previous[1])
        previous = (north, east)
        if walked >= next_mark:
            points.append((north, east))
            next_mark += step
    return points, walked


def main():
    rng = random.Random(20160510)
    points, length = lap_points(PACE)
    fixes = []
    altitude = 9.0
    drift = (0.0, 0.0)
    for second, (north, east) in enumerate(points):
        ahead = points[min(second + 1, len(points) - 1)]
        course = math.degrees(math.atan2(ahead[1] - east, ahead[0] - north)) % 360
        # The first fixes of a cold start are poor; then the accuracy settles at 5 to 9 m,
        # with now and then a fix spoilt by the tall buildings on the east shore.
        accuracy = max(5.0 + rng.random() * 4.0, 120.0 * 0.6 ** second)
        if rng.random() < 0.01:
            accuracy = 75.0 + rng.random() * 40.0
        # The error drifts rather than jumps from fix to fix, as a receiver's does.
        scatter = accuracy / 4.0
        drift = (0.9 * drift[0] + rng.gauss(0.0, scatter * 0.3), 0.9 * drift[1] + rng.gauss(0.0, scatter * 0.3))
        latitude, longitude = offset(CENTRE[0], CENTRE[1], north + drift[0], east + drift[1])
        altitude += rng.gauss(0.0, 0.15)
        fixes.append({
            "time": second,
            "latitude": round(latitude, 6),
            "longitude": round(longitude, 6),
            "altitude": round(altitude, 1),
            "horizontalAccuracy": round(accuracy, 1),
            "verticalAccuracy": round(accuracy * 1.5, 1),
            "speed": round(max(0.0, PACE + rng.gauss(0.0, 0.1)), 2),
            "course": round(course, 1),
        })
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    with open(OUT, "w", encoding="utf-8") as out:
        out.write('{"name": "Sample walk, %d m round a lake in Nanshan", "fixes": [\n' % round(length))
        out.write(",\n".join(json.dumps(fix, separators=(",", ":")) for fix in fixes))
        out.write("\n]}\n")
    print("%s: %d fixes, %.0f m" % (OUT, len(fixes), length))


if __name__ == "__main__":
    main()
