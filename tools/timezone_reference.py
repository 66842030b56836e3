#!/usr/bin/env python3
"""Reference table for the time-region oracle test, from Python's zoneinfo.

Every rule file of a time-region folder is named "CC-Name" after a zone that
zone.tab or zone1970.tab gives the country CC (the zone's name without its
area). For each such time region it prints local moments around each
transition of the compiled zone (the TZif file zic made, read here only for
its transition instants) and random moments, each with what zoneinfo says
about that local time:

  REGION STAMP U UTC            the local time exists once
  REGION STAMP G                the local time is skipped
  REGION STAMP O UTC1 UTC2      it occurs twice: first and second reading

Usage: timezone_reference.py ZONEINFO TABLES TIMEREGIONS FIRST_YEAR LAST_YEAR RANDOM_PER_ZONE
  ZONEINFO     folder of compiled zones (zic -d ZONEINFO tzdata.zi); zoneinfo
               reads it too
  TABLES       folder holding zone.tab and zone1970.tab of the same release
  TIMEREGIONS  folder of the rule files to cover
"""

import datetime
import os
import random
import struct
import sys
import zoneinfo

UTC = datetime.timezone.utc


def zones_of_tables(tables):
    """-> {time-region name: zone} from zone.tab and zone1970.tab."""
    zones = {}
    for name in ("zone.tab", "zone1970.tab"):
        with open(os.path.join(tables, name), encoding="utf-8") as f:
            for line in f:
                if line.startswith("#") or not line.strip():
                    continue
                codes, _, zone = line.rstrip("\n").split("\t")[:3]
                for cc in codes.split(","):
                    zones.setdefault(cc + "-" + zone.split("/", 1)[1].replace("/", "-"), zone)
    return zones


def region_zones(tables, folder):
    """-> sorted [(time region, zone)] for every rule file of folder."""
    zones = zones_of_tables(tables)
    names = sorted(f[:-3] for f in os.listdir(folder) if f.endswith(".tr"))
    unknown = [n for n in names if n not in zones]
    if unknown:
        raise SystemExit("time regions without a zone in the tables: " + " ".join(unknown))
    return [(n, zones[n]) for n in names]


def transitions(zoneinfo_folder, zone):
    """Transition instants (seconds since 1970) from the zone's TZif file."""
    with open(os.path.join(zoneinfo_folder, zone), "rb") as f:
        data = f.read()
    def counts(offset):
        return struct.unpack(">6l", data[offset + 20:offset + 44])
    isutc, isstd, leap, timecnt, typecnt, charcnt = counts(0)
    if data[4:5] in (b"2", b"3", b"4"):
        skip = 44 + timecnt * 5 + typecnt * 6 + charcnt + leap * 8 + isstd + isutc
        isutc, isstd, leap, timecnt, typecnt, charcnt = counts(skip)
        return list(struct.unpack(">%dq" % timecnt, data[skip + 44:skip + 44 + timecnt * 8]))
    return list(struct.unpack(">%dl" % timecnt, data[44:44 + timecnt * 4]))


def stamp(dt):
    return "%04d%02d%02d%02d%02d%02d" % (dt.year, dt.month, dt.day, dt.hour, dt.minute, dt.second)


def describe(local, tz):
    first = local.replace(tzinfo=tz, fold=0)
    second = local.replace(tzinfo=tz, fold=1)
    u1, u2 = first.astimezone(UTC), second.astimezone(UTC)
    if u1 == u2:
        return "U " + stamp(u1)
    if u1.astimezone(tz).replace(tzinfo=None) != local:
        return "G"
    return "O %s %s" % (stamp(min(u1, u2)), stamp(max(u1, u2)))


def moments(instants, tz, first_year, last_year, count, rnd):
    result = set()
    for t in instants:
        instant = datetime.datetime(1970, 1, 1, tzinfo=UTC) + datetime.timedelta(seconds=t)
        before = (instant - datetime.timedelta(seconds=1)).astimezone(tz).replace(tzinfo=None)
        after = instant.astimezone(tz).replace(tzinfo=None)
        wall = before + datetime.timedelta(seconds=1)
        for base, deltas in ((wall, (-3600, -1, 0)), (after, (-1, 0, 3600))):
            for delta in deltas:
                result.add(base + datetime.timedelta(seconds=delta))
        result.add(wall + (after - wall) / 2)
    low = datetime.datetime(first_year, 1, 1)
    span = int((datetime.datetime(last_year + 1, 1, 1) - low).total_seconds())
    for _ in range(count):
        result.add(low + datetime.timedelta(seconds=rnd.randrange(span)))
    return sorted(m.replace(microsecond=0) for m in result if first_year <= m.year <= last_year)


def main():
    folder, tables, regions = sys.argv[1:4]
    first_year, last_year, count = int(sys.argv[4]), int(sys.argv[5]), int(sys.argv[6])
    # Only the compiled release is consulted: never the machine's own zones
    # nor a tzdata package on Python's path.
    zoneinfo.reset_tzpath([os.path.abspath(folder)])
    rnd = random.Random(20240601)
    out = []
    for name, zone in region_zones(tables, regions):
        tz = zoneinfo.ZoneInfo.no_cache(zone)
        for m in moments(transitions(folder, zone), tz, first_year, last_year, count, rnd):
            out.append("%s %s %s" % (name, stamp(m), describe(m, tz)))
    sys.stdout.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
