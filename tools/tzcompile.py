"""Compiles the IANA time-zone source (the single-file form "tzdata.zi") into
lists of transitions, following the rules zic applies, and writes each zone as
a time-region rule file: dated lines holding a standard offset and at most one
yearly daylight-saving period.

Used by generate_trdata.py; the rule files it makes are checked against
Python's zoneinfo by the time-region oracle test (timezone_reference.py).
"""

import datetime

MONTHS = ["January", "February", "March", "April", "May", "June", "July",
          "August", "September", "October", "November", "December"]
WEEKDAYS = ["Monday", "Tuesday", "Wednesday", "Thursday", "Friday",
            "Saturday", "Sunday"]

# Transitions are generated up to this year; the last line of a rule file
# carries the rule on beyond it.
LAST_YEAR = 2100
DAY = 86400


def lookup(word, names):
    hits = [i for i, n in enumerate(names) if n.lower().startswith(word.lower())]
    if len(hits) != 1:
        raise ValueError("ambiguous or unknown name " + word)
    return hits[0]


def parse_hms(text):
    """'2', '-1', '2:30', '1:12:12', '-' -> seconds."""
    if text == "-":
        return 0
    sign = -1 if text.startswith("-") else 1
    parts = [int(p) for p in text.lstrip("-").split(":")]
    while len(parts) < 3:
        parts.append(0)
    return sign * (parts[0] * 3600 + parts[1] * 60 + parts[2])


def parse_at(text):
    """An AT field -> (seconds, kind) with kind 'w', 's' or 'u'."""
    kind = "w"
    if text and text[-1] in "wsugz":
        kind = {"w": "w", "s": "s", "u": "u", "g": "u", "z": "u"}[text[-1]]
        text = text[:-1]
    return parse_hms(text), kind


def days_from_civil(y, m, d):
    return datetime.date(y, m, 1).toordinal() + d - 1


def resolve_day(spec, year, month):
    """Day of month (may lie outside the month) for an ON field."""
    first = days_from_civil(year, month, 1)
    if spec.startswith("last"):
        wd = lookup(spec[4:], WEEKDAYS)
        nxt = days_from_civil(year + (month == 12), month % 12 + 1, 1)
        last = nxt - 1
        back = (datetime.date.fromordinal(last).weekday() - wd) % 7
        return last - back - first + 1
    for op in (">=", "<="):
        if op in spec:
            name, num = spec.split(op)
            wd = lookup(name, WEEKDAYS)
            ordinal = first + int(num) - 1
            cur = datetime.date.fromordinal(ordinal).weekday()
            if op == ">=":
                ordinal += (wd - cur) % 7
            else:
                ordinal -= (cur - wd) % 7
            return ordinal - first + 1
    return int(spec)


def local_seconds(year, month, day, secs):
    """Seconds since 0001-01-01 00:00 of a (possibly overflowing) local date."""
    return (days_from_civil(year, month, 1) + day - 2) * DAY + secs


class Rule:
    def __init__(self, fields):
        self.lo = int(fields[0])
        to = fields[1]
        self.hi = self.lo if to.startswith("o") else (10 ** 6 if to.startswith("ma") else int(to))
        self.month = lookup(fields[3], MONTHS) + 1
        self.on = fields[4]
        self.at, self.at_kind = parse_at(fields[5])
        self.save = parse_hms(fields[6])

    def local_time(self, year):
        return local_seconds(year, self.month, resolve_day(self.on, year, self.month), self.at)


class ZoneLine:
    def __init__(self, fields):
        self.stdoff = parse_hms(fields[0])
        self.rules = fields[1]
        self.until = None
        if len(fields) > 3:
            u = fields[3:]
            year = int(u[0])
            month = lookup(u[1], MONTHS) + 1 if len(u) > 1 else 1
            day = resolve_day(u[2], year, month) if len(u) > 2 else 1
            at, kind = parse_at(u[3]) if len(u) > 3 else (0, "w")
            self.until = (local_seconds(year, month, day, at), kind, year)


