#!/usr/bin/env python3
"""Writes the factory chart and orb settings of the twenty chart kinds.

Every kind gets Settings/Chart/<K>.dat and Settings/Orbs/<K>.dat with an
identical factory copy under the folder's Default/. The values are chosen per
family of kinds (natal-like charts, horary, double charts, moving techniques),
so that the twenty files stay consistent with each other.

Run from the repository root:  python3 tools/make_settings.py
"""

import os
import sys

KINDS = "CNEIHDSLBURYGJTPWAXZ"

# Point codes: 1-10 Sun..Pluto, 11 true node, 12 south node, 13 Chiron,
# 14-17 asteroids, 18 osculating apogee, 19 mean apogee, 20 Part of Fortune,
# 21 Vertex, 22 anti-Vertex, 23 and 24 formula points, 25 mean node.
PLANETS = set(range(1, 11))
NATAL_POINTS = PLANETS | {11, 12, 13, 19, 20}

# ---------------------------------------------------------------- chart kinds

# Families of kinds that share their values.
NATAL_LIKE = "CNEIDRSL"
HORARY = "H"
DOUBLE = "BUY"
MOVING = "GJTPWAXZ"


def shown_points(kind):
    if kind == "H":
        # Traditional horary: the seven visible planets, the nodes and the Part of Fortune.
        return set(range(1, 8)) | {11, 12, 20}
    if kind == "Y":
        # Synastry looks at the Vertex and the Black Moon as well.
        return NATAL_POINTS | {21}
    if kind in DOUBLE:
        return PLANETS | {11, 13}
    if kind in MOVING:
        return PLANETS | {11}
    if kind in "SL":
        return PLANETS | {11, 12, 20}
    if kind in "CD":
        return PLANETS | {11, 13}
    return NATAL_POINTS


# Rulers by sign, Aries to Pisces, as point codes.
MODERN_RULERS = [5, 4, 3, 2, 1, 3, 4, 10, 6, 7, 8, 9]
TRADITIONAL_RULERS = [5, 4, 3, 2, 1, 3, 4, 5, 6, 7, 7, 6]
# Co-rulers: the traditional ruler where the modern one differs.
CO_RULERS = [0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 7, 6]
NO_RULERS = [0] * 12
EXALTATIONS = [1, 2, 0, 6, 0, 3, 7, 0, 0, 5, 0, 4]
# Second exaltations: the north node in Gemini, the south node in
# Sagittarius, Uranus in Scorpio.
SECOND_EXALTATIONS = [0, 0, 11, 0, 0, 0, 0, 8, 12, 0, 0, 0]


def chart_lines(kind):
    horary = kind == HORARY
    flags = "".join("1" if code in shown_points(kind) else "0" for code in range(1, 26))
    levels = 1 if kind in DOUBLE + "TPWAXZ" else 2
    rulers = TRADITIONAL_RULERS if horary else MODERN_RULERS
    co_rulers = NO_RULERS if horary else CO_RULERS
    second_exaltations = NO_RULERS if horary else SECOND_EXALTATIONS
    # Reception mode 1 judges by the traditional rulers, 2 by the ruler table.
    reception = "11111" if horary else "21100"
    house_system = 3 if horary else 1  # Regiomontanus for horary, else Placidus
    polar_system = 9  # axial rotation beyond the polar circles
    # Minutes before a cusp where the house begins: Lilly's five degrees in
    # horary, one degree for charts read as natal, none for moving techniques.
    cusp_orb = 300 if horary else (0 if kind in MOVING else 60)

    def ruler_line(label, table):
        return label + "," + ",".join(str(v) for v in table)

    return [
        "Point " + flags,
        "Level " + str(levels),
        "Paral 0",
        "Aberr 1",
        "Night 1",
        "Recep " + reception,
        ruler_line("Rule1 ", rulers),
        ruler_line("Rule2 ", co_rulers),
        ruler_line("Exal1 ", EXALTATIONS),
        ruler_line("Exal2 ", second_exaltations),
        "Hsys  " + str(house_system),
        "Hpol  " + str(polar_system),
        "Horb  " + "%03d" % cusp_orb,
    ]


