#!/usr/bin/python3
"""A day of edits on one CalDAV calendar by three clients: two data folders, each synced with
orlenta-cli, and python3-caldav as a phone or another program would be. After each round of
changes and the syncs that follow it, all three must hold the same events by UID, with the same
occurrences over the month, no event twice, nothing lost, and conflict copies only where both
data folders changed the same field of one event.

Usage: three-clients.py ORLENTA_CLI SERVER  (the servers' folder in ORLENTA_DAV_SERVERS)
"""

import datetime
import json
import os
import shutil
import subprocess
import sys
import tempfile
import uuid

try:
    import caldav
    import icalendar
    import recurring_ical_events
except ImportError as missing:  # the test is skipped without the third client
    print(f"skipped: {missing}")
    sys.exit(77)

MONTH_FROM = datetime.datetime(2027, 3, 1)
MONTH_DAYS = 31
CONFLICT = " (conflict copy)"


def read(path):
    with open(path) as f:
        return f.read().strip()


class Folder:
    """A data folder of Orlenta's and orlenta-cli run on it."""

    def __init__(self, cli, root, name, url, user, password_file):
        self.cli, self.name, self.url, self.user, self.password_file = cli, name, url, user, password_file
        self.env = dict(os.environ)
        self.env["ORLENTA_DATA_DIR"] = os.path.join(root, name)
        self.env["XDG_CONFIG_HOME"] = os.path.join(root, name + "-config")
        os.makedirs(self.env["ORLENTA_DATA_DIR"])
        os.makedirs(self.env["XDG_CONFIG_HOME"])
        self.synced = False

    def run(self, *args):
        done = subprocess.run([self.cli, *args], env=self.env, capture_output=True, text=True, timeout=120)
        if done.returncode != 0:
            raise AssertionError(f"{self.name}: orlenta-cli {' '.join(args)} failed: {done.stderr}{done.stdout}")
        return done.stdout

    def sync(self):
        if self.synced:
            out = self.run("sync", "--json")
        else:
            out = self.run("sync", "--url", self.url, "--user", self.user, "--password-file", self.password_file,
                           "--json")
            self.synced = True
        return json.loads(out.strip().splitlines()[-1])

    def events(self):
        return [json.loads(line) for line in self.run("list", "--json").splitlines() if line.strip()]

    def id_of(self, name):
        ids = [str(e["id"]) for e in self.events() if e["name"] == name]
        if len(ids) != 1:
            raise AssertionError(f"{self.name}: {len(ids)} events named {name!r}")
        return ids[0]

    def add(self, name, start, *more):
        self.run("add", "--name", name, "--start", start, *more)

    def edit(self, name, *changes):
        self.run("edit", self.id_of(name), *changes)

    def delete(self, name):
        self.run("delete", self.id_of(name))

    def occurrences(self):
        uids, moved = {}, {}
        for e in self.events():
            if e["uid"] in uids.values():
                raise AssertionError(f"{self.name}: the UID {e['uid']} twice")
            uids[e["id"]] = e["uid"]
            for x in e["exceptions"]:
                if "start" in x:
                    moved[(e["id"], x["date"])] = x["start"]
        out = set()
        for line in self.run("agenda", "--json", "--from", MONTH_FROM.strftime("%Y-%m-%d"), "--days",
                             str(MONTH_DAYS)).splitlines():
            if not line.strip():
                continue
            o = json.loads(line)
            # The agenda lists a moved occurrence at the series' time, with its own start beside.
            start = moved.get((o["id"], o["day"]), o["occurrence"]) if o.get("changed") else o["occurrence"]
            start = start.replace("T", " ")[:16]
            out.add((uids[o["id"]], o["name"], start))
        return out


