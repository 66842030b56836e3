#!/usr/bin/env python3
"""Writes Samples/FixedStars.dat and Samples/Asteroids.dat from the Swiss
Ephemeris files as Debian installs them (packages swe-basic-data and
swe-standard-data, library libswe2.0).

FixedStars.dat: the stars astrologers use, taken from the library's star
catalogue sefstars.txt: every star the chart page's star lists name (their
designations are read from calculation/Stars.cpp) and every other star with a
traditional name brighter than magnitude 2.5 (the catalogue's reference points,
magnitude 0.00, left out). One line per star:
name, designation, right ascension h m s, declination d m s (the sign on the
degrees, "-00" for a southern star within a degree of the equator), proper
motion in right ascension in seconds of time per century, in declination in
arc-seconds per century, and the visual magnitude as the short note. The
coordinates are the catalogue's (ICRS, epoch 2000); the program asks the
library for each star by its designation and falls back on these only for a
star the library lacks. Lines are sorted by J2000 ecliptic longitude.

Asteroids.dat: the osculating elements of the bodies whose ephemeris files
(seas_*.se1) the packages install, from swe_get_orbital_elements at the epoch
below, referred to the ecliptic and equinox J2000. One line per body: name,
number, mean anomaly, argument of perihelion, ascending node, inclination,
eccentricity, semi-major axis (AU), and the epoch as the Julian day without
its leading "24" and trailing ".5".

Run from the repository root:  python3 tools/generate_star_data.py
"""

import ctypes
import math
import os
import re
import sys

EPHE = "/usr/share/libswe/ephe"
STARS = os.path.join(EPHE, "sefstars.txt")
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SAMPLES = os.path.join(ROOT, "data", "Samples")
BRIGHT = 2.5
EPOCH_JD = 2460600.5  # 2024 October 17, 0h TT
OBLIQUITY_J2000 = 23.4392911

# name, number, library body number (swephexp.h)
ASTEROIDS = [
    ("Ceres", "1", 17),
    ("Pallas", "2", 18),
    ("Juno", "3", 19),
    ("Vesta", "4", 20),
    ("Chiron", "2060", 15),
    ("Pholus", "5145", 16),
]


def listed_designations():
    source = open(os.path.join(ROOT, "calculation", "Stars.cpp"), encoding="utf-8").read()
    return set(re.findall(r'"([A-Za-z0-9-]+)"\}', source)) - {"N", "C", "V"}


def ecliptic_longitude(ra, dec):
    a, d, e = math.radians(ra), math.radians(dec), math.radians(OBLIQUITY_J2000)
    lon = math.atan2(math.sin(a) * math.cos(e) + math.tan(d) * math.sin(e), math.cos(a))
    return math.degrees(lon) % 360


def write_lines(path, lines):
    with open(path, "w", encoding="utf-8", newline="") as out:
        for line in lines:
            out.write(line + "\r\n")


def fixed_stars():
    listed = listed_designations()
    seen = set()
    rows = []
    for raw in open(STARS, encoding="latin-1"):
        if raw.startswith("#") or raw.count(",") < 13:
            continue
        f = [x.strip() for x in raw.split("#")[0].split(",")]
        name, designation, equinox = f[0], f[1], f[2]
        if designation in seen or equinox not in ("2000", "ICRS"):
            continue
        magnitude = float(f[13])
        # Magnitude 0.00 marks the catalogue's reference points (galactic
        # poles, zero points), which are no stars.
        named = name and name != designation and magnitude != 0.0
        if designation not in listed and not (named and magnitude <= BRIGHT):
            continue
        if all(float(x) == 0 for x in f[3:9]):
            continue  # the library's marker entry at 0h 0°, not a star
        seen.add(designation)
        south = f[6].startswith("-")
        dec_deg = abs(float(f[6]))
        dec = (dec_deg + float(f[7]) / 60 + float(f[8]) / 3600) * (-1 if south else 1)
        ra = 15 * (float(f[3]) + float(f[4]) / 60 + float(f[5]) / 3600)
        cosd = math.cos(math.radians(dec))
        pm_ra = float(f[9]) / (150 * cosd) if cosd > 1e-9 else 0.0  # s of time per century
        pm_dec = float(f[10]) / 10  # arc-seconds per century
        sign = "-" if south else ""
        line = ",".join([
            name, designation,
            "%02d" % int(float(f[3])), "%02d" % int(float(f[4])), "%.3f" % float(f[5]),
            "%s%02d" % (sign, int(dec_deg)), "%02d" % int(float(f[7])), "%.2f" % float(f[8]),
            "%.4f" % pm_ra, "%.2f" % pm_dec, "%.2f" % magnitude,
        ])
        rows.append((ecliptic_longitude(ra, dec), designation, line))
    rows.sort()
    write_lines(os.path.join(SAMPLES, "FixedStars.dat"), [r[2] for r in rows])
    missing = listed - seen
    if missing:
        print("not in the catalogue:", sorted(missing), file=sys.stderr)
    return len(rows)


def asteroids():
    swe = ctypes.CDLL("libswe.so.2")
    swe.swe_set_ephe_path(EPHE.encode())
    swe.swe_get_orbital_elements.argtypes = [ctypes.c_double, ctypes.c_int, ctypes.c_int,
                                             ctypes.POINTER(ctypes.c_double), ctypes.c_char_p]
    lines = []
    for name, number, body in ASTEROIDS:
        d = (ctypes.c_double * 50)()
        error = ctypes.create_string_buffer(256)
        if swe.swe_get_orbital_elements(EPOCH_JD, body, 2, d, error) < 0:
            sys.exit("%s: %s" % (name, error.value.decode()))
        a, e, i, node, peri, mean = d[0], d[1], d[2], d[3], d[4], d[6]
        epoch = ("%.1f" % EPOCH_JD)[2:-2]
        lines.append(",".join([name, number, "%.6f" % mean, "%.6f" % peri, "%.6f" % node, "%.6f" % i,
                               "%.8f" % e, "%.8f" % a, epoch]))
    write_lines(os.path.join(SAMPLES, "Asteroids.dat"), lines)
    return len(lines)


if __name__ == "__main__":
    print("FixedStars.dat:", fixed_stars(), "stars")
    print("Asteroids.dat:", asteroids(), "bodies")