def read_tzdata(path):
    """-> (rules by name, zone lines by name, links name -> target, version)."""
    rules, zones, links, version = {}, {}, {}, ""
    current = None
    with open(path, encoding="utf-8") as f:
        for raw in f:
            if raw.startswith("# version"):
                version = raw.split()[2]
            line = raw.split("#", 1)[0].split()
            if not line:
                continue
            if line[0] == "R":
                rules.setdefault(line[1], []).append(Rule(line[2:]))
                current = None
            elif line[0] == "Z":
                current = line[1]
                zones[current] = [ZoneLine(line[2:])]
            elif line[0] == "L":
                links[line[2]] = line[1]
                current = None
            elif current is not None:
                zones[current].append(ZoneLine(line))
    return rules, zones, links, version


def fixed_save(text):
    return 0 if text == "-" else parse_hms(text)


def compile_zone(lines, rules):
    """-> (initial (std, save), [(ut, std, save)]) in seconds since year 1,
    with negative savings moved into the standard offset.

    Mirrors zic's outzone: the save in force carries over from one zone line
    to the next, rule times are read in the clock their suffix names, and a
    zone line starts with the offset of the latest rule before its start."""
    trans = []
    initial = None
    save = 0
    start = None
    shifts = negative_save_shift(lines, rules)
    for index, zl in enumerate(lines):
        std = zl.stdoff
        shift = shifts[index]
        use_until = zl.until is not None
        if zl.rules == "-" or zl.rules[0].isdigit() or zl.rules[0] == "-":
            save = fixed_save(zl.rules)
            if start is None:
                initial = (std + shift, save - shift)
            else:
                trans.append((start, std + shift, save - shift))
        else:
            rset = rules[zl.rules]
            save = 0
            start_state = (std + shift, -shift)
            use_start = start is not None
            done = False
            hi_year = zl.until[2] if use_until else LAST_YEAR
            for year in range(1, hi_year + 1):
                todo = [r for r in rset if r.lo <= year <= r.hi]
                if not todo:
                    continue
                while todo and not done:
                    best, best_time = None, None
                    for r in todo:
                        off = (0 if r.at_kind == "u" else std) + (save if r.at_kind == "w" else 0)
                        t = r.local_time(year) - off
                        if best is None or t < best_time:
                            best, best_time = r, t
                    todo.remove(best)
                    if use_until and best_time >= until_ut(zl, std, save):
                        done = True
                        break
                    save = best.save
                    if use_start and best_time > start and best.at_kind != "u":
                        # A rule change falling on the zone line's own start,
                        # read on the clock of the line before, is in force
                        # from the start (zic's rule).
                        prev_off = (prev_std if best.at_kind != "u" else 0) + (prev_save if best.at_kind == "w" else 0)
                        if best.local_time(year) - prev_off <= start:
                            best_time = start
                    if use_start and best_time == start:
                        use_start = False
                    if use_start:
                        if best_time < start:
                            start_state = (std + shift, save - shift)
                            continue
                    if start is None and initial is None:
                        initial = (std + shift, -shift)
                    trans.append((best_time, std + shift, save - shift))
                if done:
                    break
            if use_start:
                trans.append((start,) + start_state)
                trans.sort(key=lambda x: x[0])
            if initial is None:
                initial = (std + shift, -shift)
        if use_until:
            start = until_ut(zl, std, save)
            prev_std, prev_save = std, save
    return initial, merge_transitions(initial, trans)


def until_ut(zl, std, save):
    t, kind, _ = zl.until
    if kind == "u":
        return t
    return t - std - (save if kind == "w" else 0)


def merge_transitions(initial, trans):
    """Drops transitions that change nothing; a later transition at the same
    instant replaces an earlier one."""
    out = []
    for t in trans:
        if out and out[-1][0] == t[0]:
            out.pop()
        prev = out[-1][1:] if out else initial
        if t[1:] != prev:
            out.append(t)
    return out


