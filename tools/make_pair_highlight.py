#!/usr/bin/env python3
"""Writes the factory aspect-pair highlight sets of the synastry grid.

Each relationship type names the pairs of points, one of each partner, whose
aspects an astrologer weighs for that bond; every other aspect of the double
chart's grid is dimmed. The tables below are the readable source; the files
are 28 lines of 30 characters, '+' where row point and column point form a
marked pair, written to data/Settings/Highlight/ and its Default/ copy.

Set L (a man and a woman) is a full matrix: rows are the man's points,
columns the woman's. "A-B" marks both directions; "A>B" marks only the man's
A with the woman's B. The other sets are symmetric: a pair lands in the upper
triangle whatever its order.

Run from the source tree: python3 tools/make_pair_highlight.py
"""

from pathlib import Path

# Grid rows and columns 1..28, in the order of the grid.
GRID = [
    "Sun", "Moon", "Mercury", "Venus", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune", "Pluto",
    "Chiron", "Node", "SouthNode", "Lilith", "MeanLilith", "Fortune",
    "Asc", "H2", "H3", "IC", "H5", "H6", "Dsc", "H8", "H9", "MC", "H11", "H12",
]

# Love: the lights and the planets of attraction, the angles of partnership,
# the fifth house of romance, the binding contacts of Saturn and the nodes.
LOVE = """
Sun-Moon Sun-Venus Sun-Mars Moon-Venus Moon-Mars Venus-Mars
Sun-Sun Moon-Moon Venus-Venus Mars-Mars Mercury-Mercury Mercury-Moon Mercury-Venus
Sun-Asc Moon-Asc Venus-Asc Mars-Asc Asc-Asc Asc-Dsc
Sun-Dsc Moon-Dsc Venus-Dsc Mars-Dsc
Venus-H5 Mars-H5 Sun-H5 Moon-H5
Venus-Jupiter Moon-Jupiter Sun-Jupiter
Sun-Saturn Moon-Saturn Venus-Saturn
Venus-Pluto Mars-Pluto Venus-Uranus Venus-Neptune Moon-Neptune
Node-Sun Node-Moon Node-Venus Node-Asc
Venus-Lilith Mars-Lilith
Sun-MC Moon-IC
"""

# Parent and child: the lights, the Moon with the home (the fourth cusp),
# Saturn as authority and duty, Jupiter as care and guidance.
PARENT_CHILD = """
Sun-Moon Moon-Moon Sun-Sun Moon-IC Sun-IC IC-IC Moon-MC Sun-MC MC-IC
Saturn-Sun Saturn-Moon Saturn-Mercury Saturn-Venus Saturn-Mars Saturn-Saturn Saturn-Asc Saturn-MC Saturn-IC
Jupiter-Sun Jupiter-Moon Jupiter-Mercury Jupiter-Asc
Moon-Venus Moon-Mercury Mercury-Mercury Moon-Mars Sun-Mars
Moon-Asc Sun-Asc Asc-Asc
Pluto-Sun Pluto-Moon
Node-Moon Node-Sun
Moon-H5 Sun-H5 Saturn-H5
"""

# Relatives: the Moon and the fourth cusp of the family, Mercury and the
# third cusp of brothers and sisters, the lights, Saturn's family duties.
RELATIVES = """
Moon-Moon Sun-Moon Sun-Sun Moon-IC Sun-IC IC-IC
Mercury-Mercury Mercury-Moon Mercury-Sun Mercury-H3 Moon-H3 Sun-H3 H3-H3
Saturn-Sun Saturn-Moon Saturn-Saturn Saturn-IC
Jupiter-Sun Jupiter-Moon Jupiter-Jupiter
Venus-Moon Venus-Sun Mars-Moon Mars-Sun
Asc-Asc Moon-Asc Sun-Asc
Node-Moon Node-Sun Node-Node
"""

# Friendship: Mercury of talk, Venus of liking, Jupiter of goodwill, the
# lights, and the eleventh cusp of friends.
FRIENDSHIP = """
Mercury-Mercury Mercury-Sun Mercury-Moon Mercury-Venus Mercury-Jupiter
Venus-Venus Venus-Sun Venus-Moon Venus-Jupiter
Jupiter-Jupiter Jupiter-Sun Jupiter-Moon
Sun-Moon Sun-Sun Moon-Moon
Sun-H11 Moon-H11 Mercury-H11 Venus-H11 Jupiter-H11 H11-H11 H11-Asc
Asc-Asc Sun-Asc Moon-Asc Venus-Asc Jupiter-Asc Mercury-Asc
Mercury-H3 Uranus-Sun Uranus-Mercury Saturn-Sun Mars-Jupiter
"""

# Business: Saturn of structure and reliability, Jupiter of gain, Mercury of
# contracts, the Midheaven and tenth cusp of career, the second of money,
# the eighth of shared funds and the sixth of work.
BUSINESS = """
Saturn-Sun Saturn-Moon Saturn-Mercury Saturn-Jupiter Saturn-Saturn Saturn-MC Saturn-H2 Saturn-Asc
Jupiter-Sun Jupiter-Mercury Jupiter-Jupiter Jupiter-MC Jupiter-H2 Jupiter-H8 Jupiter-Asc
Mercury-Mercury Mercury-Sun Mercury-MC Mercury-H2 Mercury-H6
Sun-Sun Sun-MC Sun-H2 Sun-Asc MC-MC MC-Asc MC-H2 H2-H2 H2-H8 Asc-Asc
Venus-Jupiter Venus-H2 Mars-Saturn Mars-Jupiter Mars-MC Mars-H6
Fortune-Jupiter Fortune-H2 Fortune-Venus Pluto-H8
"""

SETS = {
    "L": LOVE,
    "M": LOVE,
    "F": LOVE,
    "C": PARENT_CHILD,
    "R": RELATIVES,
    "I": FRIENDSHIP,
    "B": BUSINESS,
}

LINE_WIDTH = 30


def grid_index(name):
    if name not in GRID:
        raise SystemExit(f"unknown point {name!r}")
    return GRID.index(name)


def cells_of(table, full_matrix):
    """The marked (row, column) cells, 0-based, of a table."""
    cells = set()
    for pair in table.split():
        one_way = ">" in pair
        a, b = (grid_index(p) for p in pair.replace(">", "-").split("-"))
        if full_matrix:
            cells.add((a, b))
            if not one_way:
                cells.add((b, a))
        else:
            cells.add((min(a, b), max(a, b)))
    return cells


def set_text(cells):
    lines = []
    for row in range(len(GRID)):
        line = "".join("+" if (row, column) in cells else " " for column in range(len(GRID)))
        lines.append(line.ljust(LINE_WIDTH) + "\r\n")
    return "".join(lines)


def main():
    root = Path(__file__).resolve().parent.parent / "data" / "Settings" / "Highlight"
    for folder in (root, root / "Default"):
        folder.mkdir(parents=True, exist_ok=True)
        for letter, table in SETS.items():
            text = set_text(cells_of(table, letter == "L"))
            (folder / f"{letter}.dat").write_bytes(text.encode("ascii"))


if __name__ == "__main__":
    main()
