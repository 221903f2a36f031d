#!/usr/bin/python3
"""Prints every occurrence of every VEVENT of an iCalendar file in a span of days, as
"SUMMARY|YYYY-MM-DD HH:MM" lines in local wall-clock time (the TZ of the environment),
expanded by python's icalendar and dateutil, the reference the import is held to."""

import datetime
import sys

import dateutil.rrule
import dateutil.tz
import icalendar


def local(value):
    if isinstance(value, datetime.datetime):
        if value.tzinfo is not None:
            value = value.astimezone(dateutil.tz.tzlocal()).replace(tzinfo=None)
        return value
    return datetime.datetime(value.year, value.month, value.day)


def dates_of(component, name):
    found = []
    values = component.get(name)
    if values is None:
        return found
    if not isinstance(values, list):
        values = [values]
    for v in values:
        found.extend(local(d.dt) for d in v.dts)
    return found


def main():
    path, first, last = sys.argv[1], sys.argv[2], sys.argv[3]
    start = datetime.datetime.fromisoformat(first)
    end = datetime.datetime.fromisoformat(last) + datetime.timedelta(days=1)
    cal = icalendar.Calendar.from_ical(open(path, "rb").read())
    events = [c for c in cal.walk("VEVENT")]
    masters = [e for e in events if e.get("RECURRENCE-ID") is None]
    changes = [e for e in events if e.get("RECURRENCE-ID") is not None]
    out = []
    for m in masters:
        dtstart = local(m.decoded("DTSTART"))
        name = str(m.get("SUMMARY", ""))
        rules = dateutil.rrule.rruleset()
        rules.rdate(dtstart)
        if m.get("RRULE") is not None:
            rule = m.get("RRULE")
            until = rule.get("UNTIL")
            text = rule.to_ical().decode()
            text = ";".join(p for p in text.split(";") if not p.startswith("UNTIL="))
            r = dateutil.rrule.rrulestr(text, dtstart=dtstart)
            if until:
                u = local(until[0])
                if not isinstance(until[0], datetime.datetime):
                    u = u + datetime.timedelta(days=1) - datetime.timedelta(seconds=1)
                r = r.replace(until=u)
            rules.rrule(r)
        for d in dates_of(m, "RDATE"):
            rules.rdate(d)
        for d in dates_of(m, "EXDATE"):
            rules.exdate(d)
        uid = str(m.get("UID", ""))
        for c in changes:
            if str(c.get("UID", "")) != uid:
                continue
            rules.exdate(local(c.decoded("RECURRENCE-ID")))
            if str(c.get("STATUS", "")).upper() != "CANCELLED":
                rules.rdate(local(c.decoded("DTSTART")))
        for t in rules.between(start, end, inc=True):
            if t < end:
                out.append("%s|%s" % (name, t.strftime("%Y-%m-%d %H:%M")))
    for line in sorted(out):
        print(line)


if __name__ == "__main__":
    main()