def negative_save_shift(lines, rules):
    """Per zone line, the amount to move from the daylight-saving part into
    the standard offset so that no saving is negative."""
    shifts = []
    for zl in lines:
        if zl.rules in rules:
            low = min(r.save for r in rules[zl.rules])
        else:
            low = fixed_save(zl.rules) if not zl.rules[0].isalpha() else 0
        shifts.append(min(0, low))
    return shifts


# ---------------------------------------------------------------------------
# Rule files. A line applies from its local date on; its daylight-saving part
# is one period per year, given by start and end keys (month, day, time) in
# the clock in force just before each change. Local moments are counted in
# seconds since 0001-01-01 00:00 of the local clock.

# Keys that lie before or after every moment of a year.
YEAR_START = ("01", "01", "000000")
YEAR_END = ("31", "12", "240000")


def to_datetime(seconds):
    return datetime.datetime(1, 1, 1) + datetime.timedelta(seconds=seconds)


def year_start(year):
    return local_seconds(year, 1, 1, 0)


def local_events(initial, trans):
    """-> [(wall time before the change, std, dst)] in local seconds."""
    events = []
    prev = initial
    for ut, std, dst in trans:
        events.append((ut + prev[0] + prev[1], std, dst))
        prev = (std, dst)
    return events


def day_parts(dt):
    """Every day-part spelling that names dt's day in its own year."""
    wd = dt.weekday() + 1
    n = (dt.day - 1) // 7 + 1
    dim = (datetime.date(dt.year + (dt.month == 12), dt.month % 12 + 1, 1) - datetime.timedelta(days=1)).day
    parts = ["%02d" % dt.day, "%d%d" % (n + 3, wd)]
    if dt.day + 7 > dim:
        parts.insert(0, "L%d" % wd)
    return parts


def boundary(seconds):
    """A change at a local moment -> (month, day parts, hhmmss)."""
    dt = to_datetime(seconds)
    return ("%02d" % dt.month, tuple(day_parts(dt)), dt.strftime("%H%M%S"))


def fixed_boundary(key):
    day, month, time = key
    return (month, (day,), time)


def fit_rule(values, times):
    """DST values over a stretch and the moments between them -> a yearly
    rule (amount, start, end) or None for no saving; False when one yearly
    period cannot hold the pattern."""
    amounts = {v for v in values if v}
    if len(amounts) > 1:
        return False
    if not amounts:
        return None
    a = amounts.pop()
    pattern = tuple(bool(v) for v in values)
    b = [boundary(t) for t in times]
    shapes = {
        (True,): (fixed_boundary(YEAR_START), fixed_boundary(YEAR_END)),
        (False, True): (b[0] if b else None, fixed_boundary(YEAR_END)),
        (True, False): (fixed_boundary(YEAR_END), b[0] if b else None),
        (False, True, False): tuple(b[:2]),
        (True, False, True): (b[1], b[0]) if len(b) > 1 else None,
    }
    shape = shapes.get(pattern)
    return (a,) + shape if shape else False


def year_lines(events, initial, year):
    """Lines that describe the local year: one per change of the standard
    offset, plus one per stretch that a single yearly period cannot hold."""
    lo, hi = year_start(year), year_start(year + 1)
    state = initial
    inside = []
    for w, std, dst in events:
        if w <= lo:
            state = (std, dst)
        elif w < hi:
            inside.append((w, std, dst))
    lines = []
    start, std, values, times = lo, state[0], [state[1]], []
    for w, s, d in inside:
        trial = fit_rule(values + [d], times + [w]) if s == std else False
        if trial is False:
            lines.append((start, std, fit_rule(values, times)))
            start, std, values, times = w, s, [d], []
        else:
            values.append(d)
            times.append(w)
    lines.append((start, std, fit_rule(values, times)))
    return lines


def merge_boundary(a, b):
    if a[0] != b[0] or a[2] != b[2]:
        return None
    common = tuple(p for p in a[1] if p in b[1])
    return (a[0], common, a[2]) if common else None


