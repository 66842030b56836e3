#!/usr/bin/env python3
"""Writes the factory forecast highlight table Settings/Highlight.dat and its
identical copy Settings/Default/Highlight.dat.

The table has seven technique sets ('t' returns, 'T' transits, 'P', 'W', 'A',
'X', 'Z') of 29 lines, one per highlight line. A line is three leading
characters and thirty mark digits: the points Sun..Pluto, Chiron, the true and
south nodes and the two apogees, the houses (cusps) 1 to 12, then the Part of
Fortune, the Vertex and the anti-Vertex (these last three only count for the
progressions and directions, so the transit sets keep them at '0').

Each life area marks the houses and planets by which the program's fixed rule
table judges natal arcs and sensitive points for that area, with the aspect
filter of that area: so a transit, progression or direction is highlighted by
the same houses and planets that highlight a natal arc.

Mark digits: '0' none, '1' every aspect, '2' sextile, trine and semisextile
only, '3' every aspect but the hard ones, '4' hard ones only, '5' every aspect
but the harmonious ones.

Run from the repository root:  python3 tools/make_highlight.py [data folder]
"""

import os
import sys

from make_settings import write

# Point codes of the fifteen point columns, in column order.
POINT_COLUMNS = [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 11, 12, 18, 19]
# Part of Fortune, Vertex, anti-Vertex.
EXTRA_COLUMNS = [20, 21, 22]

SUN, MOON, MERCURY, VENUS, MARS, JUPITER, SATURN, URANUS, NEPTUNE, PLUTO = range(1, 11)
TRUE_NODE = 11
FORTUNE, VERTEX, ANTI_VERTEX = 20, 21, 22

ANY = "1"         # every aspect
NOT_HARD = "3"    # the area is not told by squares and oppositions
NOT_SOFT = "5"    # all but the harmonious ones: losses, illness, danger

# One entry per line of a set: (what it is, houses, planets, mark, extra
# points). Houses and planets take the mark; a planet given as (code, mark)
# carries its own. The houses and planets follow the rule table of the natal
# arcs and sensitive points for the same area (a planet named there only
# together with the first or tenth house is marked as a planet); the extra
# points add the Part of Fortune to money and the Vertex axis to encounters.
# In a man's chart the Moon and Venus stand for the partner, in a woman's the
# Sun and Mars.
LINES = [
    ("love, a man's chart", [5], [MOON, VENUS], ANY, [VERTEX]),
    ("love, a woman's chart", [5], [SUN, MARS], ANY, [VERTEX]),
    ("marriage, a man's chart", [5, 7], [MOON, VENUS, JUPITER, TRUE_NODE, (URANUS, NOT_SOFT)], ANY,
     [VERTEX, ANTI_VERTEX]),
    ("marriage, a woman's chart", [5, 7], [SUN, MARS], ANY,
     [VERTEX, ANTI_VERTEX]),
    ("children", [5], [MOON, VENUS], ANY, []),
    ("home and family", [4], [], ANY, []),
    ("money", [2], [], ANY, [FORTUNE]),
    ("career", [10], [], ANY, []),
    ("journeys", [3, 9], [], ANY, []),
    ("abroad and higher learning", [9], [], ANY, []),
    ("learning", [3, 9], [], ANY, []),
    ("work and service", [6, 10], [], ANY, []),
    ("partners and contracts", [7], [], ANY, []),
    # The areas of the "other" submenu.
    ("friends and news", [3, 11], [MERCURY, URANUS], NOT_HARD, []),
    ("writing and speech", [3, 5], [MERCURY], NOT_HARD, []),
    ("music", [5], [NEPTUNE], NOT_HARD, []),
    ("fine arts", [5], [VENUS], NOT_HARD, []),
    ("beauty and fashion", [5], [VENUS], NOT_HARD, []),
    ("theatre and film", [5, 9], [NEPTUNE], NOT_HARD, []),
    ("faith and the inner life", [9], [NEPTUNE], ANY, []),
    ("power and standing", [10], [JUPITER, PLUTO], ANY, []),
    ("luck and gain", [], [JUPITER], ANY, []),
    ("law and justice", [], [JUPITER], ANY, []),
    ("sport and competition", [], [MARS], ANY, []),
    ("armed service", [], [MARS], ANY, []),
    # The last four areas of the menu.
    ("pleasure and leisure", [5], [], ANY, []),
    ("illness", [6, 12], [], NOT_SOFT, []),
    ("danger and loss", [8], [MARS, URANUS, PLUTO], NOT_SOFT, []),
    ("hidden enemies and confinement", [12], [], NOT_SOFT, []),
]

SETS = 7
TRANSIT_SETS = 2


def marks_of(entry, transit_set):
    _, houses, planets, mark, extras = entry
    by_point = {}
    for planet in planets:
        code, own = planet if isinstance(planet, tuple) else (planet, mark)
        by_point[code] = own
    digits = [by_point.get(code, "0") for code in POINT_COLUMNS]
    digits += [mark if house in houses else "0" for house in range(1, 13)]
    digits += ["0" if transit_set else (mark if code in extras else "0") for code in EXTRA_COLUMNS]
    return "".join(digits)


def table():
    assert len(LINES) == 29
    lines = []
    for technique_set in range(SETS):
        for entry in LINES:
            # Character 1 is the mark of the points without a column of their
            # own (asteroids, formula points); they are not highlighted.
            lines.append("000" + marks_of(entry, technique_set < TRANSIT_SETS))
    return lines


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "data"
    lines = table()
    for folder in ("Settings", os.path.join("Settings", "Default")):
        write(os.path.join(root, folder, "Highlight.dat"), lines)


if __name__ == "__main__":
    main()
