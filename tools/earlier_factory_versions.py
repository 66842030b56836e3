#!/usr/bin/env python3
"""Lists every version of every factory file that the releases before the
seed record (".seeded" in the user's folder) could have copied into a user's
data folder, as "sha256<TAB>path" lines in data/.earlier-versions.

A folder seeded by such a release has no record, so the program cannot tell
an old factory file from one the user changed; with this list it can, and
replaces the old factory file instead of keeping it with the new version
beside it. Releases from the seed record on need no list, so it is made once,
from the history up to the last commit without the record.

Usage: python3 tools/earlier_factory_versions.py [LAST_COMMIT]
"""

import hashlib
import subprocess
import sys

LAST_RELEASE_WITHOUT_RECORD = "f78995d"


def git(*args):
    return subprocess.run(["git", *args], check=True, capture_output=True).stdout


def main():
    last = sys.argv[1] if len(sys.argv) > 1 else LAST_RELEASE_WITHOUT_RECORD
    versions = set()
    raw = git("log", "--format=", "--raw", "--no-abbrev", "--no-renames", last, "--", "data/").decode()
    for line in raw.splitlines():
        fields = line.split("\t")
        meta = fields[0].split()
        if len(meta) < 5 or len(fields) < 2:
            continue
        blob, path = meta[3], fields[1]
        if set(blob) == {"0"}:
            continue
        content = git("cat-file", "blob", blob)
        versions.add((hashlib.sha256(content).hexdigest(), path[len("data/"):]))
    with open("data/.earlier-versions", "w", encoding="utf-8", newline="\n") as out:
        for digest, path in sorted(versions, key=lambda v: (v[1], v[0])):
            out.write(digest + "\t" + path + "\n")
    print(len(versions), "versions")


if __name__ == "__main__":
    main()