# ----------------------------------------------------------------- orb tables

ANGLES = [0, 30, 60, 120, 150, 90, 180, 45, 135, 72, 36, 108, 144, 40, 20, 80, 100,
          51, 102, 154, 777, 888]
ROW_LABELS = ["Su", "Mo", "Me", "Ve", "Ma", "Ju", "Sa", "Ur", "Ne", "Pl", "F3", "Ch",
              "As", "No", "Ap", "F4", "AC", "DC", "MC", "IC", "Hc", "PF", "Vx"]
NOT_USED = None

# Natal orbs in degrees per row kind, by aspect angle.
LUMINARY = {0: 10, 30: 2, 60: 6, 120: 8, 150: 3, 90: 8, 180: 10, 45: 2, 135: 2, 72: 2,
            36: 1, 108: 1, 144: 2, 40: 1, 20: 0.5, 80: 1, 100: 1, 51: 1, 102: 1, 154: 1,
            777: 1, 888: 1}
PERSONAL = {0: 8, 30: 2, 60: 5, 120: 7, 150: 2.5, 90: 7, 180: 8, 45: 2, 135: 2, 72: 1.5,
            36: 1, 108: 1, 144: 1.5, 40: 1, 20: 0.5, 80: 1, 100: 1, 51: 1, 102: 1, 154: 1,
            777: 1, 888: 1}
SOCIAL = {0: 7, 30: 2, 60: 5, 120: 6, 150: 2, 90: 6, 180: 7, 45: 1.5, 135: 1.5, 72: 1.5,
          36: 1, 108: 1, 144: 1.5, 40: 1, 20: 0.5, 80: 1, 100: 1, 51: 1, 102: 1, 154: 1,
          777: 1, 888: 1}
OUTER = {0: 6, 30: 1.5, 60: 4, 120: 5, 150: 2, 90: 5, 180: 6, 45: 1.5, 135: 1.5, 72: 1,
         36: 1, 108: 1, 144: 1, 40: 1, 20: 0.5, 80: 1, 100: 1, 51: 1, 102: 1, 154: 1,
         777: 1, 888: 1}
CHIRON_OR_NODE = {0: 5, 30: 1, 60: 3, 120: 4, 150: 1.5, 90: 4, 180: 5, 45: 1, 135: 1,
                  777: 1, 888: 1}
MINOR_BODY = {0: 3, 60: 2, 120: 2, 90: 2, 180: 3}
FORMULA_24 = {0: 2, 90: 1, 180: 2}
ANGLE_POINT = {0: 8, 30: 2, 60: 5, 120: 7, 150: 2.5, 90: 7, 180: 8, 45: 2, 135: 2, 72: 1.5,
               36: 1, 108: 1, 144: 1.5, 40: 1, 80: 1, 100: 1, 51: 1, 102: 1, 154: 1,
               777: 1, 888: 1}
OTHER_CUSP = {0: 3, 60: 2, 120: 2, 90: 2, 180: 3}
FORTUNE = {0: 3, 60: 2, 120: 2, 90: 2, 180: 3}
VERTEX = {0: 3, 180: 3}

NATAL_ROWS = [LUMINARY, LUMINARY, PERSONAL, PERSONAL, PERSONAL, SOCIAL, SOCIAL, OUTER, OUTER,
              OUTER, MINOR_BODY, CHIRON_OR_NODE, MINOR_BODY, CHIRON_OR_NODE, MINOR_BODY,
              FORMULA_24, ANGLE_POINT, ANGLE_POINT, ANGLE_POINT, ANGLE_POINT, OTHER_CUSP,
              FORTUNE, VERTEX]

# Aspects drawn from marked orbs: the novile and septile families, which a
# reader weighs less than the classic aspects.
MARKED_ANGLES = {40, 20, 80, 100, 51, 102, 154}
MAJOR = {0, 60, 90, 120, 180}

