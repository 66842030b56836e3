#!/usr/bin/env python3
"""Builds the shipped time-region tree "data/TRData/" from real sources:

  - the IANA time-zone database as Debian's tzdata package installs it
    (tzdata.zi, zone.tab, iso3166.tab) -> timeregions/*.tr;
  - Debian's iso-codes (iso_3166-1.json and the Russian and Ukrainian
    message catalogues) -> countries.dat and Languages/*/Countries.dat;
  - the npm package country-state-city (regions and cities) with
    @photostructure/tz-lookup (each city's zone) -> cc/regions.dat, cc/rr.dat.

Usage:
  mkdir -p /tmp/trgen && cd /tmp/trgen &&
    npm install country-state-city@3.2.1 @photostructure/tz-lookup@11.7.0
  python3 tools/generate_trdata.py --npm /tmp/trgen/node_modules [--data data]
  python3 tools/generate_trdata.py --time-regions-only --data OTHER_FOLDER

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

ZONEINFO = "/usr/share/zoneinfo"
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

def read_zone_tab():
    """-> [(country code, latitude, longitude, zone)] in file order."""
    entries = []
    with open(os.path.join(ZONEINFO, "zone.tab"), encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            cc, coords, zone = line.rstrip("\n").split("\t")[:3]
            lat, lon = parse_iso6709(coords)
            entries.append((cc, lat, lon, zone))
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


def build_time_regions(out):
    rules, zones, links, version = tzcompile.read_tzdata(os.path.join(ZONEINFO, "tzdata.zi"))
    folder = os.path.join(out, "timeregions")
    names = {}
    for cc, _, _, zone in read_zone_tab():
        name = region_name_of(cc, zone)
        initial, trans = tzcompile.compile_zone(zones[canonical(zone, links)], rules)
        texts = [tzcompile.format_line(line) for line in tzcompile.build_lines(initial, trans)]
        faults = tzcompile.verify(texts, initial, trans)
        if faults:
            raise SystemExit("%s: rule lines disagree with the zone at %s" % (zone, faults[:3]))
        write_lines(os.path.join(folder, name + ".tr"), texts)
        names[(cc, zone)] = name
    return names, links, version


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
    with open(os.path.join(ZONEINFO, "iso3166.tab"), encoding="utf-8") as f:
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


def choose_zone(found, country_zones, lat, lon):
    """The country's own zone for a place: the looked-up one when the country
    has it, else the nearest of the country's zones."""
    zones = [z for z, _, _ in country_zones]
    if found in zones:
        return found
    return min(country_zones, key=lambda z: (z[1] - lat) ** 2 + (z[2] - lon) ** 2)[0]


def build_places(out, npm, zone_names, links):
    assets = os.path.join(npm, "country-state-city", "lib", "assets")
    with open(os.path.join(assets, "state.json"), encoding="utf-8") as f:
        states = json.load(f)
    with open(os.path.join(assets, "city.json"), encoding="utf-8") as f:
        cities = json.load(f)
    country_zones = {}
    for cc, lat, lon, zone in read_zone_tab():
        country_zones.setdefault(cc, []).append((zone, lat, lon))
    state_names = {(s["countryCode"], s["isoCode"]): clean_name(s["name"]) for s in states}
    cities = [c for c in cities if c[1] in country_zones and (c[1], c[2]) in state_names]
    found = lookup_zones(npm, [[float(c[3]), float(c[4])] for c in cities])

    # (country, state, zone) -> city lines
    groups = {}
    for c, z in zip(cities, found):
        lat, lon = float(c[3]), float(c[4])
        zone = choose_zone(canonical(z, links), country_zones[c[1]], lat, lon)
        groups.setdefault((c[1], c[2], zone), []).append(coordinate_code(lat, lon) + clean_name(c[0]))

    zone_cities = add_zone_cities(groups, country_zones)
    for cc in sorted(country_zones):
        keys = sorted(k for k in groups if k[0] == cc)
        if not keys:
            keys = [(cc, None, z) for z, _, _ in country_zones[cc]]
        zones_of_state = {}
        for _, state, zone in keys:
            zones_of_state.setdefault(state, []).append(zone)
        regions = []
        for n, (_, state, zone) in enumerate(keys):
            code = region_code(n + 1)
            city = zone.rsplit("/", 1)[1].replace("_", " ")
            if state is None:
                name = city
                lines = [coordinate_code(*next((la, lo) for z, la, lo in country_zones[cc] if z == zone)) + city]
            else:
                name = state_names[(cc, state)]
                if len(zones_of_state[state]) > 1:
                    name = "%s (%s time)" % (name, city)
                lines = groups[(cc, state, zone)]
            regions.append(code + name + "@" + zone_names[(cc, zone)])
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
        for zone, lat, lon in country_zones[cc]:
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
                        help="write only TRData/timeregions (needs no npm packages)")
    args = parser.parse_args()
    data_root = os.path.abspath(args.data)
    out = os.path.join(data_root, "TRData")
    if args.time_regions_only:
        build_time_regions(out)
        return
    if not args.npm:
        parser.error("--npm is required")
    for entry in os.listdir(out) if os.path.isdir(out) else []:
        if not entry.startswith("."):
            path = os.path.join(out, entry)
            shutil.rmtree(path) if os.path.isdir(path) else os.remove(path)
    zone_names, links, version = build_time_regions(out)
    codes = sorted({cc for cc, _ in zone_names})
    write_countries(out, data_root, codes, country_names())
    build_places(out, args.npm, zone_names, links)
    write_lines(os.path.join(out, ".Custom", "Countries.dat"), [])
    write_lines(os.path.join(data_root, "Settings", "CurrentLocation.dat"), [current_location(out)])
    print("tzdata %s: %d time regions, %d countries" % (version, len(zone_names), len(codes)))


if __name__ == "__main__":
    main()