def merge_lines(prev, line):
    """prev extended over line's year, or None when they differ."""
    if prev[1] != line[1]:
        return None
    r1, r2 = prev[2], line[2]
    if r1 is None or r2 is None:
        return prev if r1 is r2 else None
    if r1[0] != r2[0]:
        return None
    s = merge_boundary(r1[1], r2[1])
    e = merge_boundary(r1[2], r2[2])
    return (prev[0], prev[1], (r1[0], s, e)) if s and e else None


def build_lines(initial, trans, last_year=LAST_YEAR):
    """-> [(local start, std, rule)], the first dated at year 1."""
    events = local_events(initial, trans)
    base_rule = fit_rule([initial[1]], [])
    lines = [(year_start(1), initial[0], base_rule)]
    if not events:
        return lines
    for year in range(to_datetime(events[0][0]).year, last_year + 1):
        for line in year_lines(events, initial, year):
            merged = merge_lines(lines[-1], line) if line[0] == year_start(year) else None
            if merged:
                lines[-1] = merged
            elif line[0] == year_start(year) and lines[-1][0] == line[0]:
                lines[-1] = line
            else:
                lines.append(line)
    return lines


def format_offset(seconds):
    sign = "-" if seconds < 0 else "+"
    s = abs(seconds)
    return "%s%02d:%02d:%02d" % (sign, s // 3600, s // 60 % 60, s % 60)


def format_key(b):
    month, parts, time = b
    return parts[0] + month + time


def format_line(line):
    start, std, rule = line
    text = to_datetime(start).strftime("%Y%m%d%H%M%S").rjust(14, "0") + format_offset(std)
    if rule:
        text += format_key(rule[1]) + format_key(rule[2]) + format_offset(rule[0])
    return text


# ---------------------------------------------------------------------------
# A reading of the rule lines as the program reads them, to prove each file
# before it is written.

def nth_weekday(n, wd, month, year):
    c = datetime.date(year, month, 1).weekday() + 1
    if wd < c:
        c -= 7
    return wd + 7 * n - c - 6


def last_weekday(wd, month, year):
    last = (datetime.date(year + (month == 12), month % 12 + 1, 1) - datetime.timedelta(days=1))
    day = last.day + wd - (last.weekday() + 1)
    return day - 7 if day > last.day else day


def resolve_key(part, month, time, year):
    if part[0] == "L":
        day = last_weekday(int(part[1]), int(month), year)
    elif part[0] < "4":
        day = int(part)
    else:
        day = nth_weekday(int(part[0]) - 3, int(part[1]), int(month), year)
    return month + "%02d" % day + time


def parse_offset(text):
    v = int(text[1:3]) * 3600 + int(text[4:6]) * 60 + int(text[7:9])
    return -v if text[0] == "-" else v


def evaluate(texts, stamp):
    """[std, dst] of a 14-digit local stamp."""
    chosen = texts[0]
    for t in reversed(texts):
        if t[:14] <= stamp:
            chosen = t
            break
    std = parse_offset(chosen[14:23])
    if len(chosen) <= 50:
        return std, 0
    year = int(stamp[:4])
    start = resolve_key(chosen[23:25], chosen[25:27], chosen[27:33], year)
    end = resolve_key(chosen[33:35], chosen[35:37], chosen[37:43], year)
    key = stamp[4:14]
    on = (start <= key < end) if start < end else ((key >= start or key < end) if start > end else False)
    return std, parse_offset(chosen[43:52]) if on else 0


def stamp_of(seconds):
    return to_datetime(seconds).strftime("%Y%m%d%H%M%S").rjust(14, "0")


def verify(texts, initial, trans):
    """Local moments where the lines disagree with the transitions."""
    events = local_events(initial, trans)
    faults = []
    for i, (w, std, dst) in enumerate(events):
        before = events[i - 1][1:] if i else initial
        for t, want in ((w - 1, before), (w, (std, dst)), (w + 1800, (std, dst))):
            if i + 1 < len(events) and t >= events[i + 1][0]:
                continue
            if to_datetime(t).year > LAST_YEAR:
                continue
            got = evaluate(texts, stamp_of(t))
            if sum(got) != sum(want):
                faults.append((stamp_of(t), got, want))
    return faults
