#!/usr/bin/env python3
"""Builds the shipped time-region tree "data/TRData/" from real sources:

  - the IANA time-zone database, pinned beside this script in tzdata/
    (tzdata.zi, zone.tab, zone1970.tab, iso3166.tab and RELEASE, the
    release and its date) -> timeregions/*.tr and UpdateList.dat;
  - Debian's iso-codes (iso_3166-1.json and the Russian and Ukrainian
    message catalogues) -> countries.dat and Languages/*/Countries.dat;
  - the npm package country-state-city (regions and cities) with
    @photostructure/tz-lookup (each city's zone) -> cc/regions.dat, cc/rr.dat.

Usage:
  mkdir -p /tmp/trgen && cd /tmp/trgen &&
    npm install country-state-city@3.2.1 @photostructure/tz-lookup@11.7.0
  python3 tools/generate_trdata.py --npm /tmp/trgen/node_modules [--data data]
  python3 tools/generate_trdata.py --time-regions-only --data OTHER_FOLDER

To move to a newer tzdata release, copy its tzdata.zi, zone.tab, zone1970.tab
and iso3166.tab into tools/tzdata/, write the release and its date into
tools/tzdata/RELEASE and run the generator again.

The output depends only on the inputs: running it again on the same sources
gives byte-identical files.
"""

import argparse
import gettext
import json
import os
import shutil
import subprocess
import sys
import unicodedata

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tzcompile  # noqa: E402

TZDATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "tzdata")
ISO_JSON = "/usr/share/iso-codes/json/iso_3166-1.json"
LOCALE = "/usr/share/locale"
NAME_WIDTH = 67
LANGUAGES = {"Russian": "ru", "Ukrainian": "uk"}
# Entries renamed in iso-codes whose translations still carry the old name,
# and the one name left untranslated in this iso-codes release.
FORMER_NAMES = {"TR": "Turkey"}
MISSING_TRANSLATIONS = {("TR", "Russian"): "Турция"}
CODE_DIGITS = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"


def write_lines(path, lines):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write("".join(line + "\r\n" for line in lines).encode("utf-8"))


def sort_key(text):
    return unicodedata.normalize("NFC", text).casefold()


def keyed_sorted(lines, key_length):
    """Keyed name lines in the order the program keeps them: by display text
    cut or padded to the name width, letter case ignored, then by key."""
    return sorted(lines, key=lambda l: (sort_key(l[key_length:][:NAME_WIDTH].ljust(NAME_WIDTH)), l[:key_length]))


# ---------------------------------------------------------------------------
# Time regions