class Phone:
    """The third client: python3-caldav on the same calendar."""

    def __init__(self, url, user, password):
        self.client = caldav.DAVClient(url=url, username=user, password=password)
        self.calendar = caldav.Calendar(client=self.client, url=url)

    def add(self, uid, summary, start, end, rrule=None, overrides=()):
        cal = icalendar.Calendar()
        cal.add("prodid", "-//The third client//EN")
        cal.add("version", "2.0")
        master = icalendar.Event()
        master.add("uid", uid)
        master.add("dtstamp", datetime.datetime(2027, 1, 1, tzinfo=datetime.timezone.utc))
        master.add("dtstart", start)
        master.add("dtend", end)
        master.add("summary", summary)
        if rrule:
            master.add("rrule", rrule)
        cal.add_component(master)
        for recurrence_id, moved_to, length in overrides:
            o = icalendar.Event()
            o.add("uid", uid)
            o.add("dtstamp", datetime.datetime(2027, 1, 1, tzinfo=datetime.timezone.utc))
            o.add("recurrence-id", recurrence_id)
            o.add("dtstart", moved_to)
            o.add("dtend", moved_to + length)
            o.add("summary", summary)
            cal.add_component(o)
        self.calendar.save_event(cal.to_ical().decode())

    def _find(self, summary):
        found = [e for e in self.calendar.events() if self._master(e).get("summary") == summary]
        if len(found) != 1:
            raise AssertionError(f"the third client finds {len(found)} events named {summary!r}")
        return found[0]

    @staticmethod
    def _master(event):
        for c in event.icalendar_instance.walk("vevent"):
            if c.get("recurrence-id") is None:
                return c
        return {}

    def change(self, name, **props):
        event = self._find(name)
        master = self._master(event)
        for name, value in props.items():
            name = name.replace("_", "-")
            if name in master:
                del master[name]
            master.add(name, value)
        event.save()

    def move_one(self, name, recurrence_id, moved_to, length):
        event = self._find(name)
        master = self._master(event)
        o = icalendar.Event()
        o.add("uid", str(master["uid"]))
        o.add("dtstamp", datetime.datetime(2027, 1, 1, tzinfo=datetime.timezone.utc))
        o.add("recurrence-id", recurrence_id)
        o.add("dtstart", moved_to)
        o.add("dtend", moved_to + length)
        o.add("summary", name)
        event.icalendar_instance.add_component(o)
        event.save()

    def delete(self, summary):
        self._find(summary).delete()

    def occurrences(self):
        out = set()
        uids = set()
        end = MONTH_FROM + datetime.timedelta(days=MONTH_DAYS)
        for event in self.calendar.events():
            cal = event.icalendar_instance
            uid = str(self._master(event).get("uid", ""))
            if uid in uids:
                raise AssertionError(f"the third client: the UID {uid} twice")
            uids.add(uid)
            for o in recurring_ical_events.of(cal).between(MONTH_FROM, end):
                start = o["dtstart"].dt
                if isinstance(start, datetime.datetime) and start.tzinfo is not None:
                    start = start.astimezone().replace(tzinfo=None)
                out.add((str(o["uid"]), str(o["summary"]), start.strftime("%Y-%m-%d %H:%M")))
        return out


def local(y, mo, d, h, mi=0):
    """A time of this machine's zone, as the third client writes it (in UTC)."""
    return datetime.datetime(y, mo, d, h, mi).astimezone().astimezone(datetime.timezone.utc)


def main():
    cli, server = sys.argv[1], sys.argv[2]
    servers = os.environ["ORLENTA_DAV_SERVERS"]
    port_file = os.path.join(servers, server + ".port")
    if not os.path.exists(port_file):
        print(f"{server} is not installed: skipped")
        return 0
    port = read(port_file)
    user, password = read(os.path.join(servers, "user")), read(os.path.join(servers, "password"))
    home = f"http://127.0.0.1:{port}/" + ("user/calendars/" if server.startswith("xandikos") else user + "/")
    name = "three-" + uuid.uuid4().hex[:12]
    url = home + name + "/"
    root = tempfile.mkdtemp(prefix="orlenta-three-")
    try:
        password_file = os.path.join(root, "password")
        with open(password_file, "w") as f:
            f.write(password + "\n")
        caldav.CalendarSet(client=caldav.DAVClient(url=home, username=user, password=password),
                           url=home).make_calendar(name="Three clients", cal_id=name)
        a = Folder(cli, root, "a", url, user, password_file)
        b = Folder(cli, root, "b", url, user, password_file)
        phone = Phone(url, user, password)
        return run_day(a, b, phone)
    finally:
        shutil.rmtree(root, ignore_errors=True)