# Lilly's orbs of the seven planets; the pair orb is their mean.
LILLY = [15, 12, 7, 7, 7.5, 9, 9]


def horary_row(row):
    if row < 7:
        orb = LILLY[row]
    elif row < 10:
        orb = 5
    elif row in (13, 21):  # nodes, Part of Fortune
        orb = 3
    elif 16 <= row <= 19:  # the angles
        orb = 5
    else:
        return {}
    row_orbs = {angle: orb for angle in MAJOR}
    row_orbs.update({777: 1, 888: 1})
    return row_orbs


def moving_row(row):
    """Transits, progressions and directions: at most a degree for the major
    aspects and half a degree for the semi-sextile, quincunx and semi-square
    families and the parallels, only where the natal table has the aspect."""
    if row in (10, 12, 14, 15):
        return {}
    orbs = {}
    for angle, natal_orb in NATAL_ROWS[row].items():
        if angle in MAJOR:
            orbs[angle] = min(1, natal_orb)
        elif angle in (30, 150, 45, 135, 777, 888):
            orbs[angle] = min(0.5, natal_orb)
    return orbs


def scaled(table, factor):
    return {angle: orb * factor for angle, orb in table.items()}


def orb_rows(kind):
    if kind == HORARY:
        return [horary_row(r) for r in range(23)]
    if kind in MOVING:
        return [moving_row(r) for r in range(23)]
    # Double charts compare two people or two moments: somewhat tighter.
    factor = 0.75 if kind in DOUBLE else (0.8 if kind in "SL" else 1.0)
    return [scaled(row, factor) for row in NATAL_ROWS]


def orb_cell(orb, marked):
    if orb is None:
        return " -001"
    minutes = int(round(orb * 60))
    hundreds, rest = divmod(minutes, 100)
    if hundreds > 18:
        raise ValueError("orb beyond 30 degrees")
    return " " + ("-" if marked else " ") + chr(48 + hundreds) + "%02d" % rest


def style_cells(dashed):
    colours = {0: "Grn", 30: "Oli", 60: "Blu", 120: "Blu", 150: "Oli", 90: "Red", 180: "Red",
               45: "Red", 135: "Red", 72: "Pur", 36: "Pur", 108: "Pur", 144: "Pur",
               40: "Bro", 20: "Bro", 80: "Bro", 100: "Bro", 51: "Tea", 102: "Tea", 154: "Tea",
               777: "Aqu", 888: "Ora"}
    style = "~" if dashed else "_"
    return "".join(" " + style + colours[angle] for angle in ANGLES)


def heading(label):
    return label + "".join(" %4d" % angle for angle in ANGLES)


def orb_lines(kind):
    horary = kind == HORARY
    moving = kind in MOVING
    rows = orb_rows(kind)
    lines = [heading("Styl"), "LnAp" + style_cells(False), "LnSe" + style_cells(True),
             heading("Orbs")]
    for label, row in zip(ROW_LABELS, rows):
        cells = "".join(orb_cell(row.get(angle), angle in MARKED_ANGLES) for angle in ANGLES)
        lines.append(label + "Ob" + cells)
    star_orb = 30 if moving else 60
    lines += [
        "St 1  %03d" % star_orb,
        "St 2  %03d" % (star_orb // 2),
        # Ordinary pairs take the mean of the two orbs; a cusp or the Vertex
        # takes the lesser, so a cusp never borrows a luminary's wide orb.
        "Meth  20",
        "Appl  100",
        # Moving techniques count a separating aspect for half its orb.
        "Sepa  %d" % (50 if moving else 100),
        "Sign  %d" % (1 if horary else 0),
    ]
    return lines


def write(path, lines):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="") as f:
        f.write("".join(line + "\r\n" for line in lines))


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "data"
    for kind in KINDS:
        for folder, lines in (("Chart", chart_lines(kind)), ("Orbs", orb_lines(kind))):
            write(os.path.join(root, "Settings", folder, kind + ".dat"), lines)
            write(os.path.join(root, "Settings", folder, "Default", kind + ".dat"), lines)


if __name__ == "__main__":
    main()