def read_tab(name):
    """-> [(codes, latitude, longitude, zone)] of zone.tab or zone1970.tab,
    in file order; codes is the list of country codes of the line."""
    entries = []
    with open(os.path.join(TZDATA, name), encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            codes, coords, zone = line.rstrip("\n").split("\t")[:3]
            lat, lon = parse_iso6709(coords)
            entries.append((codes.split(","), lat, lon, zone))
    return entries


def parse_iso6709(text):
    split = max(text.rfind("+"), text.rfind("-"))
    return iso_degrees(text[:split], 2), iso_degrees(text[split:], 3)


def iso_degrees(text, width):
    sign = -1 if text[0] == "-" else 1
    digits = text[1:]
    value = int(digits[:width]) + int(digits[width:width + 2]) / 60
    if len(digits) > width + 2:
        value += int(digits[width + 2:width + 4]) / 3600
    return sign * value


def region_name_of(cc, zone):
    return cc + "-" + zone.split("/", 1)[1].replace("/", "-")


EPOCH_1970 = tzcompile.local_seconds(1970, 1, 1, 0)


class CompiledZones:
    """Each zone of the source compiled once, on demand."""

    def __init__(self, zones, rules, links):
        self.zones, self.rules, self.links, self.done = zones, rules, links, {}

    def __call__(self, zone):
        zone = canonical(zone, self.links)
        if zone not in self.done:
            self.done[zone] = tzcompile.compile_zone(self.zones[zone], self.rules)
        return self.done[zone]

    def since_1970(self, zone):
        """The offsets in force at the start of 1970 and every change after."""
        initial, trans = self(zone)
        before = [t[1:] for t in trans if t[0] <= EPOCH_1970]
        return (before[-1] if before else initial), [t for t in trans if t[0] > EPOCH_1970]


def country_zone_table(compiled):
    """-> {country: [(zone, latitude, longitude, own)]}. A country's own zones
    are those zone.tab gives it (with each place's history before 1970 too);
    a zone that zone1970.tab shares with the country is added when none of
    the country's own zones keeps its history since 1970, so that a country
    spanning several clocks since 1970 (north and south Vietnam) is split as
    the database splits it."""
    table = {}
    for codes, lat, lon, zone in read_tab("zone.tab"):
        table.setdefault(codes[0], []).append((zone, lat, lon, True))
    for codes, lat, lon, zone in read_tab("zone1970.tab"):
        history = compiled.since_1970(zone)
        for cc in codes:
            own = table.get(cc, [])
            if own and all(compiled.since_1970(z) != history for z, _, _, _ in own):
                own.append((zone, lat, lon, False))
    return table


def time_region_names(table):
    """-> {(country, zone): time-region name}."""
    return {(cc, zone): region_name_of(cc, zone) for cc in table for zone, _, _, _ in table[cc]}


def named_time_regions(tree):
    """The time regions that the regions.dat files of a TRData tree name."""
    used = set()
    for entry in sorted(os.listdir(tree)) if os.path.isdir(tree) else []:
        path = os.path.join(tree, entry, "regions.dat")
        if len(entry) == 2 and os.path.isfile(path):
            with open(path, encoding="utf-8-sig") as f:
                used.update(line.split("@", 1)[1].strip() for line in f if "@" in line)
    return used


def build_time_regions(out, compiled, table, used):
    """Writes the rule file of every zone a country has of its own and of every
    shared zone that a region uses (a shared zone no place of the country lies
    in would be a time region nobody can choose)."""
    folder = os.path.join(out, "timeregions")
    written = 0
    for cc in sorted(table):
        for zone, _, _, own in table[cc]:
            name = region_name_of(cc, zone)
            if not own and name not in used:
                continue
            initial, trans = compiled(zone)
            texts = [tzcompile.format_line(line) for line in tzcompile.build_lines(initial, trans)]
            faults = tzcompile.verify(texts, initial, trans)
            if faults:
                raise SystemExit("%s: rule lines disagree with the zone at %s" % (zone, faults[:3]))
            write_lines(os.path.join(folder, name + ".tr"), texts)
            written += 1
    return written


def read_release():
    """-> (release, date as a timestamp) of the pinned source."""
    with open(os.path.join(TZDATA, "RELEASE"), encoding="utf-8") as f:
        release, date = f.read().split()[:2]
    return release, date.replace("-", "") + "000000"


def write_update_list(out, version):
    """The date of the data for the program: the pinned release and the day
    it was published."""
    release, date = read_release()
    if release != version:
        raise SystemExit("tzdata/RELEASE names %s but tzdata.zi is %s" % (release, version))
    write_lines(os.path.join(out, "UpdateList.dat"), ["Release=tzdata " + release, "Date=" + date])


# ---------------------------------------------------------------------------
# Countries

def country_names():
    """-> {code: {"English": name, "Russian": name, "Ukrainian": name}}."""
    with open(ISO_JSON, encoding="utf-8") as f:
        entries = json.load(f)["3166-1"]
    catalogues = {lang: gettext.translation("iso_3166-1", LOCALE, languages=[code])
                  for lang, code in LANGUAGES.items()}
    names = {}
    for e in entries:
        english = e.get("common_name", e["name"])
        row = {"English": english}
        for lang, cat in catalogues.items():
            translated = cat.gettext(english)
            if translated == english and "common_name" in e:
                translated = cat.gettext(e["name"])
            if translated == english and e["alpha_2"] in FORMER_NAMES:
                translated = cat.gettext(FORMER_NAMES[e["alpha_2"]])
            if translated in (english, FORMER_NAMES.get(e["alpha_2"])):
                translated = MISSING_TRANSLATIONS.get((e["alpha_2"], lang), translated)
            row[lang] = translated
        names[e["alpha_2"]] = row
    return names


def read_iso3166_tab():
    """-> {code: name} of the countries the time-zone database knows."""
    names = {}
    with open(os.path.join(TZDATA, "iso3166.tab"), encoding="utf-8") as f:
        for line in f:
            if not line.startswith("#") and line.strip():
                code, name = line.rstrip("\n").split("\t")[:2]
                names[code] = name
    return names


def write_countries(out, data_root, codes, names):
    """Countries of the time-zone database, named by iso-codes (the
    database's own English name where iso-codes has none)."""
    tz_names = read_iso3166_tab()
    lines = {lang: [] for lang in ["English"] + list(LANGUAGES)}
    for cc in codes:
        if cc not in tz_names:
            raise SystemExit("zone.tab names a country that iso3166.tab lacks: " + cc)
        for lang in lines:
            lines[lang].append(cc.lower() + names.get(cc, {}).get(lang, tz_names[cc]))
    write_lines(os.path.join(out, "countries.dat"), keyed_sorted(lines["English"], 2))
    for lang in LANGUAGES:
        write_lines(os.path.join(data_root, "Languages", lang, "Countries.dat"),
                    keyed_sorted(lines[lang], 2))


# ---------------------------------------------------------------------------
# Regions and cities

def lookup_zones(npm, points):
    """Zone of each (latitude, longitude) by tz-lookup, in one node run."""
    script = ("const tz=require(process.argv[1]);let s='';process.stdin.on('data',d=>s+=d);"
              "process.stdin.on('end',()=>{const out=JSON.parse(s).map(p=>tz(p[0],p[1]));"
              "process.stdout.write(JSON.stringify(out));});")
    result = subprocess.run(["node", "-e", script, os.path.join(npm, "@photostructure/tz-lookup")],
                            input=json.dumps(points).encode(), capture_output=True, check=True)
    return json.loads(result.stdout)


def canonical(zone, links):
    seen = 0
    while zone in links and seen < 10:
        zone, seen = links[zone], seen + 1
    return zone


def coordinate_code(lat, lon):
    def part(value, width, pos, neg):
        minutes = round(abs(value) * 60)
        return "%0*d%s%02d" % (width, minutes // 60, neg if value < 0 else pos, minutes % 60)
    return part(lat, 2, "N", "S") + part(lon, 3, "E", "W")


def clean_name(text):
    text = unicodedata.normalize("NFC", " ".join(text.split()))
    return text[:NAME_WIDTH]


def region_code(n):
    return CODE_DIGITS[n // 36] + CODE_DIGITS[n % 36]


def code_number(code):
    return CODE_DIGITS.index(code[0]) * 36 + CODE_DIGITS.index(code[1])


def base_name(name):
    """A region's name without the "(City time)" of a split region."""
    return name[:name.rfind(" (")] if name.endswith(" time)") and " (" in name else name


def previous_region_codes(out):
    """-> {country: [(code, name, time region)]} of the tree about to be
    replaced. Saved charts keep a place by its region code, so a code once
    shipped must go on naming the same region."""
    previous = {}
    for entry in sorted(os.listdir(out)) if os.path.isdir(out) else []:
        path = os.path.join(out, entry, "regions.dat")
        if len(entry) == 2 and os.path.isfile(path):
            with open(path, encoding="utf-8-sig") as f:
                for line in f:
                    name, _, region = line.rstrip("\r\n")[2:].partition("@")
                    previous.setdefault(entry.upper(), []).append((line[:2], name, region))
    return previous


def assign_region_codes(regions, previous):
    """regions: [(name, time region, number of cities)] in the order of the
    source -> their codes. A region keeps its previous code; a region that
    has been split or moved to another zone takes over the code its state had
    (the part with most cities first); any other region gets a code after
    every code used before."""
    exact = {}
    for code, name, region in sorted(previous):
        exact.setdefault((name, region), []).append(code)
    codes = [(exact.get((name, region)) or [None]).pop(0) for name, region, _ in regions]
    free = {}
    taken = set(codes)
    for code, name, _ in previous:
        if code not in taken:
            free.setdefault(base_name(name), []).append(code)
    for i in sorted(range(len(regions)), key=lambda i: -regions[i][2]):
        candidates = free.get(base_name(regions[i][0]), [])
        if codes[i] is None and candidates:
            codes[i] = candidates.pop(0)
    following = max([code_number(code) for code, _, _ in previous] + [0])
    for i in range(len(regions)):
        if codes[i] is None:
            following += 1
            codes[i] = region_code(following)
    return codes


def zone_of_country(found, country_zones, links):
    """The country's zone that the looked-up one is, or None."""
    for zone, _, _, _ in country_zones:
        if canonical(zone, links) == found:
            return zone
    return None


def nearest_zone(lat, lon, country_zones):
    """The country's zone whose place (in zone.tab or zone1970.tab) lies
    nearest, for a place that the lookup puts outside the country's zones."""
    return min(country_zones, key=lambda z: (z[1] - lat) ** 2 + (z[2] - lon) ** 2)[0]


def build_places(out, npm, zone_names, links, country_zones, previous):
    assets = os.path.join(npm, "country-state-city", "lib", "assets")
    with open(os.path.join(assets, "state.json"), encoding="utf-8") as f:
        states = json.load(f)
    with open(os.path.join(assets, "city.json"), encoding="utf-8") as f:
        cities = json.load(f)
    state_names = {(s["countryCode"], s["isoCode"]): clean_name(s["name"]) for s in states}
    cities = [c for c in cities if c[1] in country_zones and (c[1], c[2]) in state_names]
    found = lookup_zones(npm, [[float(c[3]), float(c[4])] for c in cities])

    # (country, state, zone) -> city lines
    zones = [zone_of_country(canonical(z, links), country_zones[c[1]], links) for c, z in zip(cities, found)]
    groups = {}
    for c, zone in zip(cities, zones):
        lat, lon = float(c[3]), float(c[4])
        if zone is None:
            zone = nearest_zone(lat, lon, country_zones[c[1]])
        groups.setdefault((c[1], c[2], zone), []).append(coordinate_code(lat, lon) + clean_name(c[0]))
    print("%d of %d cities lie outside their country's zones by the lookup"
          % (zones.count(None), len(cities)))
    zone_cities = add_zone_cities(groups, country_zones)
    for cc in sorted(country_zones):
        keys = sorted(k for k in groups if k[0] == cc)
        if not keys:
            keys = [(cc, None, z) for z, _, _, own in country_zones[cc] if own]
        zones_of_state = {}
        for _, state, zone in keys:
            zones_of_state.setdefault(state, []).append(zone)
        named = []
        for _, state, zone in keys:
            city = zone.rsplit("/", 1)[1].replace("_", " ")
            if state is None:
                name = city
                lines = [coordinate_code(*next((la, lo) for z, la, lo, _ in country_zones[cc] if z == zone)) + city]
            else:
                name = state_names[(cc, state)]
                if len(zones_of_state[state]) > 1:
                    name = "%s (%s time)" % (name, city)
                lines = groups[(cc, state, zone)]
            named.append((name, zone_names[(cc, zone)], lines))
        codes = assign_region_codes([(n, r, len(l)) for n, r, l in named], previous.get(cc, []))
        regions = []
        for code, (name, region, lines) in zip(codes, named):
            regions.append(code + name + "@" + region)
            unique = {}
            for line in sorted(keyed_sorted(lines, 11), key=lambda l: plain(l[11:]) not in zone_cities):
                unique.setdefault(line[:11], line)
            write_lines(os.path.join(out, cc.lower(), code + ".dat"), keyed_sorted(unique.values(), 11))
        write_lines(os.path.join(out, cc.lower(), "regions.dat"), keyed_sorted(regions, 2))
    return state_names


def plain(text):
    return "".join(c for c in unicodedata.normalize("NFD", text) if not unicodedata.combining(c)).casefold()


def add_zone_cities(groups, country_zones):
    """Every zone's own city (the place that names it in zone.tab) is listed,
    in the region of the nearest listed city of the same country and zone,
    when the city list lacks it. Returns the names of these cities: they take
    the place of another city at the same coordinates."""
    added = set()
    for cc in sorted(country_zones):
        for zone, lat, lon, own in country_zones[cc]:
            if not own:
                continue
            city = zone.rsplit("/", 1)[1].replace("_", " ")
            keys = [k for k in groups if k[0] == cc and k[2] == zone]
            added.add(plain(city))
            if not keys or any(plain(l[11:]) == plain(city) for k in keys for l in groups[k]):
                continue
            def distance(key):
                return min(((float(la) - lat) ** 2 + (float(lo) - lon) ** 2)
                           for la, lo in (decode(l[:11]) for l in groups[key]))
            line = coordinate_code(lat, lon) + city
            groups[min(sorted(keys), key=distance)].append(line)
    return added


def decode(code):
    lat = (int(code[0:2]) + int(code[3:5]) / 60) * (-1 if code[2] == "S" else 1)
    lon = (int(code[5:8]) + int(code[9:11]) / 60) * (-1 if code[8] == "W" else 1)
    return lat, lon


def current_location(out):
    """The factory location: Greenwich, in the English region of Britain."""
    with open(os.path.join(out, "gb", "regions.dat"), encoding="utf-8") as f:
        for line in f:
            if line[2:].startswith("England@"):
                return "51N29000E00gb" + line[:2] + "Greenwich"
    raise SystemExit("no region England in gb/regions.dat")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--npm", help="node_modules folder with the place packages")
    parser.add_argument("--data", default=os.path.join(os.path.dirname(__file__), "..", "data"))
    parser.add_argument("--time-regions-only", action="store_true",
                        help="write only TRData/timeregions and UpdateList.dat (needs no npm packages)")
    parser.add_argument("--regions-of", default=os.path.join(os.path.dirname(__file__), "..", "data", "TRData"),
                        help="with --time-regions-only: the TRData tree whose regions decide which "
                             "shared zones get a rule file")
    args = parser.parse_args()
    data_root = os.path.abspath(args.data)
    out = os.path.join(data_root, "TRData")
    rules, zones, links, version = tzcompile.read_tzdata(os.path.join(TZDATA, "tzdata.zi"))
    compiled = CompiledZones(zones, rules, links)
    table = country_zone_table(compiled)
    if args.time_regions_only:
        build_time_regions(out, compiled, table, named_time_regions(os.path.abspath(args.regions_of)))
        write_update_list(out, version)
        return
    if not args.npm:
        parser.error("--npm is required")
    previous = previous_region_codes(out)
    for entry in os.listdir(out) if os.path.isdir(out) else []:
        if not entry.startswith("."):
            path = os.path.join(out, entry)
            shutil.rmtree(path) if os.path.isdir(path) else os.remove(path)
    zone_names = time_region_names(table)
    codes = sorted(table)
    write_countries(out, data_root, codes, country_names())
    build_places(out, args.npm, zone_names, links, table, previous)
    regions = build_time_regions(out, compiled, table, named_time_regions(out))
    write_update_list(out, version)
    write_lines(os.path.join(out, ".Custom", "Countries.dat"), [])
    write_lines(os.path.join(data_root, "Settings", "CurrentLocation.dat"), [current_location(out)])
    print("tzdata %s: %d time regions, %d countries" % (version, regions, len(codes)))


if __name__ == "__main__":
    main()