def run_day(a, b, phone):
    hour = datetime.timedelta(hours=1)
    gym = "gym-" + uuid.uuid4().hex
    rounds = [
        ("morning: adds on all three, a series with an override by the third client", 0, lambda: (
            a.add("Standup", "2027-03-01 09:00", "--daily", "1"),
            a.add("Dentist", "2027-03-03 10:00"),
            b.add("Lunch with Sam", "2027-03-04 12:00"),
            phone.add("offsite-" + uuid.uuid4().hex, "Team offsite", local(2027, 3, 10, 9), local(2027, 3, 10, 17)),
            phone.add(gym, "Gym", local(2027, 3, 2, 18), local(2027, 3, 2, 19), {"freq": "weekly", "count": 4},
                      [(local(2027, 3, 9, 18), local(2027, 3, 9, 20), hour)]),
        )),
        ("different fields of one event on both folders, an occurrence moved, a rename by the third", 0, lambda: (
            a.edit("Dentist", "--note", "bring the card"),
            b.edit("Dentist", "--start", "2027-03-03 11:00"),
            a.edit("Standup", "--date", "2027-03-05", "--start", "2027-03-05 10:30"),
            phone.change("Team offsite", summary="Team offsite (Berlin)"),
        )),
        ("the same field on both folders; the series' master edited here and there", 1, lambda: (
            a.edit("Lunch with Sam", "--name", "Lunch with Sam and Ann"),
            b.edit("Lunch with Sam", "--name", "Lunch at noon"),
            a.edit("Gym", "--note", "bring a towel"),
            phone.change("Gym", location="Pool hall"),
        )),
        ("deletions on all three, one occurrence skipped", 0, lambda: (
            phone.delete("Team offsite (Berlin)"),
            a.delete("Dentist"),
            b.run("skip", b.id_of("Standup"), "--date", "2027-03-08"),
        )),
        ("the third client moves one occurrence; a deletion against an edit; the conflict copy resolved", 0, lambda: (
            phone.move_one("Standup", local(2027, 3, 12, 9), local(2027, 3, 12, 14), hour),
            a.delete("Lunch with Sam and Ann"),
            phone.change("Lunch with Sam and Ann", description="moved to the canteen"),
            b.delete("Lunch at noon" + CONFLICT),
        )),
        ("evening: one more of each, a series started by the second folder", 0, lambda: (
            a.add("Call mum", "2027-03-14 19:00"),
            b.add("Piano", "2027-03-06 17:00", "--weekly", "1", "--days", "Sat"),
            phone.add("film-" + uuid.uuid4().hex, "Film night", local(2027, 3, 20, 20), local(2027, 3, 20, 22)),
        )),
    ]
    failures = 0
    table = []
    for number, (what, conflicts_expected, change) in enumerate(rounds, 1):
        change()
        passes = [a.sync(), b.sync(), a.sync()]
        conflicts = sum(p["conflicts"] for p in passes)
        quiet = [a.sync(), b.sync()]
        sets = {"a": a.occurrences(), "b": b.occurrences(), "caldav": phone.occurrences()}
        problems = []
        if not (sets["a"] == sets["b"] == sets["caldav"]):
            for x, y in (("a", "b"), ("a", "caldav")):
                for only in sorted(sets[x] - sets[y]):
                    problems.append(f"only in {x} (not {y}): {only}")
                for only in sorted(sets[y] - sets[x]):
                    problems.append(f"only in {y} (not {x}): {only}")
        if conflicts != conflicts_expected:
            problems.append(f"{conflicts} conflicts, {conflicts_expected} expected")
        copies = {n for _, n, _ in sets["a"] if n.endswith(CONFLICT)}
        if number >= 3 and number < 5 and len(copies) != 1 or (number < 3 or number >= 5) and copies:
            problems.append(f"conflict copies: {sorted(copies)}")
        for q in quiet:
            if q["sent"] or q["received"] or q["deleted"] or q["conflicts"]:
                problems.append(f"a further pass still wrote: {q}")
        events = len({u for u, _, _ in sets["a"]})
        table.append((number, what, events, len(sets["a"]), conflicts, "equal" if not problems else "DIFFERENT"))
        for p in problems:
            print(f"  round {number}: {p}")
        failures += bool(problems)
    print(f"{'round':<6}{'events':>7}{'occurrences':>13}{'conflicts':>11}  result  what")
    for number, what, events, occurrences, conflicts, result in table:
        print(f"{number:<6}{events:>7}{occurrences:>13}{conflicts:>11}  {result:<9} {what}")
    print(f"{len(rounds) - failures} passed, {failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
