#!/usr/bin/env python3
"""Runs a command several times as a whole process and prints the median wall time in
milliseconds and the median peak resident memory in kilobytes, separated by a space. The memory
is what /usr/bin/time -f %M reports: a small launcher, so the figure is the command's own and
not the peak of this interpreter that a child forked from it would inherit. The last run's
standard output is kept in OUT; standard error goes to OUT.err."""
import statistics
import subprocess
import sys
import time


def main():
    if len(sys.argv) < 5 or sys.argv[3] != "--":
        sys.exit("usage: measure_runs.py RUNS OUT -- COMMAND [ARG...]")
    runs, out, command = int(sys.argv[1]), sys.argv[2], sys.argv[4:]
    times, peaks = [], []
    peak_file = out + ".peak"
    for _ in range(runs):
        with open(out, "wb") as stdout, open(out + ".err", "wb") as stderr:
            start = time.perf_counter()
            code = subprocess.call(["/usr/bin/time", "-f", "%M", "-o", peak_file] + command, stdout=stdout, stderr=stderr)
            times.append((time.perf_counter() - start) * 1000.0)
        if code != 0:
            sys.exit(f"{command[0]} ended with status {code}")
        with open(peak_file) as f:
            peaks.append(int(f.read().split()[-1]))
    print(f"{statistics.median(times):.2f} {int(statistics.median(peaks))}")


if __name__ == "__main__":
    main()
