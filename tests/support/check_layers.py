#!/usr/bin/env python3
"""Fails when a source file includes a header of a higher layer.

The layers, lowest first; folders on one line share a layer and, apart
from records and drawing, may include each other."""

import pathlib
import re
import sys

LAYERS = {
    "foundation": 1, "platform": 1,
    "calculation": 2,
    "records": 3, "drawing": 3,
    "mainwindow": 4,
    "interpretation": 5, "tables": 5, "settings": 5, "forecasts": 5, "horary": 5, "rectification": 5,
    "program": 6,
}
# Same layer, yet independent of each other.
APART = {("records", "drawing"), ("drawing", "records")}
# The program entry creates the main window.
ENTRY = pathlib.PurePosixPath("foundation/main.cpp")

root = pathlib.Path(sys.argv[1])
include = re.compile(r'#include "(\w+)/')
faults = []
for folder in LAYERS:
    for path in sorted((root / folder).rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        relative = path.relative_to(root)
        if relative.as_posix() == ENTRY.as_posix():
            continue
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            match = include.match(line)
            if not match or match.group(1) not in LAYERS:
                continue
            target = match.group(1)
            if LAYERS[target] > LAYERS[folder] or (folder, target) in APART:
                faults.append(f"{relative}:{number}: {line.strip()}")
for fault in faults:
    print(fault)
sys.exit(1 if faults else 0)
